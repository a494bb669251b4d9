#include "base/string/text_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/string/lien_vm_test.h"

namespace {

TEST(TextHelpers, BoundedCopies) {
  wchar_t a[4];
  EXPECT_EQ(nCopieChaineW(a, 4, L"0123456789", -1), 3);
  EXPECT_STREQ(a, L"012");
  EXPECT_EQ(nCopieChaineW(a, 4, L"0123456789", 1), 1);
  EXPECT_STREQ(a, L"0");
  a[0] = L'#';
  EXPECT_EQ(nCopieChaineW(a, 0, L"x", -1), 0);
  EXPECT_EQ(a[0], L'#');
  wchar_t* p = pszDupliqueNW(L"abcdef", 3);
  EXPECT_STREQ(p, L"abc");
  std::free(p);
  char* q = pszDuplique("xy");
  EXPECT_STREQ(q, "xy");
  std::free(q);
  EXPECT_EQ(pwszDuplique(nullptr), nullptr);
}

TEST(TextHelpers, Trimming) {
  wchar_t a[16] = L"ab \t\n";
  SupprimeEspacesFin(a);
  EXPECT_STREQ(a, L"ab");
  CompleteChaine(a, 6, L'.');
  EXPECT_STREQ(a, L"ab...");
  wchar_t b[] = L"xxabcx";
  SupprimeCaractereAuxBouts(b, L'x');
  EXPECT_STREQ(b, L"abc");
  char c[] = "--";
  SupprimeCaractereAuxBoutsA(c, '-');
  EXPECT_STREQ(c, "");
  const wchar_t* psz = L"a/b/c";
  EXPECT_EQ(pszChercheCaractereInverse(psz, 2, L'/'), psz + 1);
  EXPECT_EQ(pszChercheCaractereInverse(psz, 0, L'/'), nullptr);
  EXPECT_EQ(pszChercheCaractereInverse(psz, 100, L'/'), psz + 3);
}

TEST(TextHelpers, RTF) {
  EXPECT_TRUE(bEstRTF(L"{\\RTF1 x"));
  EXPECT_TRUE(bEstRTFA("{\\rtf{"));
  EXPECT_FALSE(bEstRTF(L"{\\rt"));
  EXPECT_FALSE(bEstRTF(nullptr));
}

TEST(TextHelpers, PercentDecodingCountsWhatItWrites) {
  struct stCas {
    const wchar_t* pszEntree;
    const wchar_t* pszAttendu;
  };
  const stCas kCas[] = {
      {L"a%2Bb+c", L"a+b c"},
      {L"%26%238364%3B!", L"\x20AC!"},
      {L"%%41", L"A"},
      {L"%zz", L"%zz"},
      {L"x%4", L"x"},
      {L"x%", L"x"},
      {L"%e9t%C3", L"\xE9t\xC3"},
      {L"", L""},
  };
  for (const auto& cas : kCas) {
    const int32_t n = nLongueurDecodeeURL(cas.pszEntree);
    std::vector<wchar_t> tampon(static_cast<size_t>(n) + 1);
    EXPECT_EQ(nDecodeURL(cas.pszEntree, tampon.data()), n);
    EXPECT_STREQ(tampon.data(), cas.pszAttendu);
  }
}

TEST(TextHelpers, LocaleService) {
  LieMachineVirtuelle();
  EXPECT_EQ(nCompareChainesLocale(L"abc", L"abc", 0), 0);
  EXPECT_NE(nCompareChainesLocale(L"abc", L"ABC", 0), 0);
  EXPECT_EQ(nCompareChainesLocaleSansCasse(L"abc", L"ABC", 0), 0);
  EXPECT_EQ(nCompareChainesLocaleSansCasse(L"abc", L"ABC", kLocaleCourante), 0);
  EXPECT_EQ(nCompareChainesLocale(L"éte", L"ETE", 3), 0);
  EXPECT_EQ(nCompareChainesLocaleN(L"abcX", L"abcY", 3, 0), 0);
  EXPECT_EQ(nCompareChainesLocaleA("\xE9t\xE9", "\xC9T\xC9", 3), 0);
  EXPECT_EQ(nCompareChainesLocaleSansCasseA("abc", "ABC", 0), 0);
  wchar_t a[8];
  EXPECT_EQ(nConvertitChaineLocaleW(kMapSansCasseNiAccent, a, 8, L"éA", -1), 2);
  EXPECT_EQ(std::wstring(a, 2), L"EA");
  EXPECT_EQ(nConvertitChaineLocaleW(kMapMinuscules, nullptr, 0, L"AB", 2), 2);
  EXPECT_EQ(nConvertitCaractereLocale(kMapMinuscules, L'Q'), L'q');
  const wchar_t* psz = L"Le Chat";
  EXPECT_EQ(pszChercheTexteSansCasse(psz, L"cHAT"), psz + 3);
  EXPECT_EQ(pszChercheTexteSansCasse(psz, L"chien"), nullptr);
}

}  // namespace
