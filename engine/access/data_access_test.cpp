#include "engine/access/data_access.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/error/error_thrown_test.h"
#include "base/value/value_test_vm.h"
#include "engine/access/data_access_parameters.h"
#include "engine/access/test_data_access.h"
#include "engine/items/item_data.h"
#include "engine/items/item_management.h"
#include "engine/records/memo_value.h"
#include "engine/items/item_test_support.h"

namespace {

// The description of the tests: a text, a key, a memo, a composite key.
CTableDesc* pDescriptionClient() {
  CItem* pNom = pNouvelleRubrique(L"Nom", 2, 21);
  CItem* pPrenom = pNouvelleRubrique(L"Prénom", 2, 21);
  CItem* pCode = pNouvelleRubrique(L"Code", 5, 4);
  pCode->wOptions = CItem::kOptionCleDoublons | CItem::kOptionCroissant;
  CItem* pNote = pNouvelleRubrique(L"Note", 15, 8);
  CItem* pLieu = pNouvelleRubrique(L"Lieu", 2, 11);
  pLieu->wOptions = CItem::kOptionIndex2064;
  return pDescriptionEssai({pNom, pPrenom, pCode, pNote, pLieu});
}

struct stClient {
  stClient() : pclDesc(pDescriptionClient()), pclAcces(new CAccesTableEssai(L"CLIENT", pclDesc)) {}
  ~stClient() {
    if (pclAcces != nullptr) pclAcces->nRelease();
    pclDesc->nRelease();
  }
  CTableDesc* pclDesc;
  CAccesTableEssai* pclAcces;
};

TEST(DataAccess, InitialStateAndItemArrays) {
  stClient c;
  CDataAccess& a = *c.pclAcces;
  EXPECT_TRUE(a.bEnDehors());
  EXPECT_FALSE(a.bTrouve());
  EXPECT_EQ(a.nGetSensCle(), kSensCroissant);
  EXPECT_EQ(a.dwGetEtatAcces() & (kEtatAcces1000 | kEtatAcces0010), kEtatAcces1000 | kEtatAcces0010);
  EXPECT_EQ(a.nGetNbItems(), 5u);
  ASSERT_EQ(a.nGetNbItemsMemo(), 1u);
  EXPECT_STREQ(a.pGetItemDataMemo(0)->vpszGetNom(), L"Note");
  EXPECT_EQ(a.pGetItemDataMemo(0)->nGetIndiceMemo(), 0u);
  EXPECT_TRUE(a.pGetItemDataMemo(0)->bClasseMemo());
  ASSERT_EQ(a.nGetNbItemsCle(), 1u);
  EXPECT_STREQ(a.pGetItemDataCle(0)->vpszGetNom(), L"Code");
  ASSERT_EQ(a.nGetNbItemsSpatiaux(), 1u);
  EXPECT_STREQ(a.pGetItemDataSpatial(0)->vpszGetNom(), L"Lieu");
  // Closing twice: the second time does nothing.
  a.vLibereRessources();
  EXPECT_EQ(a.nGetNbItems(), 0u);
  a.vLibereRessources();
  EXPECT_EQ(a.nGetNbItems(), 0u);

  // A fresh access without a description: no items at all.
  auto* pclVide = new CDataAccess(L"VIDE", nullptr, nullptr, 4);
  EXPECT_TRUE(pclVide->bEnDehors());
  EXPECT_EQ(pclVide->nGetNbItems(), 0u);
  EXPECT_NE(pclVide->dwGetEtatAcces() & kEtatAcces40000, 0u);
  pclVide->nAddRef();
  pclVide->nRelease();  // no manager: the access drops its own life
}

// A manager that counts the accesses handed back to it.
class CRemiseEssai final : public IRemiseDataAccess {
 public:
  void vLibereDataAccess(CDataAccess* pclAcces) override {
    ++nRemises;
    pclAcces->nReleaseVie();
  }
  int nRemises = 0;
};

TEST(DataAccess, LastReleaseHandsTheAccessToItsManagerOnce) {
  CRemiseEssai clManager;
  bool bDetruit = false;
  auto* pcl = new CAccesEssai(L"CLIENT", &bDetruit);  // one use and one life held
  pcl->SetRemise(&clManager);
  pcl->nAddRef();
  EXPECT_EQ(pcl->nRelease(), 1);
  EXPECT_EQ(clManager.nRemises, 0);
  IDataAccessForTable* piTable = pcl->piGetPourTable();
  EXPECT_EQ(piTable->nRelease(), 0);  // the view releases the same count
  EXPECT_EQ(clManager.nRemises, 1);
  EXPECT_TRUE(bDetruit);
}

// Nested locks on a thread-safe access hold the mutex once, released at
// the outermost unlock; another thread waits until then.
TEST(DataAccess, NestedLockOfAThreadSafeAccess) {
  stClient c;
  CDataAccess& a = *c.pclAcces;
  // Not thread-safe: nothing happens, not even the depth.
  a.nVerrouille();
  EXPECT_EQ(a.nGetProfondeurVerrou(), 0);
  a.nDeverrouille();

  a.SetThreadSafe();
  a.nVerrouille();
  a.nVerrouille();
  EXPECT_EQ(a.nGetProfondeurVerrou(), 2);
  std::atomic<bool> bEntre{false};
  std::thread t([&] {
    a.nVerrouille();
    bEntre = true;
    a.nDeverrouille();
  });
  a.nDeverrouille();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(bEntre.load());  // the inner unlock keeps the mutex
  a.nDeverrouille();
  t.join();
  EXPECT_TRUE(bEntre.load());
  EXPECT_EQ(a.nGetProfondeurVerrou(), 0);
}

class ItemsAcces : public ValeursVM {};

TEST_F(ItemsAcces, LookupByNameFoldsCaseAndAccents) {
  stClient c;
  CDataAccess& a = *c.pclAcces;
  ASSERT_NE(a.pGetItemDataParNom(L"PRENOM"), nullptr);
  EXPECT_STREQ(a.pGetItemDataParNom(L"prénom")->vpszGetNom(), L"Prénom");
  EXPECT_EQ(a.pGetItemDataParNom(L"Prenoms"), nullptr);
  EXPECT_EQ(a.pGetItemDataParNom(kNomParcoursSequentiel), nullptr);
  // By number when no item has that name; an empty name is the last found.
  EXPECT_EQ(nErreurLevee([&] { a.pGetItemData(L""); }), 71020u);
  EXPECT_STREQ(a.pGetItemData(L"3")->vpszGetNom(), L"Code");
  EXPECT_STREQ(a.pGetItemData(L"")->vpszGetNom(), L"Code");
  for (const wchar_t* psz : {L"0", L"-1", L"6", L"Inconnu"}) {
    EXPECT_EQ(nErreurLevee([&] { a.pGetItemData(psz); }), 71036u);
  }
  EXPECT_EQ(nErreurLevee([&] { a.pVerifieCleRecherche(L"Nom"); }), 71027u);
  EXPECT_STREQ(a.pVerifieCleRecherche(L"code")->vpszGetNom(), L"Code");
  EXPECT_EQ(nErreurLevee([&] { a.pGetItemDataParIndiceVerifie(5); }), 71037u);
  EXPECT_STREQ(a.pGetItemDataQualifie(L"client", L"nom")->vpszGetNom(), L"Nom");
  EXPECT_EQ(a.pGetItemDataQualifie(L"FACTURE", L"nom"), nullptr);
}

TEST_F(ItemsAcces, DefaultKeyAndBrowsingKey) {
  struct stCas {
    std::vector<int32_t> types;  // 0 marks a key
    const wchar_t* pszDefaut;
  };
  const stCas cas[] = {
      {{2, 15, 0}, L"R3"},   // the first key
      {{15, 2, 2}, L"R2"},   // else the first item that is no memo
      {{15, 18}, L"R1"},     // else item 0
  };
  for (const auto& cs : cas) {
    std::vector<CItem*> rubriques;
    for (size_t i = 0; i < cs.types.size(); ++i) {
      const std::wstring sNom = L"R" + std::to_wstring(i + 1);
      CItem* p = pNouvelleRubrique(sNom.c_str(), cs.types[i] == 0 ? 5 : cs.types[i], 8);
      if (cs.types[i] == 0) p->wOptions = CItem::kOptionCleDoublons;
      rubriques.push_back(p);
    }
    CTableDesc* pclDesc = rubriques.size() == 3 ? pDescriptionEssai({rubriques[0], rubriques[1], rubriques[2]})
                                                : pDescriptionEssai({rubriques[0], rubriques[1]});
    auto* a = new CAccesTableEssai(L"T", pclDesc);
    EXPECT_STREQ(a->pszGetNomCleDefaut(), cs.pszDefaut);
    EXPECT_STREQ(a->pszGetCleParcours(), cs.pszDefaut);
    a->vSetCleParcours(L"r1", kSensDecroissant);
    EXPECT_STREQ(a->pszGetCleParcours(), L"r1");
    EXPECT_EQ(a->nGetSensCle(), kSensDecroissant);
    // An unknown name falls back to the default key, ascending.
    a->vSetCleParcours(L"inconnue", kSensDecroissant);
    EXPECT_STREQ(a->pszGetCleParcours(), cs.pszDefaut);
    EXPECT_EQ(a->nGetSensCle(), kSensCroissant);
    a->nRelease();
    pclDesc->nRelease();
  }
}

// A plan writer that prints its nodes as text.
class CPlanTexte final : public IEcrivainPlan {
 public:
  void* vpAjouteNoeud(void* pNoeud, const wchar_t* pszNom) override {
    s += (pNoeud == nullptr ? L"" : L" / ") + std::wstring(pszNom);
    return this;
  }
  void vSetAttribut(void*, const wchar_t* pszNom, const wchar_t* pszValeur) override {
    s += L" " + std::wstring(pszNom) + L"=" + pszValeur;
  }
  std::wstring s;
};

TEST_F(ItemsAcces, PlanDescription) {
  stClient c;
  CDataAccess& a = *c.pclAcces;
  CPlanTexte clPlan;
  a.vDecritPlan(clPlan);
  EXPECT_EQ(clPlan.s, L"plan type=table name=CLIENT / index-scan key=Code");
  a.vSetCleParcours(L"Nom", kSensCroissant);
  CPlanTexte clPlanNom;
  a.vDecritPlan(clPlanNom);
  EXPECT_EQ(clPlanNom.s, L"plan type=table name=CLIENT / index-scan key=Nom");
  a.vSetParcoursSequentiel();
  CPlanTexte clPlanSequentiel;
  a.vDecritPlan(clPlanSequentiel);
  EXPECT_EQ(clPlanSequentiel.s, L"plan type=table name=CLIENT / sequential-scan");
  // Next and previous swap on a descending key; first and last restart.
  a.vSetCleParcours(L"Code", kSensDecroissant);
  EXPECT_TRUE(a.nChoisitChemin(0, 0));
  EXPECT_FALSE(a.nChoisitChemin(2, 0));
}

TEST_F(ItemsAcces, RecordAsTextAndValuesByIndex) {
  stClient c;
  CDataAccess& a = *c.pclAcces;
  a.vSetValeurItemTexte(1, L"Dupont", nullptr);
  a.vSetValeurItemTexte(2, L"Jean", nullptr);
  a.vSetValeurItemTexte(3, L"42", nullptr);
  a.vSetValeurItemTexte(4, L"texte", nullptr);
  CAny clTexte;
  a.nEnregistrementVersChaine(clTexte, L"|", nullptr, 1);
  const wchar_t* psz = nullptr;
  clTexte.nGetChaineWConvertie(&psz, nullptr);
  EXPECT_STREQ(psz, L"Dupont|Jean|42|texte|");
  EXPECT_EQ(nErreurLevee([&] { a.vSetValeurItemTexte(6, L"x", nullptr); }), 71037u);
}

// A security policy recording what it is told.
class CPolitiqueEssai final : public IPolitiqueSecurite {
 public:
  bool vbActive() override { return bActive; }
  void vRapporte(const CXError& e) override { rapports.push_back(e.dwGetNumero()); }
  bool bActive = true;
  std::vector<uint32_t> rapports;
};

TEST_F(ItemsAcces, OpenReportsComeBeforeTheOpen) {
  stClient c;
  CAccesTableEssai& a = *c.pclAcces;
  // No policy: straight to the kind's open.
  a.nOuvreSimple(2, 0);
  EXPECT_EQ(a.ouvertures, std::vector<int32_t>{2});
  CPolitiqueEssai clPolitique;
  a.SetPolitiqueSecurite(&clPolitique);
  c.pclDesc->m_nCryptageFic = c.pclDesc->m_nCryptageNdx = c.pclDesc->m_nCryptageMmo = 0;
  stMOTDEPASSE st{L"secret", true};
  a.nOuvreAvecMotDePasse(1, 0, st);
  // Unprotected files, then no password kept in the parameters.
  EXPECT_EQ(clPolitique.rapports, (std::vector<uint32_t>{73718, 73726}));
  EXPECT_EQ(a.ouvertures, (std::vector<int32_t>{2, 1}));
  // A disabled policy is told nothing.
  clPolitique.bActive = false;
  clPolitique.rapports.clear();
  a.nOuvreAvecMotDePasse(1, 0, st);
  EXPECT_TRUE(clPolitique.rapports.empty());
}

TEST_F(ItemsAcces, ParametersFromTheDefaults) {
  CDataAccessParameters clDefaut(nullptr, L"*", nullptr, nullptr);
  clDefaut.nSetGestion(L"*", 15, 2, false);
  clDefaut.vSetMotDePasse(L"pw", true, 0, false);
  auto* pcl = new CDataAccessParameters(nullptr, L"CLIENT", L"CLX", &clDefaut);
  pcl->nAddRef();
  EXPECT_STREQ(pcl->pszGetNomCourt(), L"CL");
  EXPECT_EQ(pcl->nGetGestion(L"*", 15), 2u);
  EXPECT_EQ(pcl->nGetGestion(L"*", 5), 1002u);
  CXYString<wchar_t> sClair;
  EXPECT_TRUE(pcl->bGetMotDePasse(sClair));
  EXPECT_STREQ(sClair.pszGet(), L"pw");
  // An item's settings start from the file's; "*" then changes them all.
  EXPECT_EQ(pcl->nSetGestion(L"Nom", 5, 1001, false), 1002u);
  EXPECT_EQ(pcl->nGetGestion(L"NOM", 5), 1001u);
  EXPECT_EQ(pcl->nSetGestion(L"*", 5, 1000, false), 1002u);
  EXPECT_EQ(pcl->nGetGestion(L"Nom", 5), 1000u);
  EXPECT_EQ(pcl->nGetGestion(L"Autre", 5), 1000u);
  EXPECT_EQ(pcl->nSetGestion(L"*", 4, 0, false), 1u);
  EXPECT_EQ(pcl->nGetGestion(L"*", 2), 0u);
  // The same password twice is one change; an empty one clears it.
  const uint32_t n = pcl->nGetNbModifications();
  pcl->vSetMotDePasse(L"neuf", true, 0, true);
  pcl->vSetMotDePasse(L"neuf", true, 0, true);
  EXPECT_EQ(pcl->nGetNbModifications(), n + 1);
  pcl->vSetMotDePasse(L"", true, 0, true);
  EXPECT_FALSE(pcl->bMotDePasseDonne());
  pcl->vSetRepertoire(L"/data/tables/ ", false);
  EXPECT_EQ(pcl->sGetRepertoire(), L"\\data\\tables");
  pcl->vSetRepertoire(L"/", false);
  EXPECT_EQ(pcl->sGetRepertoire(), L"/");
  // Field value objects of an access share the settings of their name.
  stClient c;
  auto* a = new CAccesTableEssai(L"CLIENT", c.pclDesc, pcl);
  a->pGetItemDataParNom(L"Nom")->nSetGestionEspace(1);
  EXPECT_EQ(pcl->nGetGestion(L"Nom", 15), 1u);
  a->nRelease();
  pcl->vnRelease();
}

}  // namespace

namespace {

// A result row of 32 bytes.
class CLigneEssai final : public ILigneRoutee {
 public:
  uint8_t* vpGetChamp(uint32_t nPosition, uint32_t nTaille) override {
    return nPosition + nTaille <= sizeof ab ? ab + nPosition : nullptr;
  }
  uint8_t ab[32] = {};
};

int64_t llLu(const CLigneEssai& l, uint32_t n) {
  int64_t ll;
  std::memcpy(&ll, l.ab + n, sizeof ll);
  return ll;
}

TEST(RoutageAcces, RecordNumbersInResultRows) {
  stClient c;
  CAccesTableEssai& a = *c.pclAcces;
  CLigneEssai l;
  a.vRouteNumEnr(l);  // no routing yet: nothing written
  EXPECT_EQ(llLu(l, 0), 0);
  a.vCreeRoutage();
  EXPECT_EQ(a.nGetTailleRoutage(), 8u);
  a.vSetPositionRoutage(16);
  a.Enregistrement().m_llNumero = 42;
  a.vRouteNumEnr(l);
  EXPECT_EQ(llLu(l, 16), 42);
  a.vRouteNumEnrVide(l);
  EXPECT_EQ(llLu(l, 16), -1);
  const int64_t ll = 7;
  std::memcpy(l.ab + 16, &ll, sizeof ll);
  a.vPositionneDepuisRoutage(l);
  EXPECT_EQ(a.Enregistrement().vllGetNumeroEnregistrement(), 7);
  EXPECT_FALSE(a.bEnDehors());
  // Save and restore: the routing and the out / found states come back;
  // restoring with nothing saved removes the routing.
  a.vSauveEnregistrements();
  a.vSetEnDehors(true);
  a.vSetPositionRoutage(0);
  a.vRestaureEnregistrements();
  EXPECT_FALSE(a.bEnDehors());
  EXPECT_EQ(a.nGetPositionRoutage(), 16u);
  a.vRestaureEnregistrements();
  EXPECT_EQ(a.nGetTailleRoutage(), 0u);
}

TEST(RoutageAcces, IdentityValueOfARecord) {
  CRecordKQ clNumerote(16, 0);
  clNumerote.m_llNumero = 5;
  EXPECT_EQ(CDataAccessRoutingTable::nEmpreinte(clNumerote), 5u);
  // Without a number: the words of its bytes shifted by their rank, then
  // its last bytes; 9 bytes give exactly one word.
  CRecordKQ clNeuf(9, 0);
  clNeuf.m_llNumero = 0;
  uint8_t* p = clNeuf.vpGetAdresseEcriture(0);
  p[0] = 3;
  EXPECT_EQ(CDataAccessRoutingTable::nEmpreinte(clNeuf), 3u);
  p[8] = 1;  // byte offset 8: added as it is
  EXPECT_EQ(CDataAccessRoutingTable::nEmpreinte(clNeuf), 4u);
}

}  // namespace

namespace {

TEST(DataAccess, ReplacingTheDescription) {
  stClient c;
  CAccesTableEssai& a = *c.pclAcces;
  CItemData* pclAvant = a.pGetItemDataParNom(L"Nom");
  // An equal description: the same objects, bound to the new items.
  CTableDesc* pclEgale = pDescriptionClient();
  a.vSetTableDesc(pclEgale, true);
  EXPECT_EQ(a.pGetItemDataParNom(L"Nom"), pclAvant);
  EXPECT_EQ(pclAvant->pGetItem(), pclEgale->pGetRubrique(0));
  // A different one: refused in strict mode, else every object rebuilt.
  CTableDesc* pclAutre = pDescriptionEssai({pNouvelleRubrique(L"Nom", 2, 31)});
  EXPECT_EQ(nErreurLevee([&] { a.vSetTableDesc(pclAutre, true); }), 72131u);
  EXPECT_EQ(a.pGetTableDesc(), pclEgale);
  a.vSetTableDesc(pclAutre, false);
  EXPECT_EQ(a.nGetNbItems(), 1u);
  EXPECT_EQ(a.pGetItemDataParNom(L"Nom")->pGetItem()->nTaille, 31u);
  pclEgale->nRelease();
  pclAutre->nRelease();
}

}  // namespace

namespace {

TEST_F(ItemsAcces, CopyOfTheValuesOfARecord) {
  stClient c;
  CAccesTableEssai& a = *c.pclAcces;
  CAny clTexte;
  clTexte.ChangeType(16);
  clTexte.Noyau().vSetChaineW(L"Dupont");
  a.pGetItemDataParNom(L"Nom")->vEcritValeurCourante(clTexte, -1, 0);
  clTexte.Noyau().vSetChaineW(L"memo");
  a.pGetItemDataParNom(L"Note")->vEcritValeurCourante(clTexte, -1, 0);
  CRecordKQ clCopie(c.pclDesc->nGetTailleEnregistrement(), 0);
  a.nCopieValeursEnregistrement(a.Enregistrement(), clCopie);
  CAny clLu;
  a.pGetItemDataParNom(L"Nom")->vLitValeur(clLu, &clCopie, -1, 0);
  const wchar_t* psz = nullptr;
  clLu.nGetChaineWConvertie(&psz, nullptr);
  EXPECT_STREQ(psz, L"Dupont");
  const CMemo* pclMemo = clCopie.pGetValeurRubrique(nullptr, nullptr, 0, false);
  ASSERT_NE(pclMemo, nullptr);
  EXPECT_EQ(pclMemo->vnGetTaille(), 4u);
}

}  // namespace
