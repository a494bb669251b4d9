#include "engine/base/values/date_texts.h"

#include <gtest/gtest.h>

#include "base/datetime/date_time.h"
#include "base/system/system_time.h"

namespace {

TEST(TextesDates, DigitTextsOfDateTimeValues) {
  CDateTime dt;
  dt.Init(2023, 7, 4, 9, 8, 7, 65);
  char sz[16];
  FormateDateChiffresA(dt, sz, 6);
  EXPECT_STREQ(sz, "202307");
  FormateDateChiffresA(dt, sz, 20);
  EXPECT_STREQ(sz, "20230704");
  FormateDateChiffresA(dt, sz, 0);
  EXPECT_STREQ(sz, "");
  FormateHeureChiffresA(dt, sz, 9);
  EXPECT_STREQ(sz, "090807065");
  FormateHeureChiffresA(dt, sz, 4);
  EXPECT_STREQ(sz, "0908");
  dt.Init(12345, 7, 4, 0, 0, 0, 0);
  FormateDateChiffresA(dt, sz, 8);
  EXPECT_STREQ(sz, "99990704");
  dt.m_nTemps = 0xFFFFFFFF;
  FormateHeureChiffresA(dt, sz, 9);
  EXPECT_STREQ(sz, "990247295");
}

TEST(TextesDates, Durations) {
  struct Cas {
    const wchar_t* psz;
    int32_t nResultat;
    int64_t nDuree;
  };
  const Cas cas[] = {
      {L"-1000000000", 0, -86400000},
      {L"\uFF0D1000000000", 0, -86400000},
      {L"+2102030405", 0, ((2 * 24 + 10) * 60 + 20) * 60000 + 30405},
      {L"\uFF0B2102030405", 0, ((2 * 24 + 10) * 60 + 20) * 60000 + 30405},
      {L"365235959999", 0, 365LL * 86400000 + 86399999},
      {L"000000000", kErreurDureeInvalide, 7},
      {L"-", kErreurDureeInvalide, 7},
      {L"", kErreurDureeInvalide, 7},
      {L"1x00000000", kErreurDureeInvalide, 7},
      {L"99999999999999999999000000000", kErreurDureeInvalide, 7},
  };
  for (const Cas& c : cas) {
    int64_t nDuree = 7;
    EXPECT_EQ(nDureeDepuisTexte(&nDuree, c.psz), c.nResultat) << c.psz;
    EXPECT_EQ(nDuree, c.nDuree) << c.psz;
  }
  int64_t nDuree = 7;
  EXPECT_EQ(nDureeDepuisTexte(&nDuree, nullptr), kErreurDureeInvalide);
}

TEST(TextesDates, CTimes) {
  EXPECT_EQ(llFileTimeDepuisTimeT(0), static_cast<int64_t>(kFileTimeEpoqueUnix));
  EXPECT_EQ(llFileTimeDepuisTimeT(1), static_cast<int64_t>(kFileTimeEpoqueUnix) + 10000000);
  stDATEHEURESYSTEME st = {};
  ASSERT_TRUE(SystemTimeDepuisTimeT(1688465730, &st));
  EXPECT_EQ(st.nAnnee, 2023);
  EXPECT_EQ(st.nJourSemaine, 2);
  EXPECT_EQ(st.nHeure, 10);
  EXPECT_FALSE(SystemTimeDepuisTimeT(-11644473601, &st));  // before 1601
  EXPECT_FALSE(SystemTimeDepuisTimeT(INT64_MAX, &st));

  EXPECT_EQ(nTempsSur32Bits(0x7FFFFFFF), 0x7FFFFFFF);  // 2038-01-19 03:14:07 UTC
  EXPECT_EQ(nTempsSur32Bits(0x80000000LL), -1);
  int32_t nTemps = 0;
  const int32_t nRetour = tTempsActuel(&nTemps);
  EXPECT_EQ(nRetour, nTemps);
  EXPECT_NE(nRetour, 0);

  stDATEHEURESYSTEME maintenant = {};
  HeureSystemeUTC(&maintenant);
  EXPECT_GE(maintenant.nAnnee, 2024);
}

}  // namespace
