#include "xml/base/valeurs_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/value/value_test_vm.h"
#include "xml/base/conversions_xml.h"

namespace {

TEST_F(ValeursVM, XmlValeursEntiersLusCommeStockes) {
  const struct {
    uint16_t nType;
    int64_t nStocke;
    int64_t nAttendu;  // INT64_MAX: the default
  } kCas[] = {
      {2, 0xFF, 255}, {3, 0xFFFF, 65535}, {4, 0xFFFFFFFF, 4294967295}, {6, 0xFF, -1},
      {7, 0xFFFF, -1}, {8, 0xFFFFFFFF, -1}, {9, INT64_MIN, INT64_MIN}, {12, 1, INT64_MAX},
  };
  for (const auto& c : kCas) {
    const CAny cl = clDe<int64_t>(c.nType, c.nStocke);
    EXPECT_EQ(llGetEntierDirectDefaut(cl, INT64_MAX), c.nAttendu) << c.nType;
    int64_t n = 7;
    EXPECT_EQ(nGetEntier64Direct(cl, n), c.nAttendu == INT64_MAX ? 105 : 0) << c.nType;
    EXPECT_EQ(n, c.nAttendu == INT64_MAX ? 0 : c.nAttendu) << c.nType;
  }
  EXPECT_EQ(nGetEntierDirectDefaut(clDe<int32_t>(1, 1), -9), 1);
  EXPECT_EQ(nGetEntierDirectDefaut(clDe<int32_t>(9, 5), -9), -9);
  int64_t n = 0;
  EXPECT_EQ(nGetEntier64Direct(clDe<int64_t>(14, -3), n), 0);
  EXPECT_EQ(n, -3);
}

TEST_F(ValeursVM, XmlValeursNombresDepuisTexte) {
  CAny cl;
  EXPECT_EQ(nSetEntierDepuisTexte(cl, L"-12345678"), 8);
  EXPECT_EQ(cl.Noyau().tLit<int32_t>(), -12345678);
  EXPECT_EQ(nSetEntierDepuisTexte(cl, L"-123456789"), 9);  // ten characters: 64-bit
  EXPECT_EQ(nSetEntierDepuisTexte(cl, L"9223372036854775807"), 9);
  EXPECT_EQ(cl.Noyau().tLit<int64_t>(), INT64_MAX);
  EXPECT_EQ(nSetR8DepuisTexte(cl, L"2.5"), 12);
  EXPECT_EQ(cl.Noyau().tLit<double>(), 2.5);
  EXPECT_EQ(nSetReelDepuisTexte(cl, L"0.125"), 12);
  EXPECT_EQ(nSetReelDepuisTexte(cl, L"1234567890.12"), 10);  // long fixed point: currency
  const int32_t nPage = 1252;
  EXPECT_EQ(nSetChaineADepuisW(cl, L"caf\u00e9", -1, &nPage), 0);
  EXPECT_EQ(cl.nGetCode(), 19);
  const void* p = nullptr;
  size_t nOctets = 0;
  cl.Noyau().vnGetAdresseDonnee(p);
  cl.Noyau().vnGetTailleDonneeSansZero(nOctets);
  EXPECT_EQ(std::string(static_cast<const char*>(p), nOctets), "caf\xE9");
}

TEST(XmlConversions, AllocatedTextsAndHelpers) {
  char* psz = nullptr;
  int32_t n = -1;
  ASSERT_TRUE(nConvertitWVersAAlloue(L"\u00e9t\u00e9", -1, &psz, &n, 65001));
  EXPECT_STREQ(psz, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(n, 5);
  std::free(psz);
  EXPECT_FALSE(nConvertitWVersAAlloue(L"", -1, &psz, &n, 65001));
  EXPECT_EQ(psz, nullptr);
  wchar_t* pw = nullptr;
  ASSERT_TRUE(nConvertitAVersWAlloue("caf\xE9", -1, 1252, &pw, &n, 0));
  EXPECT_STREQ(pw, L"caf\u00e9");
  std::free(pw);
  EXPECT_TRUE(bQueDesChiffres(L""));
  EXPECT_TRUE(bQueDesChiffres(L"0123"));
  EXPECT_FALSE(bQueDesChiffres(L"12a"));
  char ac[8];
  EXPECT_EQ(nSnprintfTronque(ac, 4, "%d", 12), 2);
  EXPECT_EQ(nSnprintfTronque(ac, 4, "%s", "abcdef"), -1);
  EXPECT_STREQ(ac, "abcd");
  wchar_t aw[8];
  EXPECT_EQ(nSnwprintfTronque(aw, 3, L"%d", 12345), -1);
  EXPECT_STREQ(aw, L"123");
  char acNombre[70];
  EXPECT_STREQ(pszI64ToA(-255, acNombre, 16), "-ff");
  EXPECT_STREQ(pszUI64ToA(UINT64_MAX, acNombre, 10), "18446744073709551615");
  EXPECT_STREQ(pszI64ToA(INT64_MIN, acNombre, 10), "-9223372036854775808");
  EXPECT_EQ(nLongueurWN(L"abcdef", 3), 3u);
  EXPECT_EQ(nLongueurWN(L"ab", 5), 2u);
  wchar_t acChemin[] = L"a\\b\\c";
  RemplaceAntislashParSlash(acChemin);
  EXPECT_STREQ(acChemin, L"a/b/c");
  int32_t nTemps = 0;
  EXPECT_EQ(nTime32(&nTemps), nTemps);
  EXPECT_GT(nTemps, 1700000000);
}

}  // namespace
