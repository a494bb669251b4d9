#include "base/datetime/xtime.h"

#include <gtest/gtest.h>

#include <tuple>

#include "base/datetime/date_time.h"
#include "base/datetime/time_zone_for_tests.h"

namespace {

auto Champs(const struct tm& t) {
  return std::make_tuple(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

struct tm Tm(int nAnnee, int nMois, int nJour, int nHeure, int nMinute) {
  struct tm t = {};
  t.tm_year = nAnnee - 1900;
  t.tm_mon = nMois - 1;
  t.tm_mday = nJour;
  t.tm_hour = nHeure;
  t.tm_min = nMinute;
  t.tm_isdst = -1;
  return t;
}

TEST(XTime, NullValue) {
  CXTime x;
  const struct tm* t = x.pGetTm();
  EXPECT_EQ(Champs(*t), std::make_tuple(0, 1, 1, 0, 0, 0));
  EXPECT_EQ(t->tm_wday, -1);
  EXPECT_EQ(t->tm_yday, -1);
  EXPECT_EQ(t->tm_isdst, -1);
  EXPECT_EQ(x.nGetMillisecondes(), 0u);

  // Year 0 and day of week -1 are out of the value's ranges: only month,
  // day and time get in.
  CDateTime dt;
  dt.Init(2023, 5, 17, 8, 0, 0, 0);
  x.VersDateHeure(&dt);
  EXPECT_EQ(dt.nGetAnnee(), 0);
  EXPECT_EQ(dt.nGetMois(), 1);
  EXPECT_EQ(dt.nGetJour(), 1);
  EXPECT_EQ(dt.nGetTemps(), 0u);
}

TEST(XTime, FromAndToDateTimeValues) {
  CDateTime dt;
  CXTime x;
  x.SetDepuisDateHeure(dt);  // month 0 and day 0
  EXPECT_EQ(x.pGetTm()->tm_mon, 0);
  EXPECT_EQ(x.pGetTm()->tm_mday, 1);

  dt.Init(2024, 2, 29, 23, 59, 59, 999);
  x.SetDepuisDateHeure(dt);
  EXPECT_EQ(Champs(*x.pGetTm()), std::make_tuple(2024, 2, 29, 23, 59, 59));
  EXPECT_EQ(x.nGetMillisecondes(), 999u);
  EXPECT_EQ(x.pGetTm()->tm_wday, -1);
  CDateTime retour;
  x.VersDateHeure(&retour);
  EXPECT_EQ(retour.nCompare(dt), 0);

  struct tm t = Tm(2023, 7, 4, 5, 6);
  x.SetDepuisTm(t);
  EXPECT_EQ(Champs(*x.pGetTm()), Champs(t));
  EXPECT_EQ(x.nGetMillisecondes(), 0u);
  x.pGetTm()->tm_mday = 70000;  // beyond the record's 16 bits
  retour.Init(2024, 1, 15, 0, 0, 0, 0);
  x.VersDateHeure(&retour);
  EXPECT_EQ(retour.nGetAnnee(), 2023);
  EXPECT_EQ(retour.nGetMois(), 7);
  EXPECT_EQ(retour.nGetJour(), 15);  // kept
}

TEST(XTime, UtcAndLocalBrokenDownTimes) {
  ZoneHorairePourTest zone(kZoneEuropeCentrale);
  struct tm locale;
  TmUTCVersLocal(Tm(2024, 7, 1, 22, 30), &locale);
  EXPECT_EQ(Champs(locale), std::make_tuple(2024, 7, 2, 0, 30, 0));
  EXPECT_EQ(locale.tm_isdst, 1);
  TmUTCVersLocal(Tm(2024, 1, 1, 22, 30), &locale);
  EXPECT_EQ(Champs(locale), std::make_tuple(2024, 1, 1, 23, 30, 0));

  struct tm utc;
  TmLocalVersUTC(Tm(2024, 7, 2, 0, 30), &utc);
  EXPECT_EQ(Champs(utc), std::make_tuple(2024, 7, 1, 22, 30, 0));
  // 02:30 does not exist on 2024-03-31: it lands just after the change.
  TmLocalVersUTC(Tm(2024, 3, 31, 2, 30), &utc);
  EXPECT_EQ(Champs(utc), std::make_tuple(2024, 3, 31, 1, 30, 0));
  TmLocalVersUTC(Tm(2024, 3, 31, 3, 30), &utc);
  EXPECT_EQ(Champs(utc), std::make_tuple(2024, 3, 31, 1, 30, 0));
  TmLocalVersUTC(Tm(2024, 3, 30, 2, 30), &utc);
  EXPECT_EQ(Champs(utc), std::make_tuple(2024, 3, 30, 1, 30, 0));
}

TEST(XTime, GregorianCalendar) {
  EXPECT_FALSE(bAnneeBissextile(1900));
  EXPECT_TRUE(bAnneeBissextile(2000));
  EXPECT_TRUE(bAnneeBissextile(2024));
  EXPECT_FALSE(bAnneeBissextile(2100));
  EXPECT_FALSE(bAnneeBissextile(1500));  // no Julian rule here
  EXPECT_EQ(nJoursDuMois(2023, 2), 28);
  EXPECT_EQ(nJoursDuMois(2024, 2), 29);
  EXPECT_EQ(nJoursDuMois(2024, 4), 30);
  EXPECT_EQ(nJoursDuMois(2024, 12), 31);
  EXPECT_EQ(nJoursDuMois(2024, 13), -1);
  EXPECT_EQ(nJoursDuMois(2024, 0), -1);
}

}  // namespace
