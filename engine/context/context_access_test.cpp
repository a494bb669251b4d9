// The context's ways from names to data accesses, items and kinds of
// names, and the common steps of the operations on one table.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "engine/base/errors/engine_error.h"
#include "engine/context/table_operation.h"
#include "engine/access/test_data_access.h"
#include "engine/manager/kq_manager.h"
#include "vm/engine_host.h"

namespace {

uint32_t nMessage(uint32_t nErreur) { return nErreur - 69900; }

class AccesParNom : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcl = m_clManager.pCreeContexte();
    m_pclClient = new CAccesEssai(L"CLIENT");
    m_pclClient->rubriques = {L"NOM"};
    tm().AjouteDataAccess(m_pclClient);
    tm().SetOuvreur([this](const wchar_t* psz, int32_t) -> CDataAccess* {
      ++m_nOuvertures;
      if (wcscasecmp(psz, L"COMMANDE") != 0) return nullptr;
      auto* pcl = new CAccesEssai(psz);
      pcl->llNumero = 3;
      return pcl;
    });
  }
  void TearDown() override { m_pcl->nRelease(); }
  CTableManager& tm() { return m_pcl->clGetTableManager(); }
  uint32_t nMessageErreur() const { return m_pcl->clGetErreur().dwGetMessageRessource(0); }

  CKQManager m_clManager;
  CContext* m_pcl = nullptr;
  CAccesEssai* m_pclClient = nullptr;
  int m_nOuvertures = 0;
};

TEST_F(AccesParNom, LookupAndCurrentAccess) {
  EXPECT_TRUE(m_pcl->bOperation(L"", [&] {
    EXPECT_EQ(m_pcl->pGetDataAccess(L"COMMANDE", true), nullptr);
    EXPECT_EQ(m_pcl->pGetDataAccess(L"client", true), m_pclClient);
  }));
  EXPECT_EQ(m_nOuvertures, 0);
  EXPECT_FALSE(m_pcl->bOperation(L"", [&] { m_pcl->pGetDataAccess(L"", true); }));
  EXPECT_EQ(nMessageErreur(), nMessage(72117));
  // A pending error of the access is raised once it is found.
  m_pclClient->nErreurEnAttente = 70001;
  EXPECT_FALSE(m_pcl->bOperation(L"", [&] { m_pcl->pGetDataAccess(L"CLIENT", true); }));
  EXPECT_EQ(nMessageErreur(), nMessage(70001));
}

TEST_F(AccesParNom, OpeningForReadingIsLenientForWritingStrict) {
  m_pclClient->bFichiersAOuvrir = true;
  m_pclClient->bEchecMode2 = true;
  EXPECT_TRUE(m_pcl->bOperation(L"", [&] {
    EXPECT_EQ(m_pcl->pOuvreDataAccess(L"CLIENT", 0, 1, nullptr, 0, 0, true), m_pclClient);
  }));
  EXPECT_EQ(m_pclClient->nModePrepare, 0);
  EXPECT_EQ(m_pclClient->ouvertures, (std::vector<int32_t>{2, 0}));
  m_pclClient->ouvertures.clear();
  EXPECT_FALSE(m_pcl->bOperation(L"", [&] { m_pcl->pOuvreDataAccess(L"CLIENT", 1, 1, nullptr, 0, 0, true); }));
  EXPECT_EQ(m_pclClient->nModePrepare, 2);
  EXPECT_EQ(m_pclClient->ouvertures, (std::vector<int32_t>{2}));
  // A name not open is opened and entered; one nobody knows is 72123.
  std::wstring sNomReel;
  EXPECT_TRUE(m_pcl->bOperation(L"", [&] { m_pcl->pOuvreDataAccess(L"commande", 2, 1, &sNomReel, 0, 0, true); }));
  EXPECT_EQ(sNomReel, L"commande");
  EXPECT_NE(tm().pChercheDataAccess(L"COMMANDE"), nullptr);
  EXPECT_FALSE(m_pcl->bOperation(L"", [&] { m_pcl->pOuvreDataAccess(L"FANTOME", 0, 1, nullptr, 0, 0, true); }));
  EXPECT_EQ(nMessageErreur(), nMessage(72123));
}

TEST_F(AccesParNom, ItemsByName) {
  IZVInterface* pcl = nullptr;
  EXPECT_EQ(m_pcl->vnGetRubrique(L"CLIENT", L"NOM", pcl), 0);
  ASSERT_NE(pcl, nullptr);
  pcl->vnRelease();
  // Unknown item or file: 1 and no error recorded.
  EXPECT_EQ(m_pcl->vnGetRubrique(L"CLIENT", L"AGE", pcl), 1);
  EXPECT_FALSE(m_pcl->clGetErreur().bEstErreur());
  EXPECT_EQ(m_pcl->vnGetRubrique(L"FANTOME", L"NOM", pcl), 1);
  EXPECT_FALSE(m_pcl->clGetErreur().bEstErreur());
  // Another failure: 2 with the error.
  m_pclClient->nErreurEnAttente = 70001;
  EXPECT_EQ(m_pcl->vnGetRubrique(L"CLIENT", L"NOM", pcl), 2);
  EXPECT_EQ(nMessageErreur(), nMessage(70001));
  EXPECT_EQ(pcl, nullptr);
  // The frame's form records the unknown item; the form without error
  // leaves the context's error alone.
  EXPECT_EQ(m_pcl->vpGetRubrique(L"CLIENT", L"AGE"), nullptr);
  EXPECT_EQ(nMessageErreur(), nMessage(71036));
  m_pclClient->nErreurEnAttente = 70001;
  EXPECT_EQ(m_pcl->vpGetRubriqueSansErreur(L"CLIENT", L"NOM"), nullptr);
  EXPECT_EQ(nMessageErreur(), nMessage(71036));
  pcl = m_pcl->vpGetRubriqueSansErreur(L"CLIENT", L"NOM");
  ASSERT_NE(pcl, nullptr);
  pcl->vnRelease();
  EXPECT_EQ(m_pclClient->nRubriquesVivantes, 0);
  EXPECT_TRUE(m_pcl->vbRubriqueExiste(L"client", L"NOM"));
  EXPECT_FALSE(m_pcl->vbRubriqueExiste(L"COMMANDE", L"NOM"));
}

TEST_F(AccesParNom, AttachingAnItem) {
  EXPECT_TRUE(m_pcl->vbAttacheRubrique(L"COMMANDE", nullptr));
  auto* pclAutre = new CAccesEssai(L"AUTRE");
  pclAutre->rubriques = {L"NOM"};
  tm().AjouteDataAccess(pclAutre);
  IZVInterface* pclDAutre = m_pcl->vpGetRubriqueSansErreur(L"AUTRE", L"NOM");
  EXPECT_FALSE(m_pcl->vbAttacheRubrique(L"CLIENT", pclDAutre));
  EXPECT_EQ(pclAutre->nRubriquesVivantes, 0);
  IZVInterface* pclDuClient = m_pcl->vpGetRubriqueSansErreur(L"CLIENT", L"NOM");
  EXPECT_TRUE(m_pcl->vbAttacheRubrique(L"CLIENT", pclDuClient));
  EXPECT_EQ(m_pclClient->pclAttachee, pclDuClient);
  EXPECT_TRUE(m_pcl->vbAttacheRubrique(L"CLIENT", nullptr));
  EXPECT_EQ(m_pclClient->nRubriquesVivantes, 0);
}

TEST_F(AccesParNom, KindsOfNames) {
  auto* pclVue = new CAccesEssai(L"VUE");
  pclVue->bSpecial1 = true;
  tm().AjouteDataAccess(pclVue);
  CLink* pclLien = new CLink(L"Client_Commande", L"COMMANDE", L"IDCLIENT", false);
  tm().AjouteLien(pclLien);
  pclLien->nRelease();
  const struct {
    const wchar_t* pszNom;
    int32_t nType;
  } kCas[] = {{L"CLIENT.NOM", 1}, {L"CLIENT.AGE", -1}, {L"FANTOME.NOM", -1}, {L"Client", 0},
              {L"VUE", 8},        {L"client_commande", 2}, {L"FANTOME", -1}, {L"", -1}};
  for (const auto& c : kCas) EXPECT_EQ(m_pcl->vnGetTypeNom(c.pszNom), c.nType) << c.pszNom;
  EXPECT_EQ(m_pcl->vnGetTypeTable(L"CLIENT"), 0);
}

TEST_F(AccesParNom, ClosingEverythingAndTheLastRelease) {
  bool bDetruit = false;
  tm().AjouteDataAccess(new CAccesEssai(L"TEMP", &bDetruit));
  EXPECT_TRUE(m_pcl->vbOublieDescription(L"temp"));
  EXPECT_TRUE(bDetruit);
  bDetruit = false;
  tm().AjouteDataAccess(new CAccesEssai(L"TEMP", &bDetruit));
  EXPECT_TRUE(m_pcl->vbFermeTout());
  EXPECT_TRUE(bDetruit);
  EXPECT_EQ(tm().nGetNbDataAccess(), 0u);
  // The context's last holder closes its tables.
  bDetruit = false;
  tm().AjouteDataAccess(new CAccesEssai(L"TEMP", &bDetruit));
  m_pcl->AjouteRef();
  EXPECT_EQ(m_pcl->nRelease(), 1);
  EXPECT_FALSE(bDetruit);
  CContext* pcl = m_pcl;
  m_pcl = m_clManager.pCreeContexte();
  EXPECT_EQ(pcl->nRelease(), 0);
  EXPECT_TRUE(bDetruit);
}

// The common steps of the operations on one table.
class OperationTable : public AccesParNom {
 protected:
  // A read of the current record (number 0) or of a number, as the record
  // operations run it; nOptions as the language passes them.
  bool bLit(const wchar_t* pszTable, int64_t llNumero, uint32_t nOptions = 0x80) {
    stOPERATIONTABLE st;
    st.pszTable = pszTable;
    st.nOptions = nOptions;
    st.nMasque = 0x38;
    st.bLitEnregistrement = true;
    st.pllNumero = &llNumero;
    return m_pcl->bOperationTable(st, [&](CDataAccess& cl, uint32_t n, int64_t ll) {
      m_sDernier = cl.pszGetNom();
      m_nOptions = n;
      m_numeros.push_back(ll);
      if (m_fCorps) m_fCorps(static_cast<CAccesEssai&>(cl));
    });
  }
  std::wstring m_sDernier;
  uint32_t m_nOptions = 0;
  std::vector<int64_t> m_numeros;
  std::function<void(CAccesEssai&)> m_fCorps;
};

TEST_F(OperationTable, ChecksBeforeTheFile) {
  const struct {
    const wchar_t* pszTable;
    int64_t llNumero;
    uint32_t nOptions;
    uint32_t nErreur;
  } kCas[] = {{L"COMMANDE", -5, 0x80, 72304}, {L"COMMANDE", 1, 0x40, 72302}, {L"", 0, 0x80, 72117}};
  for (const auto& c : kCas) {
    EXPECT_FALSE(bLit(c.pszTable, c.llNumero, c.nOptions));
    EXPECT_EQ(nMessageErreur(), nMessage(c.nErreur));
    EXPECT_EQ(m_pcl->llGetNumeroCourant(), -1);
    EXPECT_EQ(m_pcl->nGetEtatHors(), 1);
    EXPECT_EQ(m_pcl->nGetEtatTrouve(), 0);
  }
  EXPECT_EQ(m_nOuvertures, 0);
  EXPECT_NE(std::wstring(m_pcl->clGetErreur().pszGetMessage()).size(), 0u);
  EXPECT_FALSE(bLit(L"COMMANDE", -5));
  EXPECT_NE(std::wstring(m_pcl->clGetErreur().pszGetMessage()).find(L"-5"), std::wstring::npos);
}

TEST_F(OperationTable, OptionsAndTheStatusRecord) {
  m_pclClient->llNumero = 12;
  m_pclClient->dwEtat = kEtatAccesTrouve;
  m_pclClient->bEnregistrement = m_pclClient->bActifCourant = true;
  ASSERT_TRUE(bLit(L"CLIENT", 0, 0x80));
  EXPECT_EQ(m_nOptions, 0u);
  EXPECT_EQ(m_pcl->llGetNumeroCourant(), 12);
  EXPECT_EQ(m_pcl->nGetEtatHors(), 0);
  EXPECT_EQ(m_pcl->nGetEtatTrouve(), 1);
  EXPECT_EQ(m_pcl->nGetActif(), 1);
  EXPECT_EQ(m_pcl->nGetRaye(), 0);
  // The default-lock switch adds lock mode 2 to reads given no lock mode.
  m_pcl->SetModeEnregistrement(true);
  ASSERT_TRUE(bLit(L"CLIENT", 0, 0x80));
  EXPECT_EQ(m_nOptions, 0x10u);
  ASSERT_TRUE(bLit(L"CLIENT", 0, 0x08));
  EXPECT_EQ(m_nOptions, 0x08u);
  stOPERATIONTABLE st;
  st.nMasque = 0x80038;
  st.nOptions = 0x80080;
  EXPECT_EQ(m_pcl->nOptionsOperation(st), 0u);
  st.nOptions = 0x80000;
  EXPECT_EQ(m_pcl->nOptionsOperation(st), 0x80000u);
  EXPECT_EQ(CContext::nModeBlocage(0x18), 1);
  EXPECT_EQ(CContext::nModeBlocage(0x30), 2);
  EXPECT_EQ(CContext::nModeBlocage(0x20), 3);
  EXPECT_EQ(CContext::nModeBlocage(0), 0);
}

TEST_F(OperationTable, AnEmptyNameIsTheLastFileUsed) {
  ASSERT_TRUE(bLit(L"COMMANDE", 0));
  ASSERT_TRUE(bLit(L"", 0));
  EXPECT_EQ(m_sDernier, L"COMMANDE");
  ASSERT_TRUE(bLit(L"CLIENT", 0));
  ASSERT_TRUE(bLit(nullptr, 0));
  EXPECT_EQ(m_sDernier, L"CLIENT");
}

TEST_F(OperationTable, ARetryWorksOnTheRecordWhereTheAccessStood) {
  zvvm::CHoteProgramme clProgramme;
  zvvm::CHoteMoteur clHote(clProgramme);
  int nAppels = 0;
  clProgramme.DefinitProcedure(L"Relance", [&](const auto&) {
    return zvvm::stREPONSEPROCEDURE{zvvm::stREPONSEPROCEDURE::EGenre::Entier, ++nAppels == 1 ? 0x80000000LL : 0x80000001LL,
                                    L""};
  });
  m_pcl->nEntreAppelVM(&clHote, nullptr);
  ASSERT_TRUE(m_pcl->bDefinitGestionErreur(L"*", 1, &clHote, L"Relance"));
  // The failed attempt moved the access to record 7.
  m_fCorps = [&](CAccesEssai& cl) {
    if (m_numeros.size() == 1) {
      cl.llNumero = 7;
      throw _CXErrorModule7(71301, L"CLIENT", 1);
    }
  };
  EXPECT_TRUE(bLit(L"CLIENT", 0));
  EXPECT_EQ(m_numeros, (std::vector<int64_t>{0, 7}));
  // A number given stays the number.
  m_numeros.clear();
  nAppels = 0;
  EXPECT_TRUE(bLit(L"CLIENT", 4));
  EXPECT_EQ(m_numeros, (std::vector<int64_t>{4, 4}));
  m_pcl->nSortAppelVM();
}

}  // namespace

namespace {

TEST_F(AccesParNom, PropertiesByName) {
  CAny clValeur;
  clValeur.SetI4(5);
  EXPECT_TRUE(m_pcl->vbSetPropriete(L"client", 0, 1, clValeur, nullptr));
  CAny clLue;
  EXPECT_TRUE(m_pcl->vbGetPropriete(L"CLIENT", 0, 1, clLue, nullptr));
  EXPECT_EQ(clLue.nGetI4OuDefaut(-1), 5);
  // A failure reaches the context's error and the caller's.
  _CXErrorModule7 clErreur;
  EXPECT_FALSE(m_pcl->vbSetPropriete(L"CLIENT.NOM", 0, 1, clValeur, &clErreur));
  EXPECT_EQ(nMessageErreur(), nMessage(73269));
  EXPECT_EQ(clErreur.dwGetMessageRessource(0), nMessage(73269));
  EXPECT_TRUE(m_pcl->bOperation(L"", [] {}));
  // A read in the errors-ignored mode: only the caller's error.
  m_pcl->SetModeContexte(1);
  _CXErrorModule7 clLecture;
  EXPECT_FALSE(m_pcl->vbGetPropriete(L"FANTOME", 0, 1, clLue, &clLecture));
  EXPECT_EQ(clLecture.dwGetMessageRessource(0), nMessage(72123));
  EXPECT_FALSE(m_pcl->clGetErreur().bEstErreur());
  m_pcl->SetModeContexte(0);
  EXPECT_FALSE(m_pcl->vbGetPropriete(L"FANTOME", 0, 1, clLue, nullptr));
  EXPECT_EQ(nMessageErreur(), nMessage(72123));
}

}  // namespace
