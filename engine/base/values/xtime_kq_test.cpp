#include "engine/base/values/xtime_kq.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/system/system_time.h"
#include "base/datetime/time_zone_for_tests.h"

namespace {

// The value as a 17-digit key text.
std::string Cle(const CXTime& x) {
  const struct tm* t = x.pGetTm();
  char sz[64];
  std::snprintf(sz, sizeof sz, "%04d%02d%02d%02d%02d%02d%03u", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                t->tm_hour, t->tm_min, t->tm_sec, x.nGetMillisecondes());
  return sz;
}

std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST(XTimeKQ, KeyBoundsAgreeWithAWalkThroughTheCalendar) {
  const std::string sCommande = std::string("python3 ") + ZV_SOURCE_DIR + "/engine/base/keys/key_bound_reference.py";
  FILE* f = popen(sCommande.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::vector<std::pair<std::string, std::string>> cas;
  char szPrefixe[32], szBorne[32];
  while (std::fscanf(f, "%31s %31s", szPrefixe, szBorne) == 2) cas.emplace_back(szPrefixe, szBorne);
  pclose(f);
  ASSERT_GT(cas.size(), 100000u);

  for (const auto& [sPrefixe, sBorne] : cas) {
    std::vector<std::string> formes = {sPrefixe};
    // The same key with the blank between date and time.
    if (sPrefixe.size() >= 8) formes.push_back(sPrefixe.substr(0, 8) + " " + sPrefixe.substr(8));
    for (const std::string& sForme : formes) {
      CXTimeKQ x;
      const bool bBorne = x.bSetBorneSuperieure(Large(sForme).c_str(), 0);
      if (sBorne == "-") {
        ASSERT_FALSE(bBorne) << sForme;
      } else {
        ASSERT_TRUE(bBorne) << sForme;
        ASSERT_EQ(Cle(x), sBorne) << sForme;
        ASSERT_EQ(x.pGetTm()->tm_isdst, 0);
      }
    }
  }
}

TEST(XTimeKQ, KeyBoundsOfTheExamples) {
  struct Cas {
    const wchar_t* psz;
    const char* pszBorne;  // null: no bound
  };
  const Cas cas[] = {
      {L"2023", "20240101000000000"},        {L"202309", "20231001000000000"},
      {L"20230228", "20230301000000000"},    {L"2023010123", "20230102000000000"},
      {L"2023010112", "20230101130000000"},  {L"2023010113", "20230101140000000"},
      {L"2023010105", "20230101060000000"},  {L"20231231", "20240101000000000"},
      {L"20230115 10", "20230115110000000"}, {L"9999", nullptr},
      {L"", nullptr},                        {L"202301011012345678", nullptr},
      {L"2023x", nullptr},                   {L"20230115 1012345678", nullptr},
  };
  for (const Cas& c : cas) {
    CXTimeKQ x;
    ASSERT_EQ(x.bSetBorneSuperieure(c.psz, 1), c.pszBorne != nullptr) << c.psz;
    if (c.pszBorne != nullptr) {
      EXPECT_EQ(Cle(x), c.pszBorne) << c.psz;
    }
  }
  CXTimeKQ x;
  EXPECT_FALSE(x.bSetBorneSuperieure(nullptr, 0));
}

TEST(XTimeKQ, KeyTexts) {
  struct Cas {
    const wchar_t* psz;
    bool bLu;
    const char* pszCle;
  };
  const Cas cas[] = {
      {L"2023", true, "20230101000000000"},
      {L"20231", true, "20231001000000000"},
      {L"202300", true, "20230101000000000"},
      {L"2023070", true, "20230701000000000"},
      {L"2023071", true, "20230710000000000"},
      {L"20230704 1015", true, "20230704101500000"},
      {L"202307041015", true, "20230704101500000"},
      {L"20230704 1", true, "20230704100000000"},
      {L"20230704 101530", true, "20230704101530000"},
      {L"20230704 1015305", true, "20230704101530500"},
      {L"20230704101530123", true, "20230704101530123"},
      {L"", true, "00000101000000000"},
      {L"2023-07", false, "00000101000000000"},
      {L"20230704 10:15", false, "00000101000000000"},
  };
  for (const Cas& c : cas) {
    CXTimeKQ x;
    x.SetDepuisTimeUTC(86400 * 365);
    EXPECT_EQ(x.bSetDepuisTexte(c.psz, 0), c.bLu) << c.psz;
    EXPECT_EQ(Cle(x), c.pszCle) << c.psz;
  }
  CXTimeKQ x;
  ASSERT_TRUE(x.bSetDepuisTexte(L"20230704", 1));
  ASSERT_TRUE(x.bSetHeureDepuisTexte(L"0930", 1));
  EXPECT_EQ(Cle(x), "20230704093000000");
  EXPECT_EQ(x.pGetTm()->tm_isdst, 1);

  EXPECT_EQ(nJoursDuMoisTexte(L"202"), 31);
  EXPECT_EQ(nJoursDuMoisTexte(L"2023"), 31);
  EXPECT_EQ(nJoursDuMoisTexte(L"202300"), 31);
  EXPECT_EQ(nJoursDuMoisTexte(L"20230"), 31);  // month 00
  EXPECT_EQ(nJoursDuMoisTexte(L"20231"), 31);  // month 10
  EXPECT_EQ(nJoursDuMoisTexte(L"202302"), 28);
  EXPECT_EQ(nJoursDuMoisTexte(L"2024021"), 29);
  EXPECT_EQ(nJoursDuMoisTexte(L"190002"), 28);
  EXPECT_EQ(nJoursDuMoisTexte(L"202304"), 30);
  EXPECT_EQ(nJoursDuMoisTexte(L"202313"), -1);
}

TEST(XTimeKQ, FullDateTimeTexts) {
  struct Cas {
    const char* psz;
    bool bLu;
    const char* pszCle;
  };
  const Cas cas[] = {
      {"20230704 101530", false, "00000101000000000"},  // 15 characters
      {"20230704 10153025", true, "20230704101530250"},
      {"20230704 101530123", true, "20230704101530123"},
      {"20230704101530123", true, "20230704101530123"},
      {"2023070410153012", true, "20230704101530120"},
      {"20230704 1015301", true, "20230704101530000"},
      {"20230004 10153025", true, "20230104101530250"},
      {"20230704 10:15:30", false, "00000101000000000"},
      {"", false, "00000101000000000"},
  };
  for (const Cas& c : cas) {
    CXTimeKQ x;
    EXPECT_EQ(x.bSetDepuisTexteA(c.psz, 0), c.bLu) << c.psz;
    EXPECT_EQ(Cle(x), c.pszCle) << c.psz;
    EXPECT_EQ(x.pGetTm()->tm_isdst, 0);
  }
  CXTimeKQ x;
  EXPECT_FALSE(x.bSetDepuisTexteA(nullptr, 0));
}

TEST(XTimeKQ, ComparisonAndFormats) {
  CXTimeKQ a, b;
  ASSERT_TRUE(a.bSetDepuisTexte(L"20230704101530123", 0));
  ASSERT_TRUE(b.bSetDepuisTexte(L"20230704101530124", 0));
  EXPECT_FALSE(a.bPlusGrand(b));
  EXPECT_TRUE(b.bPlusGrand(a));
  EXPECT_FALSE(a.bPlusGrandOuEgal(b));
  EXPECT_TRUE(a.bPlusGrandOuEgal(a));
  EXPECT_FALSE(a.bPlusGrand(a));
  ASSERT_TRUE(b.bSetDepuisTexte(L"20220805", 0));
  EXPECT_TRUE(a.bPlusGrand(b));  // the year decides before the month

  wchar_t sz[32];
  a.FormateDate(sz, 32);
  EXPECT_STREQ(sz, L"20230704");
  a.FormateHeure(sz, 32);
  EXPECT_STREQ(sz, L"101530");
  a.FormateDateHeure(sz, 32);
  EXPECT_STREQ(sz, L"20230704 101530");
  a.FormateDateHeure(sz, 10);
  EXPECT_STREQ(sz, L"");
}

TEST(XTimeKQ, CTimesAndFileTimes) {
  ZoneHorairePourTest zone(kZoneEuropeCentrale);
  const time_t t = 1688465730;  // 2023-07-04 10:15:30 UTC
  CXTimeKQ locale(t);
  EXPECT_EQ(Cle(locale), "20230704121530000");
  EXPECT_EQ(locale.pGetTm()->tm_isdst, 1);
  CXTimeKQ utc;
  utc.SetDepuisTimeUTC(t);
  EXPECT_EQ(Cle(utc), "20230704101530000");
  CXTimeKQ nul(-1);
  EXPECT_EQ(Cle(nul), "00000101000000000");

  EXPECT_EQ(locale.tMkTime(), t);
  uint64_t nFileTime = 0;
  ASSERT_TRUE(locale.bVersFileTimeUTC(&nFileTime));
  EXPECT_EQ(nFileTime, static_cast<uint64_t>(t) * 10000000 + kFileTimeEpoqueUnix);
  ASSERT_TRUE(locale.bSetDepuisTexte(L"20240115 0930005", -1));
  ASSERT_TRUE(locale.bVersFileTimeUTC(&nFileTime));
  stDATEHEURESYSTEME st;
  ASSERT_TRUE(bFileTimeVersDateHeure(nFileTime, &st));
  EXPECT_EQ(st.nHeure, 8);
  EXPECT_EQ(st.nMinute, 30);
  EXPECT_EQ(st.nMillisecondes, 500);
  EXPECT_FALSE(nul.bVersFileTimeUTC(&nFileTime));  // year 0
}

}  // namespace
