#include "archive/catalogue/date_archive.h"

#include <gtest/gtest.h>

namespace {

TEST(DateArchive, DosWordSplitsIntoItsFields) {
  const uint32_t nDate = (45u << 9 | 4u << 5 | 15u) << 16 | (15u << 11 | 33u << 5 | 14u);
  stDateArchive st;
  ASSERT_TRUE(zvzip::bDateDOSVersDate(nDate, st));
  EXPECT_EQ(st, (stDateArchive{2025, 4, 15, 15, 33, 28, 0}));
}

TEST(DateArchive, TimesRoundTripThroughUtc) {
  const stDateArchive stLocale{2024, 2, 29, 23, 5, 9, 120};
  stDateArchive stUTC;
  ASSERT_TRUE(zvzip::bDateLocaleVersUTC(stLocale, stUTC));
  uint64_t llTemps = 0;
  ASSERT_TRUE(zvzip::bDateVersTemps(stUTC, llTemps));
  stDateArchive stRetour;
  ASSERT_TRUE(zvzip::bTempsVersDate(llTemps, stRetour));
  EXPECT_EQ(stRetour, stLocale);
  EXPECT_FALSE(zvzip::bDateLocaleVersUTC(stDateArchive{}, stUTC));
}

}  // namespace
