#include "engine/manager/server_url.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "base/base64/base64.h"
#include "base/crypt/crypt_rc5.h"
#include "engine/manager/kq_manager.h"

namespace {

// What the manager hands out for one URL, its texts freed through it.
struct stSORTIE {
  bool bPasUneURL = false;
  std::optional<std::wstring> sUtilisateur, sMotDePasse, sHote, sBase, sReste;
  int32_t nPort = -1;
};

std::optional<std::wstring> sPrend(CKQManager& cl, wchar_t*& psz) {
  std::optional<std::wstring> s;
  if (psz != nullptr) s = psz;
  cl.vLibereChaine(&psz);
  EXPECT_EQ(psz, nullptr);
  return s;
}

stSORTIE stAnalyse(CKQManager& cl, const wchar_t* pszURL) {
  stSORTIE st;
  wchar_t *pszU = nullptr, *pszM = nullptr, *pszH = nullptr, *pszB = nullptr, *pszR = nullptr;
  cl.vAnalyseURLServeur(pszURL, &st.bPasUneURL, &pszU, &pszM, &pszH, &st.nPort, &pszB, &pszR);
  st.sUtilisateur = sPrend(cl, pszU);
  st.sMotDePasse = sPrend(cl, pszM);
  st.sHote = sPrend(cl, pszH);
  st.sBase = sPrend(cl, pszB);
  st.sReste = sPrend(cl, pszR);
  return st;
}

using Texte = std::optional<std::wstring>;

TEST(URLServeur, SplitsTheClearForm) {
  const struct {
    const wchar_t* pszURL;
    Texte sUtilisateur, sMotDePasse, sHote;
    int32_t nPort;
    Texte sBase, sReste;
  } aCas[] = {
      {L"kqcs://srv/base", L"admin", L"", L"srv", 4900, L"base", std::nullopt},
      {L"kqcs://u:p@srv:4901/base/x/y", L"u", L"p", L"srv", 4901, L"base", L"x"},
      {L"kqcs://u@srv", L"u", L"", L"srv", 4900, std::nullopt, std::nullopt},
      {L"kqcs://u:p:q@srv//base//", L"u", L"p:q", L"srv", 4900, L"base", std::nullopt},
      {L"kqcs://srv:", L"admin", L"", L"srv", 4900, std::nullopt, std::nullopt},
      {L"kqcs://", L"admin", L"", L"", 4900, std::nullopt, std::nullopt},
  };
  CKQManager cl;
  for (const auto& c : aCas) {
    SCOPED_TRACE(std::string(c.pszURL, c.pszURL + std::wcslen(c.pszURL)));
    const stSORTIE st = stAnalyse(cl, c.pszURL);
    EXPECT_FALSE(st.bPasUneURL);
    EXPECT_EQ(st.sUtilisateur, c.sUtilisateur);
    EXPECT_EQ(st.sMotDePasse, c.sMotDePasse);
    EXPECT_EQ(st.sHote, c.sHote);
    EXPECT_EQ(st.nPort, c.nPort);
    EXPECT_EQ(st.sBase, c.sBase);
    EXPECT_EQ(st.sReste, c.sReste);
  }
}

TEST(URLServeur, AnythingElseIsNoServerURL) {
  CKQManager cl;
  for (const wchar_t* psz : {L"/home/data/tables", L"KQCS://srv", L"http://srv/base", L""}) {
    const stSORTIE st = stAnalyse(cl, psz);
    EXPECT_TRUE(st.bPasUneURL);
    EXPECT_EQ(st.sReste, std::wstring(psz));
    EXPECT_FALSE(st.sHote.has_value());
    EXPECT_EQ(st.nPort, 0);
  }
}

// The enciphered form: Base64 of the clear text's characters enciphered
// under the key that a description set; without that key it cannot be read.
TEST(URLServeur, EncipheredFormReadsWithTheManagersKey) {
  const std::wstring sClair = L"u:p@srv:4902/base";
  std::vector<uint8_t> octets(sClair.size() * sizeof(wchar_t));
  std::memcpy(octets.data(), sClair.data(), octets.size());
  CCryptRC5 clChiffre;
  ASSERT_TRUE(clChiffre.vbDechiffre("clé des descriptions"));
  ASSERT_TRUE(clChiffre.vChiffreDonnees(octets.data(), octets.size(), nullptr));
  std::string sBase64(nTailleBase64(octets.size(), true), '\0');
  EncodeBase64(octets.data(), octets.size(), sBase64.data(), true);
  sBase64.resize(std::strlen(sBase64.c_str()));
  const std::wstring sURL = L"ckqcs://" + std::wstring(sBase64.begin(), sBase64.end());

  CKQManager cl;
  stSORTIE st = stAnalyse(cl, sURL.c_str());
  EXPECT_TRUE(st.bPasUneURL) << "no key set yet";
  EXPECT_EQ(st.sReste, sURL);
  cl.SetCleChiffre("clé des descriptions");
  st = stAnalyse(cl, sURL.c_str());
  EXPECT_FALSE(st.bPasUneURL);
  EXPECT_EQ(st.sUtilisateur, L"u");
  EXPECT_EQ(st.sMotDePasse, L"p");
  EXPECT_EQ(st.sHote, L"srv");
  EXPECT_EQ(st.nPort, 4902);
  EXPECT_EQ(st.sBase, L"base");
  // Another key gives other characters, never a crash.
  cl.SetCleChiffre("autre clé");
  st = stAnalyse(cl, sURL.c_str());
  EXPECT_NE(st.sHote, std::optional<std::wstring>(L"srv"));
  // Text that is not Base64 cannot be read either.
  st = stAnalyse(cl, L"ckqcs://@@@");
  EXPECT_TRUE(st.bPasUneURL);
}

}  // namespace
