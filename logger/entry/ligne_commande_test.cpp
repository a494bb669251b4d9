#include "logger/entry/ligne_commande.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MotsCles, MatchWithoutCaseAndTakeTheNextArgumentAsWindows1252) {
  char a0[] = "kqlogger64", a1[] = "zip", a2[] = "caf\xE9 \x80", a3[] = "Src", a4[] = "dst";
  char* argv[] = {a0, a1, a2, a3, a4};
  std::wstring s;
  EXPECT_TRUE(bChercheMotCle(5, argv, L"ZIP"));
  EXPECT_FALSE(bChercheMotCle(5, argv, L"UNZIP"));
  // The program name is never a keyword.
  EXPECT_FALSE(bChercheMotCle(5, argv, L"KQLOGGER64"));
  ASSERT_TRUE(bLitValeurMotCle(5, argv, L"ZIP", s));
  EXPECT_EQ(s, L"caf\u00E9 \u20AC");
  ASSERT_TRUE(bLitValeurMotCle(5, argv, L"SRC", s));
  EXPECT_EQ(s, L"dst");
  // The last argument has an empty value; an absent keyword none.
  ASSERT_TRUE(bLitValeurMotCle(5, argv, L"DST", s));
  EXPECT_EQ(s, L"");
  EXPECT_FALSE(bLitValeurMotCle(5, argv, L"FMT", s));
}

TEST(MotsCles, ArchiveCodesHaveTheirMessages) {
  EXPECT_EQ(nMessageErreurArchive(1), 28598u);
  EXPECT_EQ(nMessageErreurArchive(107), 26063u);
  EXPECT_EQ(nMessageErreurArchive(36), 25961u);
  EXPECT_EQ(nMessageErreurArchive(15), 6222u);
  EXPECT_EQ(nMessageErreurArchive(1000), 6222u);
}

}  // namespace
