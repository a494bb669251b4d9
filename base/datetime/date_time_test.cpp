#include "base/datetime/date_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/datetime/date_digits.h"
#include "base/system/system_time.h"
#include "base/datetime/time_zone_for_tests.h"

namespace {

CDateTime Date(int32_t nAnnee, int32_t nMois, int32_t nJour, uint32_t nTemps = 0) {
  CDateTime dt;
  dt.Init(nAnnee, nMois, nJour, 0, 0, 0, 0);
  dt.m_nTemps = nTemps;
  return dt;
}

std::tuple<int, int, int> Champs(const CDateTime& dt) { return {dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour()}; }

struct JourReference {
  int nAnnee, nMois, nJour, nNumero, nJourSemaine, nAnneeISO, nSemaineISO, nJourISO, nJourJulien;
};

// Every day from 1800-01-01 to 2200-12-31 as Python's calendar sees it.
const std::vector<JourReference>& Reference() {
  static const std::vector<JourReference> jours = [] {
    std::vector<JourReference> v;
    const std::string sCommande = std::string("python3 ") + ZV_SOURCE_DIR + "/base/datetime/calendar_reference.py";
    FILE* f = popen(sCommande.c_str(), "r");
    if (f == nullptr) return v;
    JourReference j;
    while (std::fscanf(f, "%d %d %d %d %d %d %d %d %d", &j.nAnnee, &j.nMois, &j.nJour, &j.nNumero, &j.nJourSemaine,
                       &j.nAnneeISO, &j.nSemaineISO, &j.nJourISO, &j.nJourJulien) == 9) {
      v.push_back(j);
    }
    pclose(f);
    return v;
  }();
  return jours;
}

TEST(DateTime, AgreesWithAnIndependentCalendarEveryDay) {
  const auto& jours = Reference();
  ASSERT_EQ(jours.size(), 146462u);
  std::map<std::pair<int, int>, int> longueurs;
  for (const JourReference& j : jours) ++longueurs[{j.nAnnee, j.nMois}];

  CDateTime veille;
  for (const JourReference& j : jours) {
    SCOPED_TRACE(testing::Message() << j.nAnnee << "-" << j.nMois << "-" << j.nJour);
    const CDateTime dt = Date(j.nAnnee, j.nMois, j.nJour, 12345678);
    ASSERT_TRUE(dt.bEstDateValide());
    ASSERT_EQ(nJoursDansMois(j.nMois, j.nAnnee), (longueurs[{j.nAnnee, j.nMois}]));
    int32_t nNumero = 0;
    ASSERT_EQ(dt.nNumeroJour(&nNumero), 0);
    ASSERT_EQ(nNumero, j.nNumero);
    int32_t d = 0, m = 0, y = 0;
    ASSERT_TRUE(bDateDepuisNumeroJour(j.nNumero, &d, &m, &y));
    ASSERT_EQ(std::make_tuple(y, m, d), std::make_tuple(j.nAnnee, j.nMois, j.nJour));
    ASSERT_EQ(dt.nJourSemaine(), j.nJourSemaine);
    int32_t nAnneeISO, nSemaine, nJourISO;
    dt.SemaineISO(&nAnneeISO, &nSemaine, &nJourISO);
    ASSERT_EQ(std::make_tuple(nAnneeISO, nSemaine, nJourISO),
              std::make_tuple(j.nAnneeISO, j.nSemaineISO, j.nJourISO));
    ASSERT_EQ(dt.nJourJulien(), j.nJourJulien);
    ASSERT_EQ(dt.llMillisecondesDepuis1970(), (int64_t{j.nNumero} - 62092) * 86400000 + 12345678);

    if (!veille.bEstDateVide()) {
      CDateTime suivant = veille;
      ASSERT_TRUE(suivant.bAjouteJours(1));
      ASSERT_EQ(Champs(suivant), Champs(dt));
      ASSERT_EQ(suivant.nCompare(dt), -1);  // same day, earlier time
      int64_t nEcart = 0;
      ASSERT_EQ(dt.nEcartMillisecondes(veille, &nEcart), 0);
      ASSERT_EQ(nEcart, 86400000 + 12345678);
    }
    veille = Date(j.nAnnee, j.nMois, j.nJour);

    // A month and a year later, the day cut to the month's length.
    const int nMoisSuivant = j.nMois % 12 + 1;
    const int nAnneeMoisSuivant = j.nAnnee + (j.nMois == 12);
    if (longueurs.count({nAnneeMoisSuivant, nMoisSuivant}) != 0) {
      CDateTime dtMois = dt;
      ASSERT_TRUE(dtMois.bAjouteMois(1));
      ASSERT_EQ(Champs(dtMois),
                std::make_tuple(nAnneeMoisSuivant, nMoisSuivant,
                                std::min(j.nJour, longueurs[{nAnneeMoisSuivant, nMoisSuivant}])));
      ASSERT_TRUE(dtMois.bAjouteMois(-1));
      ASSERT_EQ(dtMois.nGetMois(), j.nMois);
    }
    if (j.nAnnee < 2200) {
      CDateTime dtAn = dt;
      ASSERT_TRUE(dtAn.bAjouteAnnees(1));
      ASSERT_EQ(Champs(dtAn), std::make_tuple(j.nAnnee + 1, j.nMois,
                                              std::min(j.nJour, longueurs[{j.nAnnee + 1, j.nMois}])));
    }
  }
}

TEST(DateTime, DayNumbersAtTheEdges) {
  EXPECT_EQ(nNumeroJourDate(1, 1, 1800), 1);
  EXPECT_EQ(nNumeroJourDate(1, 1, 1970), 62092);
  EXPECT_EQ(nNumeroJourDate(31, 12, 9999), 2994988);
  EXPECT_EQ(nNumeroJourDate(15, 10, 1582), nNumeroJourDate(4, 10, 1582) + 1);
  EXPECT_EQ(nNumeroJourDate(10, 10, 1582), nNumeroJourDate(15, 10, 1582));

  int32_t d = 0, m = 0, y = 0;
  ASSERT_TRUE(bDateDepuisNumeroJour(2994988, &d, &m, &y));
  EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(9999, 12, 31));
  EXPECT_FALSE(bDateDepuisNumeroJour(2994989, &d, &m, &y));  // would be 10000-01-01
  ASSERT_TRUE(bDateDepuisNumeroJour(nNumeroJourDate(4, 10, 1582) + 1, &d, &m, &y));
  EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1582, 10, 15));
  ASSERT_TRUE(bDateDepuisNumeroJour(nNumeroJourDate(29, 2, 1500), &d, &m, &y));
  EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1500, 2, 29));
  EXPECT_FALSE(bDateDepuisNumeroJour(nNumeroJourDate(1, 1, 1) - 1, &d, &m, &y));

  CDateTime fin = Date(9999, 12, 31);
  EXPECT_FALSE(fin.bAjouteJours(1));
  EXPECT_EQ(Champs(fin), std::make_tuple(9999, 12, 31));
  EXPECT_FALSE(fin.bAjouteMillisecondes(86400000));
  EXPECT_FALSE(fin.bAjouteAnnees(1));
  EXPECT_FALSE(fin.bAjouteMois(1));
  CDateTime debut = Date(1, 1, 1);
  EXPECT_FALSE(debut.bAjouteMois(-1));
}

TEST(DateTime, JulianCenturiesBeforeTheReform) {
  EXPECT_TRUE(bEstAnneeBissextile(1500));
  EXPECT_FALSE(bEstAnneeBissextile(1900));
  EXPECT_TRUE(bEstAnneeBissextile(2000));
  EXPECT_EQ(nJoursDansMois(2, 1500), 29);
  EXPECT_EQ(nJoursDansMois(2, 1700), 28);
  EXPECT_EQ(nJoursDansMois(13, 2024), 0);
  // From 1501 on, consecutive days have consecutive day numbers and the
  // Julian day follows them across the reform.
  CDateTime dt = Date(1501, 1, 1);
  int32_t nPrecedent = 0;
  ASSERT_EQ(dt.nNumeroJour(&nPrecedent), 0);
  const int32_t nDecalageJulien = dt.nJourJulien() - nPrecedent;
  while (dt.nGetAnnee() < 1800) {
    ASSERT_TRUE(dt.bAjouteJours(1));
    int32_t nNumero = 0;
    ASSERT_EQ(dt.nNumeroJour(&nNumero), 0);
    ASSERT_EQ(nNumero, nPrecedent + 1);
    ASSERT_EQ(dt.nJourJulien(), nNumero + nDecalageJulien);
    nPrecedent = nNumero;
  }
  EXPECT_EQ(Date(1582, 10, 4).nJourJulien(), 2299160);
  EXPECT_EQ(Date(1582, 10, 15).nJourJulien(), 2299161);
  EXPECT_EQ(Date(1582, 10, 9).nJourJulien(), 2299161);
  EXPECT_EQ(Date(1, 1, 1).nJourJulien(), 1721424);  // Julian calendar
  EXPECT_EQ(Date(1582, 10, 4).nJourSemaine(), 4);    // a Thursday
  EXPECT_EQ(Date(1582, 10, 15).nJourSemaine(), 5);   // a Friday
}

TEST(DateTime, SettersCutTheDayAndReportTheRange) {
  CDateTime dt = Date(2024, 1, 31);
  EXPECT_TRUE(dt.bSetMois(2));
  EXPECT_EQ(dt.nGetJour(), 29);
  EXPECT_TRUE(dt.bSetAnnee(2023));
  EXPECT_EQ(dt.nGetJour(), 28);
  EXPECT_TRUE(dt.bSetJour(31));
  EXPECT_EQ(dt.nGetJour(), 28);
  EXPECT_FALSE(dt.bSetMois(13));
  EXPECT_EQ(dt.nGetMois(), 13);
  EXPECT_FALSE(dt.bEstDateValide());
  EXPECT_FALSE(dt.bSetAnnee(10000));
  EXPECT_EQ(dt.nGetAnnee(), 10000);
  EXPECT_FALSE(dt.bSetJour(0));

  CDateTime sansMois;
  EXPECT_TRUE(sansMois.bSetJour(31));
  EXPECT_TRUE(sansMois.bSetAnnee(2023));
  EXPECT_EQ(sansMois.nGetJour(), 31);  // no month yet: nothing to cut to
  EXPECT_TRUE(sansMois.bSetMois(4));
  EXPECT_EQ(sansMois.nGetJour(), 30);

  CDateTime heure;
  ASSERT_TRUE(heure.bSetHeureComplete(10, 20, 30, 400));
  EXPECT_FALSE(heure.bSetHeure(24));
  EXPECT_FALSE(heure.bSetMinute(60));
  EXPECT_FALSE(heure.bSetSeconde(-1));
  EXPECT_FALSE(heure.bSetMilliseconde(1000));
  EXPECT_FALSE(heure.bSetHeureComplete(23, 59, 60, 0));
  EXPECT_EQ(heure.nGetTemps(), 37230400u);
  EXPECT_TRUE(heure.bSetMinute(5));
  EXPECT_TRUE(heure.bSetHeure(23));
  EXPECT_EQ(heure.nGetTemps(), ((23 * 60 + 5) * 60 + 30) * 1000u + 400);

  stDATEHEURESYSTEME st = {2024, 2, 0, 30, 25, 10, 70, 999};
  CDateTime depuisSysteme;
  EXPECT_FALSE(depuisSysteme.bSetDepuisSystemTime(st));
  EXPECT_EQ(Champs(depuisSysteme), std::make_tuple(2024, 2, 29));
  EXPECT_EQ(depuisSysteme.nGetTemps(), 10 * 60000u + 999);  // hour 25 and second 70 left out
}

TEST(DateTime, Arithmetic) {
  CDateTime dt = Date(2024, 1, 31);
  ASSERT_TRUE(dt.bAjouteMois(1));
  EXPECT_EQ(Champs(dt), std::make_tuple(2024, 2, 29));
  dt = Date(2023, 3, 31);
  ASSERT_TRUE(dt.bAjouteMois(-1));
  EXPECT_EQ(Champs(dt), std::make_tuple(2023, 2, 28));
  dt = Date(2023, 5, 15);
  ASSERT_TRUE(dt.bAjouteMois(-17));
  EXPECT_EQ(Champs(dt), std::make_tuple(2021, 12, 15));
  dt = Date(2024, 2, 29);
  ASSERT_TRUE(dt.bAjouteAnnees(1));
  EXPECT_EQ(Champs(dt), std::make_tuple(2025, 2, 28));

  dt = Date(2024, 1, 1);
  ASSERT_TRUE(dt.bAjouteMillisecondes(-1));
  EXPECT_EQ(Champs(dt), std::make_tuple(2023, 12, 31));
  EXPECT_EQ(dt.nGetTemps(), 86399999u);
  ASSERT_TRUE(dt.bAjouteMillisecondes(int64_t{86400000} * 366 + 2));
  EXPECT_EQ(Champs(dt), std::make_tuple(2025, 1, 1));
  EXPECT_EQ(dt.nGetTemps(), 1u);

  CDateTime vide;
  EXPECT_TRUE(vide.bAjouteJours(10));
  EXPECT_TRUE(vide.bEstDateVide());
  CDateTime invalide = Date(2023, 2, 30);
  EXPECT_FALSE(invalide.bAjouteJours(1));
  int64_t nEcart = 0;
  EXPECT_EQ(invalide.nEcartMillisecondes(Date(2023, 1, 1), &nEcart), kErreurDateInvalide);
  int32_t nNumero = 0;
  EXPECT_EQ(invalide.nNumeroJour(&nNumero), kErreurDateInvalide);
  EXPECT_EQ(invalide.nJourSemaine(), -1);
  EXPECT_EQ(invalide.nJourJulien(), 0);
  EXPECT_FALSE(Date(2024, 13, 1).bAjouteMois(1));
  EXPECT_FALSE(Date(0, 1, 1).bAjouteAnnees(1));
}

TEST(DateTime, ComparisonAndIsoWeeks) {
  EXPECT_EQ(Date(2024, 1, 2).nCompare(Date(2023, 12, 31, 5)), 1);
  EXPECT_EQ(Date(2024, 1, 2, 5).nCompare(Date(2024, 1, 2, 6)), -1);
  EXPECT_EQ(Date(2024, 1, 2, 5).nCompareDate(Date(2024, 1, 2, 6)), 0);
  EXPECT_EQ(Date(2024, 1, 2, 5).nCompare(Date(2024, 1, 2, 5)), 0);

  struct Cas {
    int y, m, d, nAnnee, nSemaine, nJour;
  };
  for (const Cas& c : {Cas{2021, 1, 3, 2020, 53, 7}, Cas{2024, 12, 30, 2025, 1, 1}, Cas{9999, 12, 31, 9999, 52, 5},
                       Cas{1582, 10, 10, 1582, 40, 5}}) {
    int32_t a, s, j;
    Date(c.y, c.m, c.d).SemaineISO(&a, &s, &j);
    EXPECT_EQ(std::make_tuple(a, s, j), std::make_tuple(c.nAnnee, c.nSemaine, c.nJour)) << c.y << "-" << c.m;
  }
}

TEST(DateTime, UtcAndLocalTimeUseTheProcessZone) {
  ZoneHorairePourTest zone(kZoneEuropeCentrale);
  struct Cas {
    CDateTime utc;
    CDateTime locale;
  };
  const Cas cas[] = {
      {Date(2024, 1, 15, 12 * 3600000 + 5), Date(2024, 1, 15, 13 * 3600000 + 5)},
      {Date(2024, 7, 1, 23 * 3600000), Date(2024, 7, 2, 1 * 3600000)},
      {Date(2023, 12, 31, 23 * 3600000 + 30 * 60000), Date(2024, 1, 1, 30 * 60000)},
  };
  for (const Cas& c : cas) {
    CDateTime dt = c.utc;
    ASSERT_TRUE(dt.bUTCVersLocal());
    EXPECT_EQ(dt.nCompare(c.locale), 0) << dt.nGetJour() << " " << dt.nGetTemps();
    ASSERT_TRUE(dt.bLocalVersUTC());
    EXPECT_EQ(dt.nCompare(c.utc), 0);
  }
  CDateTime fin = Date(9999, 12, 31, 23 * 3600000 + 30 * 60000);
  EXPECT_FALSE(fin.bUTCVersLocal());  // would be in year 10000
  EXPECT_EQ(fin.nGetAnnee(), 9999);
  CDateTime sansMois = Date(2024, 0, 1);
  EXPECT_FALSE(sansMois.bUTCVersLocal());
}

TEST(DateTime, ClockReadingsAreValid) {
  ZoneHorairePourTest zone(kZoneEuropeCentrale);
  CDateTime utc, locale;
  utc.InitMaintenant();
  locale.SetMaintenantLocal();
  ASSERT_TRUE(utc.bEstDateValide());
  ASSERT_TRUE(locale.bEstDateValide());
  int64_t nEcart = 0;
  ASSERT_EQ(locale.nEcartMillisecondes(utc, &nEcart), 0);
  // One or two hours ahead, give or take the time between both readings.
  EXPECT_GT(nEcart, 3600000 - 60000);
  EXPECT_LT(nEcart, 7200000 + 60000);
}

TEST(DateTime, DigitTexts) {
  CDateTime dt = Date(2023, 7, 4);
  ASSERT_TRUE(dt.bSetHeureComplete(9, 8, 7, 65));
  wchar_t sz[kLongueurChiffresDateHeure + 1];
  dt.VersChiffres(sz, 17);
  EXPECT_STREQ(sz, L"20230704090807065");
  dt.VersChiffres(sz, 6);
  EXPECT_STREQ(sz, L"202307");
  dt.VersChiffres(sz, 40);
  EXPECT_EQ(std::wstring(sz).size(), 17u);
  CDateTime garbage;
  garbage.Init(12345, 200, 7, 0, 0, 0, 0);
  garbage.m_nTemps = 0xFFFFFFFF;  // 1193 hours
  garbage.VersChiffres(sz, 17);
  EXPECT_STREQ(sz, L"99999907990247295");

  uint32_t dwDate = 0;
  EXPECT_TRUE(bDateDepuisTexteAAAAMMJJ("20240229xyz", &dwDate));
  EXPECT_EQ(dwDate, 29u | 2u << 8 | 2024u << 16);
  for (const char* psz : {"20230229", "20231301", "20230100", "00000101", "2024022", "2024-2-1", ""}) {
    EXPECT_FALSE(bDateDepuisTexteAAAAMMJJ(psz, &dwDate)) << psz;
  }
  EXPECT_FALSE(bDateDepuisTexteAAAAMMJJ(nullptr, &dwDate));

  struct Cas {
    const char* psz;
    bool bLu;
    uint32_t nTemps;
  };
  const Cas cas[] = {
      {"", true, 0},
      {"12", true, 12 * 3600000},
      {"1230", true, (12 * 60 + 30) * 60000},
      {"123045", true, ((12 * 60 + 30) * 60 + 45) * 1000},
      {"1230456", true, ((12 * 60 + 30) * 60 + 45) * 1000 + 600},
      {"12304567", true, ((12 * 60 + 30) * 60 + 45) * 1000 + 670},
      {"123045678", true, ((12 * 60 + 30) * 60 + 45) * 1000 + 678},
      {"1230456789", true, ((12 * 60 + 30) * 60 + 45) * 1000 + 678},
      {"123045Z", true, ((12 * 60 + 30) * 60 + 45) * 1000},
      {"1230456Z", true, ((12 * 60 + 30) * 60 + 45) * 1000 + 600},
      {"1", false, 0},
      {"123", false, 0},
      {"12345", false, 0},
      {"12:30", false, 0},
      {"2400", false, 0},
      {"1260", false, 0},
      {"123060", false, 0},
  };
  for (const Cas& c : cas) {
    uint32_t nTemps = 4242;
    EXPECT_EQ(bHeureDepuisTexteHHMMSS(c.psz, &nTemps), c.bLu) << c.psz;
    EXPECT_EQ(nTemps, c.bLu ? c.nTemps : 4242u) << c.psz;
  }
}

}  // namespace

#include "base/buffer/zv_buffer.h"

namespace {

TEST(DateTimeBuffer, TwoWordsAndNothingWhenShort) {
  CDateTime d;
  d.SetDateCompacte(0x07E8020Du);  // 2024-02-13
  CZVBuffer b;
  ASSERT_TRUE(d.Ecrit(b));
  EXPECT_EQ(b.nGetTaille(), 8u);
  b.PositionneDebut(0);
  CDateTime lu;
  ASSERT_TRUE(lu.Lit(b));
  EXPECT_EQ(lu.dwGetDateCompacte(), d.dwGetDateCompacte());
  CZVBuffer court(b.pGetDonnees(), 7);
  EXPECT_FALSE(lu.Lit(court));
}

}  // namespace
