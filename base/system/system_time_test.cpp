#include "base/system/system_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets TZ for one test and puts the previous value back.
class FuseauHoraire {
 public:
  explicit FuseauHoraire(const char* pszTZ) {
    const char* p = std::getenv("TZ");
    m_bAvait = p != nullptr;
    if (m_bAvait) m_sAncien = p;
    setenv("TZ", pszTZ, 1);
    tzset();
  }
  ~FuseauHoraire() {
    if (m_bAvait) setenv("TZ", m_sAncien.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool m_bAvait;
  std::string m_sAncien;
};

stDATEHEURESYSTEME Record(uint16_t a, uint16_t mo, uint16_t j, uint16_t h, uint16_t mi, uint16_t s, uint16_t ms) {
  return stDATEHEURESYSTEME{a, mo, 0, j, h, mi, s, ms};
}

void AttendsEgal(const stDATEHEURESYSTEME& a, const stDATEHEURESYSTEME& b) {
  EXPECT_EQ(a.nAnnee, b.nAnnee);
  EXPECT_EQ(a.nMois, b.nMois);
  EXPECT_EQ(a.nJour, b.nJour);
  EXPECT_EQ(a.nHeure, b.nHeure);
  EXPECT_EQ(a.nMinute, b.nMinute);
  EXPECT_EQ(a.nSeconde, b.nSeconde);
  EXPECT_EQ(a.nMillisecondes, b.nMillisecondes);
}

TEST(FileTime, RoundTripsAndKnownValues) {
  struct Cas {
    stDATEHEURESYSTEME st;
    uint64_t nFileTime;
    uint16_t nJourSemaine;
  };
  const Cas cas[] = {
      {Record(1970, 1, 1, 0, 0, 0, 0), kFileTimeEpoqueUnix, 4},
      {Record(1601, 1, 1, 0, 0, 0, 0), 0, 1},
      {Record(2000, 2, 29, 12, 34, 56, 789), 125963012967890000ULL, 2},
      // Before 1970 the sub-second part rounds the same way.
      {Record(1969, 12, 31, 23, 59, 59, 500), kFileTimeEpoqueUnix - 5000000, 3},
  };
  for (const Cas& c : cas) {
    uint64_t n = 1;
    ASSERT_TRUE(bDateHeureVersFileTime(&c.st, &n));
    EXPECT_EQ(n, c.nFileTime);
    stDATEHEURESYSTEME retour{};
    ASSERT_TRUE(bFileTimeVersDateHeure(c.nFileTime, &retour));
    AttendsEgal(retour, c.st);
    EXPECT_EQ(retour.nJourSemaine, c.nJourSemaine);
  }
  uint64_t n = 7;
  const stDATEHEURESYSTEME avant1601 = Record(1600, 12, 31, 23, 59, 59, 0);
  EXPECT_FALSE(bDateHeureVersFileTime(&avant1601, &n));
  const stDATEHEURESYSTEME tropLoin = Record(65000, 1, 1, 0, 0, 0, 0);
  EXPECT_FALSE(bDateHeureVersFileTime(&tropLoin, &n));
  EXPECT_EQ(n, 7u);
}

TEST(FileTime, LocalConversionsFollowTheTimeZone) {
  const FuseauHoraire fuseau("CET-1CEST,M3.5.0,M10.5.0/3");
  uint64_t nLocal = 0;
  ASSERT_TRUE(bFileTimeVersLocal(kFileTimeEpoqueUnix + 1234, &nLocal));
  EXPECT_EQ(nLocal, kFileTimeEpoqueUnix + 3600ULL * 10000000ULL + 1234);
  // Summer: two hours ahead.
  const stDATEHEURESYSTEME eteUTC = Record(2024, 7, 1, 10, 0, 0, 250);
  stDATEHEURESYSTEME local{};
  ASSERT_TRUE(bConvertitHeureUTCVersLocale(&eteUTC, &local));
  AttendsEgal(local, Record(2024, 7, 1, 12, 0, 0, 250));
  stDATEHEURESYSTEME utc{};
  ASSERT_TRUE(bConvertitHeureLocaleVersUTC(&local, &utc));
  AttendsEgal(utc, eteUTC);
  // Winter: one hour.
  const stDATEHEURESYSTEME hiverLocal = Record(2024, 1, 15, 0, 30, 0, 0);
  ASSERT_TRUE(bConvertitHeureLocaleVersUTC(&hiverLocal, &utc));
  AttendsEgal(utc, Record(2024, 1, 14, 23, 30, 0, 0));
  const stDATEHEURESYSTEME sansMois = Record(2024, 0, 1, 0, 0, 0, 0);
  EXPECT_FALSE(bConvertitHeureLocaleVersUTC(&sansMois, &utc));
  EXPECT_FALSE(bConvertitHeureUTCVersLocale(&sansMois, &utc));
}

TEST(Horloge, ClocksAgree) {
  const FuseauHoraire fuseau("UTC0");
  const int64_t nAvant = llGetCompteurMillisecondes();
  stDATEHEURESYSTEME st{};
  LitDateHeureSysteme(&st);
  stDATEHEURESYSTEME local{};
  LitDateHeureLocale(&local);
  const int64_t nApres = llGetCompteurMillisecondes();
  uint64_t nFileTime = 0;
  ASSERT_TRUE(bDateHeureVersFileTime(&st, &nFileTime));
  const int64_t nMs = static_cast<int64_t>((nFileTime - kFileTimeEpoqueUnix) / 10000);
  EXPECT_GE(nMs, nAvant);
  EXPECT_LE(nMs, nApres);
  EXPECT_EQ(local.nAnnee, st.nAnnee);
  EXPECT_LE(static_cast<uint32_t>(dwGetCompteurMillisecondes() - static_cast<uint32_t>(nApres)), 60000u);
}

}  // namespace
