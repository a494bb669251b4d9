// The SQL error module: its tables, the error collection and the errors it
// throws with position, excerpt and internal location.
#include "sql/errors/gestion_erreur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "base/resource/resource_strings.h"
#include "base/resource/resource_table.h"
#include "tests/support/message_inserts.h"

namespace {

TEST(ErreursSql, TablesHoldEveryErrorAndCondition) {
  ASSERT_EQ(gnNbErrorDef, 51);
  std::set<uint32_t> numeros;
  for (int64_t i = 0; i < gnNbErrorDef; ++i) numeros.insert(gstErrorDef[i].nErreur);
  EXPECT_EQ(numeros.size(), 51u);
  EXPECT_EQ(gstErrorDef[1].nErreur, 28000002u);
  EXPECT_EQ(gstErrorDef[1].nMessage, 2394u);
  const std::set<int32_t> avertissements = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22,
                                            23, 24, 72, 78, 79, 80, 81, 82, 83, 87};
  for (int32_t i = 0; i < kNbConditions; ++i) {
    EXPECT_EQ(ganConditions[i][0], avertissements.count(i) != 0 ? 0u : 1u) << i;
  }
  EXPECT_EQ(ganConditions[140][1], 12423u);
}

TEST(ErreursSql, LevelWordsAndNumbersWithoutEntry) {
  struct Cas {
    uint32_t nErreur;
    int64_t nNiveau;
    const wchar_t* pszDetail;
  };
  // The message text is given: only the table lookup is under test here.
  const Cas aCas[] = {
      {28000002, 3, L""},
      {84000001, 65538, L""},
      {84000002, 65537, L""},
      {112000004, 65537, L""},
      {28000003, 3, L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <28000003>##"},
      {28000032, 3, L"##(CXError)-Pas de definition d'erreur dans gstErrorDef pour l'identifiant <28000032>##"},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nErreur);
    _CXErrorModule28 e;
    e.nSetErreurTexte(&gstInfoModule, c.nErreur, L"m");
    EXPECT_EQ(static_cast<int64_t>(e.nGetNiveau()), c.nNiveau);
    EXPECT_STREQ(e.pszGetDetail(), c.pszDetail);
  }
}

TEST(ErreursSql, EveryMessageIsWellFormed) {
  std::set<uint32_t> ressources = {8842, 8843, 8844, 11728, 28140};
  for (int64_t i = 0; i < gnNbErrorDef; ++i) ressources.insert(gstErrorDef[i].nMessage);
  for (int32_t i = 0; i < kNbConditions; ++i) ressources.insert(ganConditions[i][1]);
  for (uint32_t n : ressources) {
    int32_t nLongueur = 0;
    wchar_t* psz = pszChargeChaineRessource(gstInfoModule, n, nullptr, {0, 0}, &nLongueur);
    ASSERT_NE(psz, nullptr) << n;
    EXPECT_EQ(sErreurInserts(std::wstring(psz, static_cast<size_t>(nLongueur))), "") << n;
    std::free(psz);
  }
}

TEST(ErreursSql, StrictCollectionStopsAtAWarning) {
  CSqlErreur clSouple(0);
  EXPECT_TRUE(clSouple.bAjouteErreur(3, 0, 0));
  EXPECT_FALSE(clSouple.bFatal());
  CSqlErreur clStricte(CSqlErreur::kStricte);
  EXPECT_FALSE(clStricte.bAjouteErreur(3, 0, 0));
  EXPECT_TRUE(clStricte.bFatal());
}

TEST(ErreursSql, AfterAFatalConditionTheFirstStays) {
  CSqlErreur cl(0);
  EXPECT_FALSE(cl.bAjouteErreur(1, nMotPosition(0, 4), nMotPosition(0, 7), L"FROM"));
  const std::wstring sMessage = cl.pszGetMessage();
  EXPECT_NE(sMessage.find(L"FROM"), std::wstring::npos);
  EXPECT_FALSE(cl.bAjouteErreur(14, nMotPosition(0, 9), nMotPosition(0, 9), L"$"));
  EXPECT_EQ(cl.nGetIndice(), 1);
  EXPECT_EQ(cl.pszGetMessage(), sMessage);
  EXPECT_EQ(cl.nGetPosition1(), nMotPosition(0, 4));
  cl.Reinitialise();
  EXPECT_FALSE(cl.bFatal());
}

TEST(ErreursSql, ThrownErrorCarriesPositionLineColumnAndExcerpt) {
  const std::wstring sRequete = L"SELECT a, b, c FROM table_with_a_long_name WHERE x = 1 AND y = 2 ORDER BY a";
  CSqlErreur cl(0);
  cl.bAjouteErreur(1, nMotPosition(0, 30), nMotPosition(0, 34), L"name");
  try {
    LeveErreurCollectionPosition(sRequete.c_str(), true, cl, 1, 7, kErreurRequeteSql, L"q", cl.pszGetMessage());
    FAIL();
  } catch (const _CXErrorModule28& e) {
    EXPECT_EQ(e.dwGetNumero(), kErreurRequeteSql);
    uint64_t n = 0;
    ASSERT_TRUE(e.bGetInfo(39, &n));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(n), L"0\t30\t0\t34");
    const std::wstring sMessage = e.pszGetMessage();
    EXPECT_NE(sMessage.find(L"column 31"), std::wstring::npos) << sMessage;
    EXPECT_NE(sMessage.find(L">>>>_a_lo<<<<"), std::wstring::npos) << sMessage;
    EXPECT_NE(std::wstring(e.pszGetDetail()).find(L"IEZVSQL=1.7"), std::wstring::npos);
  }
}

TEST(ErreursSql, ZeroPositionAddsNothingAndConditionThirtyFiveIsLevelTwo) {
  CSqlErreur cl(0);
  cl.bAjouteErreur(35, 0, 0);
  try {
    LeveErreurCollectionTexte(L"SELECT 1", cl, 1, 10, kErreurRequeteSql, L"", L"");
  } catch (const _CXErrorModule28& e) {
    EXPECT_FALSE(e.bGetInfo(39, nullptr));
    EXPECT_EQ(e.nGetNiveau(), 2);
  }
}

TEST(ErreursSql, Excerpt) {
  CTString s;
  EXPECT_TRUE(bExtraitPositionErreur(L"abc def ghi", 4, 6, s));
  EXPECT_STREQ(s.pszGet(), L"abc >>>>def<<<< ghi");
  EXPECT_FALSE(bExtraitPositionErreur(L"abc", 2, 5, s));
  EXPECT_FALSE(bExtraitPositionErreur(L"abc", 2, 1, s));
}

}  // namespace
