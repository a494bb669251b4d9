#include "engine/base/system/engine_utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "base/digest/reference_openssl_test.h"
#include "base/error/xerror.h"

namespace {

TEST(MainDirectory, Substitution) {
  struct Cas {
    const wchar_t* pszPrincipal;
    const wchar_t* pszChemin;
    const wchar_t* pszAttendu;
  };
  const Cas aCas[] = {
      {L" /opt/app/ ", L"<MAIN_KQ_DIR>/data", L"/opt/app/data"},
      {L"", L"<MAIN_KQ_DIR>/data", L"./data"},
      {nullptr, L"<MAIN_KQ_DIR>/data", L"./data"},
      {L"C:\\app\\\\", L"<MAIN_KQ_DIR>/x/<MAIN_KQ_DIR>", L"C:/app/x/C:/app"},
      {L"/opt", L"/plain/path", L"/plain/path"},
      {L"/opt", L"<main_kq_dir>/x", L"<main_kq_dir>/x"},
  };
  for (const Cas& c : aCas) {
    wchar_t sz[kCapaciteChemin];
    EXPECT_TRUE(RemplaceRepertoirePrincipal(c.pszPrincipal, c.pszChemin, sz));
    EXPECT_STREQ(sz, c.pszAttendu);
  }
}

TEST(MainDirectory, TooLongFailsInsteadOfCutting) {
  const std::wstring sLong(250, L'a');
  wchar_t sz[kCapaciteChemin];
  EXPECT_TRUE(RemplaceRepertoirePrincipal(sLong.c_str(), L"<MAIN_KQ_DIR>/012345678", sz));  // 260 exactly
  EXPECT_EQ(std::wcslen(sz), 260u);
  EXPECT_FALSE(RemplaceRepertoirePrincipal(sLong.c_str(), L"<MAIN_KQ_DIR>/0123456789", sz));
  EXPECT_STREQ(sz, L"");
  EXPECT_FALSE(RemplaceRepertoirePrincipal(std::wstring(261, L'b').c_str(), L"<MAIN_KQ_DIR>", sz));
  EXPECT_FALSE(RemplaceRepertoirePrincipal(L"/x", std::wstring(261, L'c').c_str(), sz));
}

TEST(DirectoryPath, Normalisation) {
  const wchar_t* aCas[][2] = {{L"/", L"/"}, {L"C:\\x\\", L"C:/x"}, {L"/a/ ", L"/a"}, {L"a//", L"a"}, {L"", L""}};
  for (const auto& c : aCas) {
    wchar_t sz[32];
    NormaliseCheminRepertoire(sz, 32, c[0]);
    EXPECT_STREQ(sz, c[1]) << c[0];
  }
  wchar_t sz[4];
  NormaliseCheminRepertoire(sz, 4, L"abcdef");
  EXPECT_STREQ(sz, L"abc");
}

TEST(OldSignature, FirstFiveBytes) {
  reference::DossierTemporaire dossier;
  const std::pair<std::string, bool> aCas[] = {{"R0xy!rest", true}, {"*1ab!", true}, {"R2xy!", false},
                                               {"R0xy", false},      {"R0xy?", false}, {"", false}};
  for (const auto& [sContenu, bAttendu] : aCas) {
    const std::string sChemin = reference::EcritDans(dossier, "f", reference::Octets(sContenu.begin(), sContenu.end()));
    const std::wstring sW(sChemin.begin(), sChemin.end());
    EXPECT_EQ(bSignatureAncienFormat(sW.c_str()), bAttendu) << sContenu;
  }
  EXPECT_FALSE(bSignatureAncienFormat(L"/nonexistent/file"));
}

TEST(Texts, OemAccents) {
  uint8_t ab[] = {0x81, 0x82, 0x85, 0x86, 0x87, 0x8D, 0x92, 0x93, 0x95, 0x97, 'a', 0xE9};
  CorrigeAccentsOEM(ab, sizeof ab);
  const uint8_t abAttendu[] = {0xFC, 0xE9, 0xE0, 0x86, 0xE7, 0x8D, 0x92, 0xF4, 0x95, 0xF9, 'a', 0xE9};
  EXPECT_EQ(0, std::memcmp(ab, abAttendu, sizeof ab));
}

TEST(Texts, Utf8Check) {
  struct Cas {
    std::string s;
    bool bStrict;
    bool bAttendu;
  };
  const Cas aCas[] = {
      {"abc", true, false},          {"\xC3\xA9", true, true},   {"\xC3", true, false},
      {"\xC3", false, true},         {"\xE9", true, false},      {"a\xE2\x82\xAC", true, true},
      {"\x80", false, false},        {"\xC3\xA9\xFF", false, false}, {"\xC3" "a", false, false},
      {"\xFC\x80\x80\x80\x80\x80", true, true},
  };
  for (const Cas& c : aCas) {
    EXPECT_EQ(bTexteUTF8(reinterpret_cast<const uint8_t*>(c.s.data()), static_cast<int32_t>(c.s.size()), c.bStrict),
              c.bAttendu);
  }
  EXPECT_FALSE(bTexteUTF8(reinterpret_cast<const uint8_t*>("\xC3\xA9"), 0, false));
}

TEST(Options, EncryptionSnapshotAndReclassedErrors) {
  struct Cas {
    int32_t nMode, nDrapeau;
    uint32_t nAvant, nApres;
  };
  const Cas aCas[] = {{2, 1, 0, 0x4200},       {5, 0, 0, 0xA00},          {9, 0, 0xFFFF, 0x01FF},
                      {1, 0, 0x2200, 0x2000},  {3, 1, 0x4000, 0xC200},    {4, 0, 1, 0x601}, {6, 0, 0, 0x1200}};
  for (const Cas& c : aCas) {
    uint32_t n = c.nAvant;
    AjouteOptionsCryptage(c.nMode, c.nDrapeau, n);
    EXPECT_EQ(n, c.nApres) << c.nMode;
  }
  EXPECT_EQ(nOptionsInstantane(0x2102 | 0x10000 | 0x1), 0x802040u);
  EXPECT_EQ(nOptionsInstantane(0), 0u);

  CXError cl(nullptr);
  for (uint32_t n : {73201u, 73251u, 73250u, 73202u}) {
    cl.SetNumero(n);
    EXPECT_EQ(bErreurNumeroReclasse(cl), n == 73250 || n == 73202) << n;
  }
}

TEST(Counters, BigEndianIncrement) {
  uint8_t ab[2] = {0x00, 0xFF};
  EXPECT_TRUE(bIncrementeCompteurOctets(ab, 2));
  EXPECT_EQ(ab[0], 0x01);
  EXPECT_EQ(ab[1], 0x00);
  uint8_t abPlein[2] = {0xFF, 0xFF};
  EXPECT_FALSE(bIncrementeCompteurOctets(abPlein, 2));
  EXPECT_EQ(abPlein[0], 0xFF);
  EXPECT_EQ(abPlein[1], 0xFF);
  uint8_t c = 7;
  EXPECT_FALSE(bIncrementeCompteurOctets(&c, 0));
  EXPECT_EQ(c, 7);
}

TEST(Waits, RandomWaitStaysWithinItsBounds) {
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    vAttenteAleatoire();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 1);
    EXPECT_LT(ms, 500);
  }
}

}  // namespace
