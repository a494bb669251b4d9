#include "engine/files/file_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/digest/reference_openssl_test.h"

namespace {

// The digest Python's hashlib gives of the text encoded as asked, without
// its last nRetire bytes.
std::string sEmpreintePython(const char* pszUtf8, const char* pszCodage, const char* pszAlgo, int nRetire) {
  const std::string sCommande = std::string("/usr/bin/python3 -c \"import hashlib,sys;"
                                            "b=bytes.fromhex(sys.argv[1]).decode('utf-8').encode(sys.argv[2]);"
                                            "b=b[:len(b)-int(sys.argv[4])];"
                                            "print(hashlib.new(sys.argv[3],b).hexdigest())\" ") +
                                reference::Hexa(reinterpret_cast<const uint8_t*>(pszUtf8), std::strlen(pszUtf8)) + " " +
                                pszCodage + " " + pszAlgo + " " + std::to_string(nRetire);
  FILE* f = popen(sCommande.c_str(), "r");
  if (f == nullptr) return "";
  char sz[200] = {};
  const bool b = std::fgets(sz, sizeof sz, f) != nullptr;
  pclose(f);
  std::string s = b ? sz : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

struct stCas {
  const wchar_t* pszMotDePasse;
  const char8_t* pszUtf8;
  int32_t nCryptage;
  eUnitesMotDePasse eUnites;
  const char* pszCodage;
  int nRetire;
};

TEST(FileKeys, DigestsMatchPythonsHashlib) {
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "/usr/bin/python3 is missing";
  const auto T = eUnitesMotDePasse::Toutes;
  const auto S = eUnitesMotDePasse::SaufDerniere;
  const stCas aCas[] = {
      // Code page 1252 texts are hashed as their 8-bit bytes.
      {L"Secret\u20AC", u8"Secret\u20AC", 4, T, "cp1252", 0},
      {L"Secret\u20AC", u8"Secret\u20AC", 5, T, "cp1252", 0},
      {L"\u00C9t\u00E9", u8"\u00C9t\u00E9", 6, T, "cp1252", 0},
      // Others as UTF-16: every unit, or all but the last in the old form.
      {L"\u5BC6\u7801abc", u8"\u5BC6\u7801abc", 6, T, "utf-16-le", 0},
      {L"\u5BC6\u7801abc", u8"\u5BC6\u7801abc", 6, S, "utf-16-le", 2},
      {L"\u5BC6", u8"\u5BC6", 4, T, "utf-16-le", 0},
      {L"\u5BC6", u8"\u5BC6", 4, S, "utf-16-le", 2},
      // A character outside the first plane takes two units; the old form
      // had room for as many units as characters.
      {L"\U0001D11Ex", u8"\U0001D11Ex", 5, T, "utf-16-le", 0},
      {L"\U0001D11Ex", u8"\U0001D11Ex", 5, S, "utf-16-le", 4},
  };
  for (const stCas& c : aCas) {
    SCOPED_TRACE(testing::Message() << reinterpret_cast<const char*>(c.pszUtf8) << " kind " << c.nCryptage << " old " << (c.eUnites == S));
    uint8_t ab[32];
    CalculeCleFichier(nullptr, ab, c.pszMotDePasse, c.nCryptage, false, c.eUnites);
    const size_t n = c.nCryptage == 4 ? 16 : c.nCryptage == 5 ? 24 : 32;
    const std::string sAttendu =
        sEmpreintePython(reinterpret_cast<const char*>(c.pszUtf8), c.pszCodage, c.nCryptage == 4 ? "sha1" : "sha256", c.nRetire).substr(0, 2 * n);
    ASSERT_EQ(sAttendu.size(), 2 * n);
    EXPECT_EQ(reference::Hexa(ab, n), sAttendu);
    const std::array<uint8_t, 32> aZeros{};
    EXPECT_EQ(std::memcmp(ab + n, aZeros.data(), 32 - n), 0);
  }
}

TEST(FileKeys, EmptyPasswordGivesZeros) {
  for (int32_t nCryptage : {0, 3, 4, 5, 6}) {
    uint8_t ab[32];
    std::memset(ab, 0x55, sizeof ab);
    CalculeCleFichier(L"CLIENT", ab, L"", nCryptage);
    const std::array<uint8_t, 32> aZeros{};
    EXPECT_EQ(std::memcmp(ab, aZeros.data(), 32), 0);
    CalculeCleFichier(L"CLIENT", ab, nullptr, nCryptage);
    EXPECT_EQ(std::memcmp(ab, aZeros.data(), 32), 0);
  }
}

TEST(FileKeys, HomeMadeKeysIgnoreCaseExceptForDEFFIC) {
  const auto Cle = [](const wchar_t* pszTable, const wchar_t* pszMotDePasse) {
    std::array<uint8_t, 32> a{};
    CalculeCleFichier(pszTable, a.data(), pszMotDePasse, 3);
    return a;
  };
  EXPECT_EQ(Cle(L"CLIENT", L"Abc"), Cle(L"CLIENT", L"aBC"));
  EXPECT_EQ(Cle(nullptr, L"Abc"), Cle(nullptr, L"aBC"));
  EXPECT_NE(Cle(L"DEFFIC", L"Abc"), Cle(L"DEFFIC", L"aBC"));
  EXPECT_NE(Cle(L"deffic", L"Abc"), Cle(L"deffic", L"aBC"));
  EXPECT_NE(Cle(L"CLIENT", L"Abc"), Cle(L"CLIENT", L"Abd"));
  // The wide form folds too.
  EXPECT_EQ(Cle(L"CLIENT", L"\u5BC6A"), Cle(L"CLIENT", L"\u5BC6a"));
}

}  // namespace
