#include "engine/base/engine_text_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/string/lien_vm_test.h"

namespace {

TEST(EngineTextHelpers, WholeOrCutCopies) {
  char sz[8];
  std::memset(sz, 'z', sizeof sz);
  EXPECT_EQ(nCopieChaineEntiereA(sz, 4, "abcdef"), 3);
  EXPECT_STREQ(sz, "abc");
  EXPECT_EQ(nCopieChaineEntiereA(sz, 7, "abcdef"), 6);
  EXPECT_STREQ(sz, "abcdef");
  sz[0] = 'q';
  EXPECT_EQ(nCopieChaineEntiereA(sz, 0, "abcdef"), 0);
  EXPECT_EQ(sz[0], 'q');
  wchar_t szW[3];
  EXPECT_EQ(nCopieChaineEntiereW(szW, 3, L"xyz"), 2);
  EXPECT_STREQ(szW, L"xy");
}

TEST(EngineTextHelpers, BoundedConcatenation) {
  wchar_t sz[8] = L"ab";
  EXPECT_EQ(nConcateneChaineW(sz, 4, L"cd", -1), 1);
  EXPECT_STREQ(sz, L"abc");
  wchar_t szPlein[4] = L"ab";
  EXPECT_EQ(nConcateneChaineW(szPlein, 2, L"cd", -1), 0);
  EXPECT_STREQ(szPlein, L"ab");
  char szA[10] = "x";
  EXPECT_EQ(nConcateneChaineA(szA, 10, "abcdef", 2), 2);
  EXPECT_STREQ(szA, "xab");
  EXPECT_EQ(nConcateneChaineA(szA, 10, "abc", 0), 0);
  EXPECT_EQ(nConcateneChaineA(szA, 10, "abcdefghij", -1), 6);
  EXPECT_STREQ(szA, "xababcdef");
}

TEST(EngineTextHelpers, BoundedSearches) {
  const char* psz = "abcdef";
  EXPECT_EQ(pszChercheTexteNA(psz, "cd", 4), psz + 2);
  EXPECT_EQ(pszChercheTexteNA(psz, "cd", 3), nullptr);
  EXPECT_EQ(pszChercheTexteNA(psz, "", 3), psz);
  EXPECT_EQ(pszChercheTexteNA(nullptr, "a", 3), nullptr);
  EXPECT_EQ(pszChercheTexteNA(psz, "ef", 100), psz + 4);
  EXPECT_EQ(pszChercheTexteSansCasseNA(psz, "CDE", 5), psz + 2);
  EXPECT_EQ(pszChercheTexteSansCasseNA(psz, "CDEF", 3), nullptr);
}

TEST(EngineTextHelpers, Trimming) {
  char sz[] = "  x\t";
  SupprimeEspacesA(sz);
  EXPECT_STREQ(sz, "x");
  wchar_t szW[] = L"\n y z ";
  SupprimeEspacesDebut(szW);
  EXPECT_STREQ(szW, L"y z ");
  SupprimeEspaces(szW);
  EXPECT_STREQ(szW, L"y z");
  char szBlanc[] = " \t ";
  SupprimeEspacesA(szBlanc);
  EXPECT_STREQ(szBlanc, "");
  SupprimeEspacesA(nullptr);
}

TEST(EngineTextHelpers, LocaleComparisonsAndMappings) {
  LieMachineVirtuelle();
  EXPECT_EQ(nCompareChainesLocaleNull(nullptr, L"", 0), -1);
  EXPECT_EQ(nCompareChainesLocaleNull(nullptr, nullptr, 0), 0);
  EXPECT_EQ(nCompareChainesLocaleNull(L"a", nullptr, 0), 1);
  EXPECT_EQ(nCompareChainesLocaleTaille(0, L"abc", 3, L"abc", -1), 2);
  EXPECT_EQ(nCompareChainesLocaleTaille(0, L"abc", 2, L"abc", -1), 1);
  EXPECT_EQ(nCompareChainesLocaleTaille(0, L"b", -1, L"abc", 3), 3);
  char sz[] = "AbC\xC9";
  ConvertitMinusculesA(sz);
  EXPECT_EQ(std::string(sz, 3), "abc");
  wchar_t szW[] = L"aBc";
  ConvertitSansCasseW(szW);
  EXPECT_STREQ(szW, L"ABC");
  wchar_t c = 0;
  ConvertitCaractereSansCasseNiAccent(&c, L'\u00e9');
  EXPECT_EQ(c, L'E');
  ConvertitCaractereSansCasseNiAccent(nullptr, L'x');
}

TEST(EngineTextHelpers, CodePageConversions) {
  EXPECT_TRUE(bEstCP1252(L"\u20ac abc"));
  EXPECT_FALSE(bEstCP1252(L"a\u0100"));
  EXPECT_TRUE(bEstCP1252(L""));
  EXPECT_EQ(nCP1252VersCaractere(0x80), L'\u20ac');
  EXPECT_EQ(nCP1252VersCaractere(0xE9), L'\u00e9');

  char* psz = nullptr;
  int32_t n = -5;
  ASSERT_TRUE(bConvertitCodePageA("abcdef", 3, 1252, &psz, &n, 1252));
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(psz, "abc");
  std::free(psz);

  ASSERT_TRUE(bConvertitCodePageA("caf\xE9", 4, 1252, &psz, &n, 65001));
  EXPECT_EQ(n, 5);
  EXPECT_STREQ(psz, "caf\xC3\xA9");
  std::free(psz);

  ASSERT_TRUE(bConvertitVersCodePage(L"\u00e9t\u00e9", -1, &psz, &n, 65001));
  EXPECT_EQ(n, 6) << "the terminator is converted too";
  std::free(psz);
  psz = reinterpret_cast<char*>(1);
  EXPECT_FALSE(bConvertitVersCodePage(L"", 0, &psz, &n, 65001));
  EXPECT_EQ(psz, nullptr);
}

}  // namespace
