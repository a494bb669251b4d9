// Names, aliases, descriptions by name, analyses and opening through the
// manager.
#include <gtest/gtest.h>

#include "base/string/lien_vm_test.h"
#include "engine/tables/manager_test_support.h"
#include "engine/tables/name_parameters.h"

namespace {

constexpr wchar_t kRepertoire[] = L"/tmp/zv_gestionnaire";

// An analysis describing the given files (its own reference, released by
// the manager that takes it or by the test).
CAnalysis* pAnalyse(const wchar_t* pszNom, std::initializer_list<CTableDesc*> fichiers) {
  auto* p = new CAnalysis(pszNom);
  for (CTableDesc* pcl : fichiers) {
    p->AjouteFichier(pcl);
    pcl->nRelease();
  }
  return p;
}

void AjouteAnalyse(CTableManager& cl, CAnalysis* pclAnalyse) {
  cl.nAjouteAnalyse(pclAnalyse, false);
  pclAnalyse->nRelease();
}

class Noms : public GestionnaireEssai {
 protected:
  void SetUp() override {
    GestionnaireEssai::SetUp();
    LieMachineVirtuelle();
  }
};

TEST_F(Noms, AnAccessOpenedByItsShortNameTakesTheFileNameAndIsFoundUnderBoth) {
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"CL", kRepertoire)}));
  CDataAccess* p = cl.pOuvreDataAccessGarde(L"cl");
  EXPECT_STREQ(p->pszGetNom(), L"CLIENT");
  for (const wchar_t* psz : {L"CLIENT", L"client", L"Cl", L"cl"}) EXPECT_EQ(cl.pChercheDataAccess(psz), p) << psz;
  // The same name opens the same access.
  EXPECT_EQ(cl.pOuvreDataAccessGarde(L"Client"), p);
  EXPECT_EQ(cl.nGetNbDataAccess(), 2u);
  // A second access over the same table, handed to the caller.
  CDataAccess* pAutre = cl.pGetOuOuvreDataAccess(L"CLIENT", true);
  EXPECT_NE(pAutre, p);
  EXPECT_EQ(cl.pGetTableAcces(pAutre), cl.pGetTableAcces(p));
  cl.vLibereDataAccess(pAutre);
  // Freeing the current access removes both entries and leaves no current.
  cl.vSetDataAccessCourant(p);
  cl.vLibereDataAccess(p);
  EXPECT_EQ(cl.nGetNbDataAccess(), 0u);
  EXPECT_EQ(nErreurLevee([&] { cl.pGetDataAccessCourant(); }), 72117u);
}

TEST_F(Noms, TheTriggerAccessThenTheCurrentOneComeBeforeTheRegistry) {
  CTableManager cl;
  auto* pRegistre = new CAccesEssai(L"CLIENT");
  cl.AjouteDataAccess(pRegistre);
  auto* pTrigger = new CAccesEssai(L"CLIENT");
  auto* pCourant = new CAccesEssai(L"Client");
  cl.vSetDataAccessCourant(pCourant);
  cl.SetDataAccessTrigger(pTrigger);
  EXPECT_EQ(cl.pChercheDataAccess(L"client"), pTrigger);
  cl.SetDataAccessTrigger(nullptr);
  EXPECT_EQ(cl.pChercheDataAccess(L"CLIENT"), pCourant);
  cl.vSetDataAccessCourant(nullptr);
  EXPECT_EQ(cl.pChercheDataAccess(L"CLIENT"), pRegistre);
  EXPECT_EQ(cl.pChercheDataAccess(L""), nullptr);
  pTrigger->nRelease();
  pCourant->nRelease();
}

TEST_F(Noms, AFreeNameIsCheckedInOrder) {
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT")}));
  for (const wchar_t* psz : {L"CLIENT", L"DECLARE"}) {
    CTableDesc* pcl = pDescriptionEssai(psz);
    cl.AjouteTableDesc(psz, pcl, kDescriptionDeclaree);
    pcl->nRelease();
  }
  CTableDesc* pclRequete = pDescriptionEssai(L"REQUETE");
  CDataAccess* pRequete = cl.pCreeDataAccess(L"REQUETE", nullptr, pclRequete, kAccesRequete, 0, 0, nullptr);
  pclRequete->nRelease();
  cl.vEnregistreDataAccess(pRequete);
  pRequete->nRelease();
  const struct {
    const wchar_t* psz;
    uint32_t nErreur;
  } kCas[] = {{L"", 72121},        {nullptr, 72121},        {L"client", 70113},
              {L"Declare", 70103}, {L"requete", 70112},    {L"LIBRE", 0}};
  for (const auto& c : kCas) {
    EXPECT_EQ(nErreurLevee([&] { cl.vVerifieNomLibre(c.psz); }), c.nErreur) << (c.psz != nullptr ? c.psz : L"null");
  }
  // A declared description hides the analysis's one of the same name.
  CTableDesc* pcl = cl.pGetTableDesc(L"CLIENT");
  int32_t nGenre = 0;
  CTableDesc* pclAnalyse = cl.pGetAnalyse(0)->pGetDescription(L"CLIENT");
  EXPECT_NE(pcl, pclAnalyse);
  cl.pChercheTableDesc(L"CLIENT", &nGenre)->nRelease();
  EXPECT_EQ(nGenre, kDescriptionDeclaree);
  pcl->nRelease();
  pclAnalyse->nRelease();
}

TEST_F(Noms, AliasChainsResolveAndNeverCloseACycle) {
  CTableManager cl;
  EXPECT_TRUE(cl.bDeclareAlias(L"A", nullptr, L"CLIENT"));
  EXPECT_TRUE(cl.bDeclareAlias(L"B", L"BB", L"A"));
  EXPECT_STREQ(cl.pChercheAlias(L"b"), L"CLIENT");
  EXPECT_STREQ(cl.pChercheAlias(L"bb"), L"CLIENT");
  EXPECT_FALSE(cl.bDeclareAlias(L"CLIENT", nullptr, L"B"));
  EXPECT_STREQ(cl.pChercheAlias(L"AUTRE"), L"AUTRE");
}

TEST_F(Noms, KindsOfAccessNotAvailableAreRefusedNamingTheKind) {
  CTableManager cl;
  for (int32_t nGenre : {kAccesJournal, kAccesSnapShot, kAccesServeur, kAccesSnapShotServeur, 42}) {
    try {
      cl.pCreeDataAccess(L"SOURCE", nullptr, nullptr, nGenre, 0, 0, nullptr);
      ADD_FAILURE() << nGenre;
    } catch (CXError& e) {
      EXPECT_EQ(e.dwGetNumero(), 72108u);
      EXPECT_NE(std::wstring(e.pszGetMessage()).find(L"SOURCE"), std::wstring::npos);
      EXPECT_NE(std::wstring(e.pszGetMessage()).find(pszNomGenreAcces(nGenre)), std::wstring::npos)
          << e.pszGetMessage();
    }
  }
  EXPECT_EQ(cl.nGetNbDataAccess(), 0u);
}

TEST_F(Noms, WithoutAnalysisAnUnknownNameHasNoDescription) {
  CTableManager cl;
  EXPECT_EQ(nErreurLevee([&] { cl.pOuvreDataAccessGarde(L"FANTOME"); }), 70114u);
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT")}));
  EXPECT_EQ(nErreurLevee([&] { cl.pOuvreDataAccessGarde(L"FANTOME"); }), 70117u);
  EXPECT_EQ(nErreurLevee([&] { cl.pOuvreDataAccessGarde(L""); }), 72121u);
}

TEST_F(Noms, AContradictingAnalysisIsRemovedWithItsLocationMapBeforeTheError) {
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Premiere", {pDescriptionEssai(L"CLIENT")}));
  AjouteAnalyse(cl, pAnalyse(L"Seconde", {pDescriptionEssai(L"COMMANDE")}));
  ASSERT_EQ(cl.nGetNbREP(), 2u);
  CAnalysis* pclContraire = pAnalyse(L"Contraire", {pDescriptionEssai(L"CLIENT", L"", L"", {L"ID", L"NOM"})});
  try {
    cl.nAjouteAnalyse(pclContraire, false);
    ADD_FAILURE() << "no 72145";
  } catch (CXError& e) {
    EXPECT_EQ(e.dwGetNumero(), 72145u);
    EXPECT_NE(std::wstring(e.pszGetMessage()).find(L"Contraire"), std::wstring::npos);
  }
  EXPECT_EQ(cl.nGetNbAnalyses(), 2u);
  EXPECT_EQ(cl.nGetNbREP(), 2u);
  EXPECT_FALSE(cl.bNomConnu(L"NOM"));
  pclContraire->nRelease();
  // Closing everything leaves one empty location map and no analysis.
  cl.GetREP(0).Note(L"CLIENT", L"client", L"/d/client.fic");
  cl.vFermeTout();
  EXPECT_EQ(cl.nGetNbAnalyses(), 0u);
  ASSERT_EQ(cl.nGetNbREP(), 1u);
  EXPECT_EQ(cl.GetREP(0).nGetNbEntrees(), 0u);
}

TEST_F(Noms, TwoContextsShareOneTableWhichTheLastReleaseFrees) {
  CTableManager cl1, cl2;
  AjouteAnalyse(cl1, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  AjouteAnalyse(cl2, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  CDataAccess* p1 = cl1.pOuvreDataAccessGarde(L"CLIENT");
  CDataAccess* p2 = cl2.pOuvreDataAccessGarde(L"client");
  CTablePartagee* pclTable = cl1.pGetTableAcces(p1);
  ASSERT_NE(pclTable, nullptr);
  EXPECT_EQ(cl2.pGetTableAcces(p2), pclTable);
  EXPECT_EQ(pclTable->nGetUtilisateurs(), 2);
  EXPECT_EQ(CTableEssai::nVivantes, 1);
  EXPECT_EQ(pclTable->sGetCle(), std::wstring(kRepertoire) + L"/client.fic");
  cl1.vFermeTout();
  EXPECT_EQ(CTableEssai::nVivantes, 1);
  EXPECT_EQ(pclTable->nGetUtilisateurs(), 1);
  cl2.vFermeTout();
  EXPECT_EQ(CTableEssai::nVivantes, 0);
}

TEST_F(Noms, AnAccessClosedWhileInUseIsHandedBackToTheManagerByItsLastUser) {
  bool bDetruit = false;
  SetFabriqueAcces(kAccesTable, [&](const stCREATIONACCES& st) -> CDataAccess* {
    return new CAccesEssai(st.pszNom, &bDetruit);
  });
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  CDataAccess* p = cl.pOuvreDataAccessGarde(L"CLIENT");
  p->nAddRef();
  EXPECT_TRUE(cl.bFermeDataAccess(L"client"));
  EXPECT_EQ(cl.pChercheDataAccess(L"CLIENT"), nullptr);
  // The user still reads through it: its table stays held.
  EXPECT_FALSE(bDetruit);
  EXPECT_EQ(CTableEssai::nVivantes, 1);
  EXPECT_NE(cl.pGetTableAcces(p), nullptr);
  p->nRelease();
  EXPECT_TRUE(bDetruit);
  EXPECT_EQ(CTableEssai::nVivantes, 0);
}

TEST_F(Noms, AnAccessStillInUseOutlivesItsManager) {
  bool bDetruit = false;
  SetFabriqueAcces(kAccesTable, [&](const stCREATIONACCES& st) -> CDataAccess* {
    return new CAccesEssai(st.pszNom, &bDetruit);
  });
  CDataAccess* p = nullptr;
  {
    CTableManager cl;
    AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
    p = cl.pOuvreDataAccessGarde(L"CLIENT");
    p->nAddRef();
  }
  EXPECT_FALSE(bDetruit);
  p->nRelease();
  EXPECT_TRUE(bDetruit);
}

TEST_F(Noms, AFileOpenUnderOneNameIsFoundByItsPathUnderAnother) {
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  CDataAccess* p = cl.pOuvreDataAccessGarde(L"CLIENT");
  const std::wstring sChemin = std::wstring(kRepertoire) + L"/client.fic";
  Fichier(sChemin, pDescriptionEssai(L"STOCKE"));
  CDataAccess* pAutre = cl.pDeclareFichierExterne(sChemin.c_str(), L"AUTRE", CMotDePasseMasque(), false, nullptr);
  EXPECT_STREQ(pAutre->pszGetNom(), L"AUTRE");
  EXPECT_EQ(cl.pGetTableAcces(pAutre), cl.pGetTableAcces(p));
  EXPECT_EQ(CTableEssai::nVivantes, 1);
  // The name is taken now; a name with blanks never was.
  EXPECT_EQ(nErreurLevee([&] { cl.pDeclareFichierExterne(sChemin.c_str(), L"AUTRE", {}, false, nullptr); }), 70103u);
  EXPECT_EQ(nErreurLevee([&] { cl.pDeclareFichierExterne(sChemin.c_str(), L"  X", {}, false, nullptr); }), 72113u);
  // A failed open leaves no declared description behind.
  EXPECT_EQ(nErreurLevee([&] { cl.pDeclareFichierExterne(L"/tmp/zv_absent/x.fic", L"X", {}, false, nullptr); }),
            70114u);
  EXPECT_EQ(cl.pChercheTableDesc(L"X"), nullptr);
}

TEST_F(Noms, AFoundTableIsCheckedAgainstTheDescriptionUnlessTheParametersSayNot) {
  CTableManager cl1, cl2;
  AjouteAnalyse(cl1, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  AjouteAnalyse(cl2, pAnalyse(L"Autre", {pDescriptionEssai(L"CLIENT", L"", kRepertoire, {L"ID", L"NOM"})}));
  cl1.pOuvreDataAccessGarde(L"CLIENT");
  EXPECT_EQ(nErreurLevee([&] { cl2.pOuvreDataAccessGarde(L"CLIENT"); }), 72136u);
  cl2.pGetDataAccessParameters(L"CLIENT", nullptr, true, true)->SetControleStructure(0x80000);
  EXPECT_EQ(nErreurLevee([&] { cl2.pOuvreDataAccessGarde(L"CLIENT"); }), 72109u);
  cl2.pGetDataAccessParameters(L"CLIENT", nullptr, true, true)->SetControleStructure(0x80002);
  EXPECT_EQ(nErreurLevee([&] { cl2.pOuvreDataAccessGarde(L"CLIENT"); }), 0u);
  EXPECT_EQ(CTableEssai::nVivantes, 1);
}

TEST_F(Noms, NamesOutsideTheAnalysesAreForgottenWithTheirAliases) {
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  CDataAccess* p = cl.pOuvreDataAccessGarde(L"CLIENT");
  EXPECT_FALSE(cl.bOublieNom(L"client"));
  EXPECT_EQ(cl.pChercheDataAccess(L"CLIENT"), p);
  CTableDesc* pcl = pDescriptionEssai(L"DECL");
  cl.AjouteTableDesc(L"DECL", pcl, kDescriptionDeclaree);
  pcl->nRelease();
  ASSERT_TRUE(cl.bDeclareAlias(L"AD", nullptr, L"DECL"));
  EXPECT_TRUE(cl.bOublieNom(L"DECL"));
  EXPECT_STREQ(cl.pChercheAlias(L"AD"), L"AD");
}

TEST_F(Noms, AnAccessOverAGivenDescriptionOpensItsTable) {
  CTableManager cl;
  CTableDesc* pcl = pDescriptionEssai(L"TEMPO", L"", kRepertoire);
  CDataAccess* p = cl.pOuvreDataAccessDescription(pcl, nullptr, nullptr, kAccesTable, L"VUE");
  EXPECT_STREQ(p->pszGetNom(), L"VUE");
  ASSERT_NE(cl.pGetTableAcces(p), nullptr);
  EXPECT_EQ(cl.pGetTableAcces(p)->sGetCle(), std::wstring(kRepertoire) + L"/tempo.fic");
  cl.vLibereDataAccess(p);
  EXPECT_EQ(CTableEssai::nVivantes, 0);
  pcl->nRelease();
}

TEST_F(Noms, TheDescriptionOfAFileIsReadFromItsDataFile) {
  CTableManager cl;
  AjouteAnalyse(cl, pAnalyse(L"Gestion", {pDescriptionEssai(L"CLIENT", L"", kRepertoire)}));
  cl.bDeclareAlias(L"CLI", nullptr, L"CLIENT");
  Fichier(std::wstring(kRepertoire) + L"/client.fic", pDescriptionEssai(L"LUE"));
  _CXErrorModule7 e;
  CTableDesc* pcl = cl.vpGetDescriptionFichier(L"cli", &e);
  ASSERT_NE(pcl, nullptr) << e.pszGetMessage();
  EXPECT_EQ(pcl->pszGetNom(), L"LUE");
  EXPECT_EQ(pcl->pszGetNomPhysique(), L"client");
  pcl->nRelease();
  EXPECT_EQ(cl.vpGetDescriptionFichier(L"FANTOME", &e), nullptr);
  EXPECT_TRUE(e.bEstErreur());
}

}  // namespace
