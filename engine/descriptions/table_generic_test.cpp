#include "engine/descriptions/table_generic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/error/xerror.h"
#include "engine/access/data_access.h"
#include "engine/access/linked_record.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"
#include "engine/records/record_kq.h"

namespace {

class CAccesEssai : public CDataAccess {
 public:
  const wchar_t* pszGetNom() const override { return L"CLIENT"; }
};

// A stored table in memory: each record holds one 32-bit value, which is
// also its unique key and what its full-text, spatial and semantic entries
// index. Every step is logged; one step can be made to fail, once.
class CTableEssai : public CTableGeneric {
 public:
  struct stEtat {
    std::map<int64_t, int32_t> mapDonnees;  // active records
    std::set<std::pair<int32_t, int64_t>> setCles, setTexte, setSpatial, setSemantique;
    bool operator==(const stEtat&) const = default;
  };

  static int32_t n(const CRecord& r) {
    int32_t v;
    std::memcpy(&v, r.vpGetAdresseLecture(0), 4);
    return v;
  }
  static std::pair<int32_t, int64_t> e(const CRecord& r) { return {n(r), r.m_llNumero}; }

  void Etape(const std::string& s) {
    m_tabJournal.push_back(s);
    if (s == m_sEchec) {
      m_sEchec.clear();
      if (m_bErreurAutre) throw std::runtime_error("échec");
      throw _CXErrorModule7(70908);
    }
  }

  void xEcritNouveau(CDataAccess*, CRecord& r, uint64_t, uint16_t* pnCompteur, uint32_t* pnDate) override {
    Etape("EcritNouveau");
    r.m_llNumero = ++m_llDernier;
    *pnCompteur = 7;
    *pnDate = 1000;
    m_etat.mapDonnees[r.m_llNumero] = n(r);
  }
  void xEcritModification(CDataAccess*, const CRecord&, CRecord& r, uint64_t) override {
    Etape("EcritModification");
    m_etat.mapDonnees[r.m_llNumero] = n(r);
  }
  void xEcritSuppression(CDataAccess*, CLinkedRecord*, CRecord& r, uint64_t, bool) override {
    Etape("EcritSuppression");
    m_etat.mapDonnees.erase(r.m_llNumero);
    r.vSetSupprime();
  }
  void xEcritRayure(CDataAccess*, CLinkedRecord*, CRecord& r, uint64_t, bool) override {
    Etape("EcritRayure");
    m_etat.mapDonnees.erase(r.m_llNumero);
    r.vSetRaye();
  }
  void xAjouteCles(CDataAccess*, const CRecord* pAncien, const CRecord& r, uint64_t) override {
    Etape("AjouteCles");
    if (pAncien == nullptr || n(*pAncien) != n(r)) m_etat.setCles.insert(e(r));
  }
  void xRetireCles(CDataAccess*, const CRecord& r, const CRecord* pNouveau) override {
    Etape("RetireCles");
    if (pNouveau == nullptr || n(*pNouveau) != n(r)) m_etat.setCles.erase(e(r));
  }
  void xModifieTexteIntegral(const CRecord& a, const CRecord& b) override {
    Etape("ModifieTexte");
    m_etat.setTexte.erase(e(a));
    m_etat.setTexte.insert(e(b));
  }
  void xRetireTexteIntegral(const CRecord& r) override {
    Etape("RetireTexte");
    m_etat.setTexte.erase(e(r));
  }
  void xAjouteTexteIntegral(const CRecord& r) override {
    Etape("AjouteTexte");
    m_etat.setTexte.insert(e(r));
  }
  void xModifieSpatial(const CRecord& a, const CRecord& b) override {
    Etape("ModifieSpatial");
    m_etat.setSpatial.erase(e(a));
    m_etat.setSpatial.insert(e(b));
  }
  void xAjouteSpatial(const CRecord& r) override {
    Etape("AjouteSpatial");
    m_etat.setSpatial.insert(e(r));
  }
  void xRetireSpatial(const CRecord& r) override {
    Etape("RetireSpatial");
    m_etat.setSpatial.erase(e(r));
  }
  void xModifieSemantique(const CRecord& a, const CRecord& b, stZoneSemantique*) override {
    Etape("ModifieSemantique");
    m_etat.setSemantique.erase(e(a));
    m_etat.setSemantique.insert(e(b));
  }
  void xRestaureSemantiqueModifie(const CRecord& a, const CRecord& b, stZoneSemantique*) override {
    Etape("RestaureSemantiqueModifie");
    m_etat.setSemantique.erase(e(b));
    m_etat.setSemantique.insert(e(a));
  }
  void xAjouteSemantique(const CRecord& r) override {
    Etape("AjouteSemantique");
    m_etat.setSemantique.insert(e(r));
  }
  void xRestaureSemantique(const CRecord& r, stZoneSemantique*) override {
    Etape("RestaureSemantique");
    m_etat.setSemantique.insert(e(r));
  }
  void xRetireSemantique(const CRecord& r, stZoneSemantique*) override {
    Etape("RetireSemantique");
    m_etat.setSemantique.erase(e(r));
  }
  void xVerifieUnicite(CDataAccess*, const CRecord& r, const CRecord*, uint64_t) override {
    Etape("VerifieUnicite");
    for (const auto& [llNumero, v] : m_etat.mapDonnees) {
      if (v != n(r) || llNumero == r.m_llNumero) continue;
      _CXErrorModule7 e;
      vLeveErreurDoublon(e, L"CLIENT", L"CODE", llNumero, r.m_llNumero, r.m_llNumero > 0);
      throw e;
    }
  }
  void xVerifieLiensAjout(CDataAccess*, const CRecord&, uint16_t, uint32_t) override { Etape("LiensAjout"); }
  void xVerifieLiensModification(CDataAccess*, const CRecord&, const CRecord&) override {
    Etape("LiensModification");
  }
  void xVerifieLiensSuppression(CDataAccess*, const CRecord&) override { Etape("LiensSuppression"); }
  int64_t nNbEnregistrements() override { return m_llDernier; }

  stEtat m_etat;
  std::vector<std::string> m_tabJournal;
  std::string m_sEchec;
  bool m_bErreurAutre = false;
  int64_t m_llDernier = 0;
};

using Journal = std::vector<std::string>;

class Pipelines : public ::testing::Test {
 protected:
  using Rec = std::unique_ptr<CRecordKQ>;
  static Rec Record(int32_t v, int64_t llNumero = -1) {
    Rec r = std::make_unique<CRecordKQ>(8, 0);
    std::memcpy(r->vpGetAdresseEcriture(0), &v, 4);
    r->m_llNumero = llNumero;
    return r;
  }
  // Adds a record holding v, and answers it as stored.
  Rec Ajoute(int32_t v) {
    Rec r = Record(v);
    uint16_t nCompteur = 0;
    uint32_t nDate = 0;
    m_table.xAjoute(&m_acces, *r, 0, &nCompteur, &nDate, nullptr);
    m_table.m_tabJournal.clear();
    return r;
  }
  uint32_t nEchec(const std::function<void()>& f) {
    try {
      f();
    } catch (const CXError& e) {
      return e.dwGetNumero();
    } catch (...) {
      return 1;
    }
    return 0;
  }

  CAccesEssai m_acces;
  CTableEssai m_table;
};

// Every step of an add fails once: the steps taken are undone last first,
// and data and indexes are as they were.
TEST_F(Pipelines, AFailedAddIsUndoneInReverseOrder) {
  const std::map<std::string, Journal> mapAttendu = {
      {"EcritNouveau", {"VerifieUnicite", "EcritNouveau"}},
      {"AjouteCles", {"VerifieUnicite", "EcritNouveau", "AjouteCles", "EcritSuppression"}},
      {"AjouteTexte", {"VerifieUnicite", "EcritNouveau", "AjouteCles", "AjouteTexte", "RetireCles", "EcritSuppression"}},
      {"AjouteSpatial",
       {"VerifieUnicite", "EcritNouveau", "AjouteCles", "AjouteTexte", "AjouteSpatial", "RetireTexte", "RetireCles",
        "EcritSuppression"}},
      {"AjouteSemantique",
       {"VerifieUnicite", "EcritNouveau", "AjouteCles", "AjouteTexte", "AjouteSpatial", "AjouteSemantique",
        "RetireSpatial", "RetireTexte", "RetireCles", "EcritSuppression"}},
      {"LiensAjout",
       {"VerifieUnicite", "EcritNouveau", "AjouteCles", "AjouteTexte", "AjouteSpatial", "AjouteSemantique",
        "LiensAjout", "RetireTexte", "RetireSpatial", "RetireSemantique", "RetireCles", "EcritSuppression"}},
  };
  Ajoute(5);
  const CTableEssai::stEtat avant = m_table.m_etat;
  for (const auto& [sEtape, journal] : mapAttendu) {
    SCOPED_TRACE(sEtape);
    m_table.m_tabJournal.clear();
    m_table.m_sEchec = sEtape;
    auto r = Record(9);
    uint16_t nCompteur = 0;
    uint32_t nDate = 0;
    EXPECT_NE(nEchec([&] { m_table.xAjoute(&m_acces, *r, 0, &nCompteur, &nDate, nullptr); }), 0u);
    EXPECT_EQ(m_table.m_tabJournal, journal);
    EXPECT_EQ(m_table.m_etat, avant);
    if (sEtape != "EcritNouveau") {
      // The header is the one of the place before the write.
      EXPECT_FALSE(r->vbMarque10());
      EXPECT_EQ(r->vnGetNbModif(), 7);
    }
  }
}

TEST_F(Pipelines, ALinkFailureGetsMessage630OrBecomes70908) {
  m_table.m_sEchec = "LiensAjout";
  auto r = Record(3);
  try {
    m_table.xAjoute(&m_acces, *r, 0, nullptr, nullptr, nullptr);
    FAIL();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 70908u);
    EXPECT_NE(std::wstring(e.pszGetMessage()).find(L"links"), std::wstring::npos);
  }
  m_table.m_sEchec = "LiensSuppression";
  m_table.m_bErreurAutre = true;
  auto s = Ajoute(4);
  try {
    m_table.xSupprime(&m_acces, *s, nullptr, 0, true, true);
    FAIL();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 70908u);
    uint64_t n = 0;
    EXPECT_TRUE(e.bGetInfo(6, &n));
  }
}

// A modify is undone as fully as an add, whichever step failed: the old
// values and their entries are back in every index.
TEST_F(Pipelines, AFailedModifyPutsTheOldRecordBackEverywhere) {
  const char* const aEtapes[] = {"RetireCles",    "EcritModification", "AjouteCles",        "ModifieTexte",
                                 "ModifieSpatial", "ModifieSemantique", "LiensModification"};
  auto ancien = Ajoute(5);
  Ajoute(6);
  const CTableEssai::stEtat avant = m_table.m_etat;
  for (const char* pszEtape : aEtapes) {
    SCOPED_TRACE(pszEtape);
    m_table.m_tabJournal.clear();
    m_table.m_sEchec = pszEtape;
    auto nouveau = Record(8, ancien->m_llNumero);
    EXPECT_NE(nEchec([&] { m_table.xModifie(&m_acces, *ancien, *nouveau, nullptr, nullptr, 0); }), 0u);
    EXPECT_EQ(m_table.m_etat, avant);
    EXPECT_TRUE(ancien->vbMarque10());
  }
  // The order of the undo, after a link failure.
  EXPECT_EQ(m_table.m_tabJournal,
            (Journal{"VerifieUnicite", "RetireCles", "EcritModification", "AjouteCles", "ModifieTexte",
                     "ModifieSpatial", "ModifieSemantique", "LiensModification", "RestaureSemantiqueModifie",
                     "ModifieSpatial", "ModifieTexte", "RetireCles", "EcritModification", "AjouteCles"}));
  // Without a failure the new value is everywhere.
  auto nouveau = Record(8, ancien->m_llNumero);
  m_table.xModifie(&m_acces, *ancien, *nouveau, nullptr, nullptr, 0);
  EXPECT_EQ(m_table.m_etat.mapDonnees.at(ancien->m_llNumero), 8);
  EXPECT_EQ(m_table.m_etat.setCles.count({8, ancien->m_llNumero}), 1u);
  EXPECT_EQ(m_table.m_etat.setCles.count({5, ancien->m_llNumero}), 0u);
}

TEST_F(Pipelines, AFailedDeleteKeepsTheRecordIndexed) {
  auto r = Ajoute(5);
  const CTableEssai::stEtat avant = m_table.m_etat;
  for (const char* pszEtape :
       {"RetireTexte", "RetireSpatial", "RetireSemantique", "RetireCles", "LiensSuppression", "EcritSuppression"}) {
    SCOPED_TRACE(pszEtape);
    m_table.m_sEchec = pszEtape;
    const uint16_t nCompteur = r->vnGetNbModif();
    EXPECT_NE(nEchec([&] { m_table.xSupprime(&m_acces, *r, nullptr, 0, true, true); }), 0u);
    EXPECT_EQ(m_table.m_etat, avant);
    EXPECT_TRUE(r->vbMarque10());
    EXPECT_EQ(r->vnGetNbModif(), nCompteur);
  }
  m_table.m_tabJournal.clear();
  m_table.xSupprime(&m_acces, *r, nullptr, 0, true, true);
  EXPECT_EQ(m_table.m_tabJournal, (Journal{"RetireTexte", "RetireSpatial", "RetireSemantique", "RetireCles",
                                           "LiensSuppression", "EcritSuppression"}));
  EXPECT_TRUE(m_table.m_etat.mapDonnees.empty());
  EXPECT_TRUE(m_table.m_etat.setCles.empty());
}

TEST_F(Pipelines, HeaderOfADeletedRecord) {
  struct {
    uint64_t nOptions;
    uint16_t nCompteurAttendu;
  } const aCas[] = {{0, 8}, {kOptionEnteteInchange, 7}};
  for (const auto& c : aCas) {
    auto r = Ajoute(static_cast<int32_t>(c.nOptions & 0xFF) + 1);
    r->vSetNbModif(7);
    m_table.xSupprime(&m_acces, *r, nullptr, c.nOptions, false, true);
    EXPECT_EQ(r->vnGetNbModif(), c.nCompteurAttendu);
  }
}

TEST_F(Pipelines, ADeletionWithACollectorCrossesTheRecordOut) {
  auto r = Ajoute(5);
  CLinkedRecord collecteur;
  collecteur.SetCollecte(true);
  m_table.xSupprime(&m_acces, *r, &collecteur, 0, false, true);
  EXPECT_TRUE(r->vbRaye());
  EXPECT_FALSE(r->vbSupprime());
  ASSERT_EQ(collecteur.GetRayes().size(), 1u);
  EXPECT_EQ(collecteur.GetRayes()[0].llNumero, r->m_llNumero);
  auto s = Ajoute(6);
  auto t = Record(7, s->m_llNumero);
  m_table.xModifie(&m_acces, *s, *t, nullptr, &collecteur, 0);
  ASSERT_EQ(collecteur.GetModifies().size(), 1u);
  EXPECT_EQ(CTableEssai::n(*collecteur.GetModifies()[0].pAvant), 6);
}

TEST_F(Pipelines, TheDuplicateErrorNamesTableItemAndExistingRecord) {
  auto r = Ajoute(5);
  auto s = Record(5);
  try {
    m_table.xAjoute(&m_acces, *s, 0, nullptr, nullptr, nullptr);
    FAIL();
  } catch (const CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 70907u);
    uint64_t n = 0;
    ASSERT_TRUE(e.bGetInfo(6, &n));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(n), L"CLIENT");
    ASSERT_TRUE(e.bGetInfo(7, &n));
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(n), L"CODE");
    ASSERT_TRUE(e.bGetInfo(12, &n));
    EXPECT_EQ(static_cast<int64_t>(n), r->m_llNumero);
  }
  auto t = Ajoute(6);
  auto u = Record(5, t->m_llNumero);
  EXPECT_EQ(nEchec([&] { m_table.xModifie(&m_acces, *t, *u, nullptr, nullptr, 0); }), 70914u);
}

// Keys 10, 20, …, 90 held by records 1 to 9; each range is entered from
// its bound and the record there offered to the filter test.
class CTableCles : public CTableGeneric {
 public:
  void nLitParCle(int64_t* pll, CDataAccess*, const CItem&, stPositionCleArbre*, int32_t nDirection,
                  uint64_t) override {
    *pll = nDirection == 0 ? 1 : 9;
  }
  bool bChercheCleBorne(int64_t* pll, CDataAccess*, const CItem&, stPositionCleArbre*, const uint8_t* p, uint32_t,
                        bool bHaut, bool bInclus, uint64_t) override {
    const int32_t v = p[0];
    for (int32_t n = bHaut ? 9 : 1; n >= 1 && n <= 9; n += bHaut ? -1 : 1) {
      const int32_t k = 10 * n;
      if (bHaut ? (k < v || (bInclus && k == v)) : (k > v || (bInclus && k == v))) {
        *pll = n;
        return true;
      }
    }
    return false;
  }
};

class CFiltreEssai : public IParcoursFiltre {
 public:
  std::vector<stPlageFiltre> tabPlages;
  std::vector<int64_t> tabOfferts;
  size_t i = 0;
  bool bPlageSuivante(stPlageFiltre& st) override {
    if (i == tabPlages.size()) return false;
    st = tabPlages[i++];
    return true;
  }
  bool bAccepte(int64_t n) override {
    tabOfferts.push_back(n);
    return n % 2 == 0;
  }
};

stPlageFiltre Plage(int bas, bool bBasInclus, int haut, bool bHautInclus) {
  stPlageFiltre st;
  st.bBasse = bas >= 0;
  st.bHaute = haut >= 0;
  if (st.bBasse) st.tabBasse = {static_cast<uint8_t>(bas)};
  if (st.bHaute) st.tabHaute = {static_cast<uint8_t>(haut)};
  st.bBasseIncluse = bBasInclus;
  st.bHauteIncluse = bHautInclus;
  return st;
}

TEST(FiltreParcours, EachRangeIsEnteredFromItsBoundUntilARecordPasses) {
  CTableCles t;
  CItem* p = pNouvelleRubrique(L"K", 5, 4);
  const struct {
    int32_t nDirection;
    std::vector<stPlageFiltre> tabPlages;
    std::vector<int64_t> tabOfferts;
    int64_t llTrouve;  // -1: none
    int32_t nDirectionApres;
  } aCas[] = {
      {0, {Plage(30, false, 50, true), Plage(60, true, 90, true)}, {4}, 4, 2},
      {2, {Plage(30, true, 50, true), Plage(60, true, 90, true)}, {3, 6}, 6, 2},
      {1, {Plage(10, true, 50, false), Plage(-1, true, -1, true)}, {4}, 4, 3},
      {3, {Plage(10, true, 50, true), Plage(-1, true, 35, true)}, {5, 3}, -1, 3},
      {0, {Plage(-1, true, 20, true)}, {1}, -1, 2},
      {4, {Plage(10, true, 20, true)}, {}, -1, 4},
  };
  for (const auto& c : aCas) {
    CFiltreEssai f;
    f.tabPlages = c.tabPlages;
    int64_t ll = -1;
    int32_t nDirection = c.nDirection;
    const bool b = t.bLitSuivantFiltre(&ll, nullptr, *p, nullptr, nDirection, 0, f);
    EXPECT_EQ(b, c.llTrouve != -1);
    if (b) {
      EXPECT_EQ(ll, c.llTrouve);
    }
    EXPECT_EQ(f.tabOfferts, c.tabOfferts);
    EXPECT_EQ(nDirection, c.nDirectionApres);
  }
  p->nRelease();
}

TEST(TextesAnsi, EveryElementIsPaddedWithSpacesAndEndsWithZero) {
  CTableDesc d;
  CItem* p = pNouvelleRubrique(L"CODE", 1, 6, 0, 2);
  d.vAjouteRubriqueCumul(p);
  p->nRelease();
  d.vCalculePositions();
  CRecordKQ r(12, 0);
  std::memcpy(r.vpGetAdresseEcriture(0), "ab\0xyz", 6);
  std::memcpy(r.vpGetAdresseEcriture(6), "abcdef", 6);
  vCompleteTextesAnsi(d, r);
  EXPECT_EQ(std::memcmp(r.vpGetAdresseLecture(0), "ab   \0", 6), 0);
  EXPECT_EQ(std::memcmp(r.vpGetAdresseLecture(6), "abcde\0", 6), 0);
}

TEST_F(Pipelines, RecordNumberNavigation) {
  EXPECT_EQ(m_table.vPositionneNumero(0, true, 1), -1);
  Ajoute(1);
  Ajoute(2);
  EXPECT_EQ(m_table.vPositionneNumero(0, true, 0), 1);
  EXPECT_EQ(m_table.vPositionneNumero(0, true, 1), 2);
  EXPECT_EQ(m_table.vPositionneNumero(1, true, 2), 2);
  EXPECT_EQ(m_table.vPositionneNumero(2, true, 2), -1);
  EXPECT_EQ(m_table.vPositionneNumero(1, true, 3), -1);
}

}  // namespace
