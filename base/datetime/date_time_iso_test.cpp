#include "base/datetime/date_time_iso.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::wstring Ecrit(const STDateHeureISO& st) {
  wchar_t sz[kTailleTexteISO8601];
  EXPECT_EQ(nDateHeureVersISO8601(st, sz, kTailleTexteISO8601), 0);
  return sz;
}

STDateHeureISO Lit(const wchar_t* psz, bool bVersUTC, int32_t nAttendu = 0) {
  STDateHeureISO st;
  EXPECT_EQ(nDateHeureDepuisISO8601(&st, psz, bVersUTC), nAttendu) << psz;
  return st;
}

TEST(DateHeureISO8601, ZoneKeptOrAppliedToUtc) {
  STDateHeureISO st = Lit(L"2024-05-06T10:20:30.5+02:00", false);
  EXPECT_EQ(st.dtDateHeure.nGetTemps(), ((10 * 60 + 20) * 60 + 30) * 1000u + 500);
  EXPECT_EQ(st.nZoneHeures, -2);
  EXPECT_EQ(st.nZoneMinutes, 0);
  EXPECT_EQ(st.bDateSeule, 0);
  EXPECT_EQ(Ecrit(st), L"2024-05-06T10:20:30.500+02:00");

  st = Lit(L"2024-05-06T10:20:30.5+02:00", true);
  EXPECT_EQ(st.dtDateHeure.nGetTemps(), ((8 * 60 + 20) * 60 + 30) * 1000u + 500);
  EXPECT_EQ(st.nZoneHeures, 0);
  EXPECT_EQ(Ecrit(st), L"2024-05-06T08:20:30.500Z");

  st = Lit(L"2023-12-31T22:30:00-05:45", true);
  EXPECT_EQ(Ecrit(st), L"2024-01-01T04:15:00.000Z");
  st = Lit(L"2023-12-31T22:30:00-05:45", false);
  EXPECT_EQ(st.nZoneHeures, 5);
  EXPECT_EQ(st.nZoneMinutes, 45);
  EXPECT_EQ(Ecrit(st), L"2023-12-31T22:30:00.000-05:45");
}

TEST(DateHeureISO8601, AcceptedForms) {
  struct Cas {
    const wchar_t* psz;
    const wchar_t* pszEcrit;
  };
  const Cas cas[] = {
      {L"2024-05-06", L"2024-05-06Z"},
      {L"2024-05-06Z", L"2024-05-06Z"},
      {L"2024-05-06T10:20", L"2024-05-06T10:20:00.000Z"},
      {L"2024-05-06T10", L"2024-05-06T10:00:00.000Z"},
      {L"2024-05-06T10:20:30Z", L"2024-05-06T10:20:30.000Z"},
      {L"2024-05-06T10:20:30.123456Z", L"2024-05-06T10:20:30.123Z"},
      {L"2024-05-06T10:20:30.04", L"2024-05-06T10:20:30.040Z"},
      {L"2024-05-06T10:20:30+05", L"2024-05-06T10:20:30.000+05:00"},
      {L"2024-02-29T00:00:00.000-00:30", L"2024-02-29T00:00:00.000-00:30"},
  };
  for (const Cas& c : cas) EXPECT_EQ(Ecrit(Lit(c.psz, false)), c.pszEcrit) << c.psz;

  STDateHeureISO vide = Lit(L"", true);
  EXPECT_TRUE(vide.dtDateHeure.bEstDateVide());
  EXPECT_EQ(vide.bDateSeule, 0);
  EXPECT_EQ(nDateHeureDepuisISO8601(&vide, nullptr, false), 0);
}

TEST(DateHeureISO8601, InvalidTextsReportFailureAndKeepWhatWasRead) {
  const wchar_t* textes[] = {
      L"2024-13-45",
      L"2023-02-29",
      L"2024-04-31T10:00:00Z",
      L"0-01-01",
      L"10000-01-01",
      L"2024-05-06T24:00:00",
      L"2024-05-06T10:60",
      L"2024-05-06T10:20:61",
      L"2024-05-06T10:20:30+24:00",
      L"2024-05-06T10:20:30+02:60",
      L"2024-05-06T",
      L"2024-05-06T10:20:30.",
      L"2024-05-06T10:20:30.5X",
      L"2024-05-06X",
      L"2024-05",
      L"2024/05/06",
      L"x",
      L"2024-05-06T10:20:30Z junk",
      L"2024-05-06T10::30",
      L"9999-12-31T23:30:00-01:00",  // UTC would be in year 10000
  };
  for (const wchar_t* psz : textes) {
    STDateHeureISO st;
    EXPECT_EQ(nDateHeureDepuisISO8601(&st, psz, true), kErreurTexteISO8601) << psz;
  }
  // A caller that ignores the result still finds the fields before the fault.
  STDateHeureISO st = Lit(L"2024-13-45", false, kErreurTexteISO8601);
  EXPECT_EQ(st.dtDateHeure.nGetAnnee(), 2024);
  EXPECT_EQ(st.dtDateHeure.nGetMois(), 13);
  EXPECT_EQ(st.dtDateHeure.nGetJour(), 45);
  st = Lit(L"2024-05-06T10:20:30+02:60", false, kErreurTexteISO8601);
  EXPECT_EQ(st.dtDateHeure.nGetJour(), 6);
  EXPECT_EQ(st.dtDateHeure.nGetTemps(), ((10 * 60 + 20) * 60 + 30) * 1000u);
}

TEST(DateHeureISO8601, WriterBoundsZoneAndBuffer) {
  STDateHeureISO st;
  st.dtDateHeure.Init(2024, 5, 6, 7, 8, 9, 10);
  st.nZoneHeures = 13;
  st.nZoneMinutes = 30;
  EXPECT_EQ(Ecrit(st), L"2024-05-06T07:08:09.010-00:30");
  st.nZoneMinutes = 60;
  EXPECT_EQ(Ecrit(st), L"2024-05-06T07:08:09.010Z");
  wchar_t sz[8];
  EXPECT_EQ(nDateHeureVersISO8601(st, sz, 8), kErreurTamponTropPetit);
  // The widest fields still fit.
  st.dtDateHeure.Init(65535, 255, 255, 0, 0, 0, 0);
  st.dtDateHeure.m_nTemps = 0xFFFFFFFF;
  st.nZoneHeures = -12;
  st.nZoneMinutes = -59;
  EXPECT_EQ(Ecrit(st), L"65535-255-255T1193:02:47.295+12:59");
}

TEST(DateHeureISO8601, RoundTripsValidValues) {
  std::mt19937 alea(2024);
  for (int k = 0; k < 20000; ++k) {
    STDateHeureISO st;
    const int32_t nAnnee = static_cast<int32_t>(alea() % 9999 + 1);
    const int32_t nMois = static_cast<int32_t>(alea() % 12 + 1);
    st.dtDateHeure.Init(nAnnee, nMois, static_cast<int32_t>(alea() % nJoursDansMois(nMois, nAnnee) + 1), 0, 0, 0,
                        0);
    st.dtDateHeure.m_nTemps = alea() % kMillisecondesParJour;
    st.bDateSeule = k % 7 == 0;
    if (st.bDateSeule) st.dtDateHeure.m_nTemps = 0;
    if (!st.bDateSeule && k % 3 != 0) {
      const int32_t nSigne = alea() % 2 != 0 ? 1 : -1;
      st.nZoneHeures = nSigne * static_cast<int32_t>(alea() % 13);
      st.nZoneMinutes = nSigne * static_cast<int32_t>(alea() % 60);
    }
    const std::wstring s = Ecrit(st);
    const STDateHeureISO relu = Lit(s.c_str(), false);
    ASSERT_EQ(relu.dtDateHeure.nCompare(st.dtDateHeure), 0) << s;
    ASSERT_EQ(relu.nZoneHeures, st.nZoneHeures) << s;
    ASSERT_EQ(relu.nZoneMinutes, st.nZoneMinutes) << s;
    ASSERT_EQ(relu.bDateSeule, st.bDateSeule) << s;

    // In UTC the instant is the same (away from the ends of the calendar).
    if (!st.bDateSeule && nAnnee > 1 && nAnnee < 9999) {
      const STDateHeureISO utc = Lit(s.c_str(), true);
      int64_t nEcart = 0;
      ASSERT_EQ(st.dtDateHeure.nEcartMillisecondes(utc.dtDateHeure, &nEcart), 0);
      ASSERT_EQ(nEcart, -(int64_t{st.nZoneHeures} * 3600000 + int64_t{st.nZoneMinutes} * 60000)) << s;
    }
  }
}

}  // namespace
