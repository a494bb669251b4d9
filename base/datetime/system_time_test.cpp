#include "base/datetime/system_time.h"

#include <gtest/gtest.h>

#include <tuple>

#include "base/datetime/time_zone_for_tests.h"

namespace {

auto Champs(const STDateHeureSysteme& st) {
  return std::make_tuple(st.wAnnee, st.wMois, st.wJourSemaine, st.wJour, st.wHeure, st.wMinute, st.wSeconde,
                         st.wMillisecondes);
}

TEST(DateHeureSysteme, FileTimes) {
  struct Cas {
    STDateHeureSysteme st;
    uint64_t nFileTime;
  };
  const Cas cas[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, kFileTime1970},
      {{1969, 12, 3, 31, 23, 59, 59, 999}, kFileTime1970 - 10000},
      {{2024, 2, 4, 29, 12, 34, 56, 789}, 133536836967890000ULL},
  };
  for (const Cas& c : cas) {
    uint64_t nFileTime = 1;
    ASSERT_TRUE(bDateHeureVersFileTime(c.st, &nFileTime)) << c.st.wAnnee;
    EXPECT_EQ(nFileTime, c.nFileTime);
    STDateHeureSysteme st = {};
    ASSERT_TRUE(bFileTimeVersDateHeure(c.nFileTime, &st));
    EXPECT_EQ(Champs(st), Champs(c.st));
  }
  uint64_t nFileTime = 0;
  EXPECT_FALSE(bDateHeureVersFileTime({1600, 12, 0, 31, 23, 59, 59, 999}, &nFileTime));
  STDateHeureSysteme st = {};
  ASSERT_TRUE(bFileTimeVersDateHeure(UINT64_MAX, &st));
  EXPECT_EQ(st.wAnnee, 60056);
}

TEST(DateHeureSysteme, LocalTimesFollowTheProcessZone) {
  ZoneHorairePourTest zone(kZoneEuropeCentrale);
  const STDateHeureSysteme ete = {2024, 7, 1, 1, 22, 30, 15, 250};
  STDateHeureSysteme locale = {};
  ASSERT_TRUE(bConvertitHeureUTCVersLocale(ete, &locale));
  EXPECT_EQ(Champs(locale), std::make_tuple(2024, 7, 2, 2, 0, 30, 15, 250));
  STDateHeureSysteme utc = {};
  ASSERT_TRUE(bConvertitHeureLocaleVersUTC(locale, &utc));
  EXPECT_EQ(Champs(utc), Champs(ete));

  uint64_t nFileTime = 0, nLocale = 0;
  ASSERT_TRUE(bDateHeureVersFileTime({2024, 1, 1, 15, 10, 0, 0, 7}, &nFileTime));
  ASSERT_TRUE(bFileTimeVersLocal(nFileTime + 3, &nLocale));
  EXPECT_EQ(nLocale, nFileTime + 3 + 3600ULL * 10000000);

  STDateHeureSysteme sansAnnee = ete;
  sansAnnee.wAnnee = 0;
  EXPECT_FALSE(bConvertitHeureUTCVersLocale(sansAnnee, &locale));
  EXPECT_FALSE(bConvertitHeureLocaleVersUTC(sansAnnee, &utc));
}

}  // namespace
