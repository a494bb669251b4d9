#include "engine/base/tstring_pl.h"

#include <gtest/gtest.h>

namespace {

TEST(TStringPL, CopiesTextAndValue) {
  CTStringPL a(7);
  EXPECT_EQ(a.sTexte.nLongueur(), 0);
  a.sTexte = L"nom";
  const CTStringPL b(a, 9);
  const CTStringPL c(b);
  a.sTexte = L"autre";
  EXPECT_STREQ(b.sTexte.pszGet(), L"nom");
  EXPECT_EQ(b.nValeur, 9);
  EXPECT_STREQ(c.sTexte.pszGet(), L"nom");
  EXPECT_EQ(c.nValeur, 9);
}

}  // namespace
