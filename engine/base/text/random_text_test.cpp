#include "engine/base/text/random_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string/lien_vm_test.h"

namespace {

TEST(MinimalStandardGenerator, PublishedValue) {
  CGenerateurStandardMinimal g(1);
  uint32_t x = 0;
  for (int i = 0; i < 10000; ++i) x = g.nSuivant();
  EXPECT_EQ(x, 1043618065u);
  for (int64_t nGraine : {0LL, 2147483647LL, 4294967294LL}) {
    CGenerateurStandardMinimal h(nGraine);
    EXPECT_EQ(h.nSuivant(), 16807u) << nGraine;
  }
}

TEST(RandomText, EmptyForNoWords) {
  LieMachineVirtuelle();
  EXPECT_EQ(sTexteAleatoire(0, 5).nLongueur(), 0);
  EXPECT_EQ(sTexteAleatoire(-3, 5).nLongueur(), 0);
}

TEST(RandomText, ShapeAndLetters) {
  LieMachineVirtuelle();
  for (int64_t nGraine = 0; nGraine < 200; ++nGraine) {
    const std::wstring s = sTexteAleatoire(1, nGraine).pszGet();
    EXPECT_GE(s.size(), 2u);
    EXPECT_LE(s.size(), 11u);
    EXPECT_EQ(s.find(L' '), std::wstring::npos);
  }
  const std::wstring s = sTexteAleatoire(5000, 12345).pszGet();
  EXPECT_NE(s.front(), L' ');
  EXPECT_NE(s.back(), L' ');
  EXPECT_EQ(s.find(L"  "), std::wstring::npos);
  size_t nMots = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (c == L' ') {
      ++nMots;
      continue;
    }
    ASSERT_TRUE(c >= L'a' && c <= L'z');
    EXPECT_EQ(std::wstring(L"kwyz").find(c), std::wstring::npos);
    if (c == L'q') {
      EXPECT_EQ(s[i + 1], L'u');
    }
    if (c == L'x') {
      EXPECT_TRUE(i > 0 && (s[i - 1] == L'a' || s[i - 1] == L'e'));
    }
  }
  EXPECT_EQ(nMots, 5000u);
}

TEST(RandomText, SameSeedSameText) {
  LieMachineVirtuelle();
  const std::wstring a = sTexteAleatoire(20, 77).pszGet();
  EXPECT_EQ(a, std::wstring(sTexteAleatoire(20, 77).pszGet()));
  EXPECT_NE(a, std::wstring(sTexteAleatoire(20, 78).pszGet()));
  EXPECT_EQ(std::wstring(sTexteAleatoire(7, 0).pszGet()), std::wstring(sTexteAleatoire(7, 1).pszGet()));
  EXPECT_EQ(std::wstring(sTexteAleatoire(7, 2147483647).pszGet()), std::wstring(sTexteAleatoire(7, 1).pszGet()));
}

}  // namespace
