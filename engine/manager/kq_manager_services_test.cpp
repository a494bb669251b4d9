#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/system/engine_entry.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"

namespace {

// Objects of other modules, with the operations the engine calls.
class CFauxRendu : public IServiceRendu {
 public:
  void vRendDirect() override { ++nRendusDirects; }
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vRend() override { ++nRendus; }
  virtual ~CFauxRendu() = default;
  int nRendusDirects = 0, nRendus = 0;
};

class CFauxGestionnaireSQL final : public IGestionnaireSQL {
 public:
  void vRendDirect() override {}
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vRend() override { ++nRendus; }
  void vReserve7() override {}
  void vReserve8() override {}
  void vReserve9() override {}
  void vSetUtilitaire(IKQUtil* p) override { pUtil = p; }
  virtual ~CFauxGestionnaireSQL() = default;
  int nRendus = 0;
  void* pUtil = nullptr;
};

class CFauxTransaction final : public IServiceTransaction {
 public:
  void vRendDirect() override {}
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vRend() override { ++nRendus; }
  void vReserve7() override {}
  void vReserve8() override {}
  void vReserve9() override {}
  void vReserve10() override {}
  void vReserve11() override {}
  void vReserve12() override {}
  void vReserve13() override {}
  void vInitialise(IServiceRacine* p, void*) override { pRacineRecue = p; }
  virtual ~CFauxTransaction() = default;
  int nRendus = 0;
  void* pRacineRecue = nullptr;
};

class CFauxServeur final : public IManagerVMServeur {
 public:
  void vReserve0() override {}
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  void vReserve7() override {}
  void vReserve8() override {}
  void vReserve9() override {}
  void vReserve10() override {}
  void vReserve11() override {}
  void vReserve12() override {}
  void vReserve13() override {}
  void vReserve14() override {}
  int64_t vnAppelle(void*, void*) override { return 0; }
  void vReserve16() override {}
  void vReserve17() override {}
  void* vpGetObjet(CXError*) override {
    ++nObjetsDemandes;
    return pObjet;
  }
  void vReserve19() override {}
  void vReserve20() override {}
  void vReserve21() override {}
  void vReserve22() override {}
  void vReserve23() override {}
  void vReserve24() override {}
  void vReserve25() override {}
  void vReserve26() override {}
  int64_t vnEtat() override { return 0; }
  virtual ~CFauxServeur() = default;
  int nObjetsDemandes = 0;
  void* pObjet = nullptr;
};

class CFauxUnicode final : public IGestionnaireUnicode {
 public:
  int32_t vnAddRef() override { return ++nReferences; }
  int32_t vnRelease() override { return --nReferences; }
  void vTransformeTexteW(const wchar_t*, int32_t, wchar_t*, bool, int32_t) override {}
  virtual ~CFauxUnicode() = default;
  int32_t nReferences = 1;
};

// A service root answering from a table by name, counting every request.
class CFausseRacine final : public IServiceRacine {
 public:
  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  void* vpGetServiceVM(int32_t nService, int32_t nModule, const wchar_t* pszNom, CXError*, void*) override {
    const std::wstring s = pszNom;
    ++m_demandes[s];
    m_numeros[s] = {nService, nModule};
    return m_reponses.count(s) != 0 ? m_reponses[s] : nullptr;
  }
  void* vpGetLibrairieModule(int32_t nModule, CXError*) override {
    ++m_nDemandesLibrairie;
    m_nModuleLibrairie = nModule;
    return m_hLibrairie;
  }
  void vReserve9() override {}
  IZVInterface* vpGetServiceComposante(int32_t, int32_t, int32_t nVersion, int32_t, const wchar_t* pszNom, int32_t,
                                       CXError*) override {
    const std::wstring s = pszNom;
    ++m_demandes[s];
    m_versions[s] = nVersion;
    return static_cast<IZVInterface*>(m_reponses.count(s) != 0 ? m_reponses[s] : nullptr);
  }

  std::map<std::wstring, void*> m_reponses;
  std::map<std::wstring, int> m_demandes;
  std::map<std::wstring, std::pair<int32_t, int32_t>> m_numeros;
  std::map<std::wstring, int32_t> m_versions;
  void* m_hLibrairie = nullptr;
  int m_nDemandesLibrairie = 0;
  int32_t m_nModuleLibrairie = 0;
};

class ServicesManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bPremiereInitialisationMoteur());
    m_pclManager = new CKQManager;
    m_pclManager->SetServicesVM(&m_racine);
  }
  void TearDown() override {
    delete m_pclManager;
    if (m_hPartenaire != nullptr) dlclose(m_hPartenaire);
    DerniereTerminaisonMoteur();
  }
  // A partner library that answers the compatibility question for 74.
  void *hPartenaire() {
    m_hPartenaire = dlopen((std::string(ZV_BIN_DIR) + "/zvfixture64.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return m_hPartenaire;
  }

  CFausseRacine m_racine;
  CKQManager* m_pclManager = nullptr;
  void* m_hPartenaire = nullptr;
};

TEST_F(ServicesManager, SqlComponentLoadedOnceThenAskedByKind) {
  CFauxGestionnaireSQL gestionnaire;
  CFauxRendu analyse, requetes;
  m_racine.m_reponses = {{L"SQLManager", static_cast<IGestionnaireSQL*>(&gestionnaire)},
                         {L"SqlAnalyse", static_cast<IServiceRendu*>(&analyse)},
                         {L"RequeteManager", static_cast<IServiceRendu*>(&requetes)}};
  _CXErrorModule7 clErreur;

  // Kind 7 is not the SQL component's: nothing is loaded.
  EXPECT_EQ(m_pclManager->pChargeProxySQL(7, &clErreur), nullptr);
  EXPECT_EQ(m_racine.m_nDemandesLibrairie, 0);
  // No library: null, and the next request tries again.
  EXPECT_EQ(m_pclManager->pChargeProxySQL(5, &clErreur), nullptr);
  EXPECT_EQ(m_pclManager->pChargeProxySQL(5, &clErreur), nullptr);
  EXPECT_EQ(m_racine.m_nDemandesLibrairie, 2);
  EXPECT_EQ(m_racine.m_nModuleLibrairie, 28);

  ASSERT_NE(hPartenaire(), nullptr) << dlerror();
  m_racine.m_hLibrairie = m_hPartenaire;
  EXPECT_EQ(m_pclManager->pChargeProxySQL(5, &clErreur), &analyse);
  EXPECT_EQ(gestionnaire.pUtil, static_cast<void*>(pclGetMoteur().pclUtil));
  EXPECT_EQ(gestionnaire.nRendus, 1);
  EXPECT_EQ(m_racine.m_numeros[L"SqlAnalyse"], std::make_pair(5, 28));
  // Another kind: no second loading; the versioned request for 30.
  EXPECT_EQ(m_pclManager->pChargeProxySQL(30, &clErreur), &requetes);
  EXPECT_EQ(m_racine.m_versions[L"RequeteManager"], 2);
  EXPECT_EQ(m_racine.m_nDemandesLibrairie, 3);
  EXPECT_EQ(m_racine.m_demandes[L"SQLManager"], 1);
  EXPECT_FALSE(clErreur.bEstErreur());

  // Given back by their own operations; other kinds and null are ignored.
  m_pclManager->vLibereProxySQL(5, &analyse);
  m_pclManager->vLibereProxySQL(30, &requetes);
  m_pclManager->vLibereProxySQL(7, &requetes);
  m_pclManager->vLibereProxySQL(31, nullptr);
  EXPECT_EQ(analyse.nRendusDirects, 1);
  EXPECT_EQ(analyse.nRendus, 0);
  EXPECT_EQ(requetes.nRendus, 1);

  // A kind the component does not give: raised, with the internal detail.
  EXPECT_THROW(m_pclManager->pGetProxySQL(31), CXError);
}

TEST_F(ServicesManager, PartnerWithoutTheCompatibilityExportIsRefused) {
  void* hSoiMeme = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(hSoiMeme, nullptr);
  m_racine.m_hLibrairie = hSoiMeme;
  CFauxGestionnaireSQL gestionnaire;
  m_racine.m_reponses = {{L"SQLManager", &gestionnaire}};
  _CXErrorModule7 clErreur;
  EXPECT_EQ(m_pclManager->pChargeProxySQL(32, &clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), 72337u);
  EXPECT_EQ(m_racine.m_demandes[L"SQLManager"], 0);
  dlclose(hSoiMeme);
}

TEST_F(ServicesManager, KeptServicesAreAskedUntilObtainedThenKept) {
  // "UnicodeManager": 72353 while absent, asked again, then kept.
  try {
    m_pclManager->vpGetUnicodeManager();
    ADD_FAILURE() << "no error without the Unicode manager";
  } catch (const CXError& clErreur) {
    EXPECT_EQ(clErreur.dwGetNumero(), 72353u);
  }
  CFauxUnicode unicode;
  m_racine.m_reponses[L"UnicodeManager"] = &unicode;
  EXPECT_EQ(static_cast<void*>(m_pclManager->vpGetUnicodeManager()), static_cast<void*>(&unicode));
  m_pclManager->vpGetUnicodeManager();
  EXPECT_EQ(m_racine.m_demandes[L"UnicodeManager"], 2);
  EXPECT_EQ(m_racine.m_numeros[L"UnicodeManager"], std::make_pair(76, 59));
  m_racine.m_reponses.erase(L"UnicodeManager");

  // "MainAIBB": 72376 while absent.
  try {
    m_pclManager->ChargeServiceIA();
    ADD_FAILURE() << "no error without the AI service";
  } catch (const CXError& clErreur) {
    EXPECT_EQ(clErreur.dwGetNumero(), 72376u);
  }

  // "ManagerVMServeurKQ" and the object of its operation 18, each once.
  CFauxServeur serveur;
  int nObjet = 0;
  serveur.pObjet = &nObjet;
  EXPECT_THROW(m_pclManager->pGetObjetManagerVMServeur(), CXError);
  m_racine.m_reponses[L"ManagerVMServeurKQ"] = &serveur;
  EXPECT_EQ(m_pclManager->pGetObjetManagerVMServeur(), &nObjet);
  EXPECT_EQ(m_pclManager->pGetObjetManagerVMServeur(), &nObjet);
  EXPECT_EQ(serveur.nObjetsDemandes, 1);
  EXPECT_EQ(m_racine.m_numeros[L"ManagerVMServeurKQ"], std::make_pair(105, 0));

  // "MainPnt": a null answer is asked again; the object is given back when
  // the manager goes.
  _CXErrorModule7 clErreur;
  EXPECT_EQ(m_pclManager->pGetServiceDessin(&clErreur), nullptr);
  EXPECT_EQ(m_pclManager->pGetServiceDessin(&clErreur), nullptr);
  CFauxRendu dessin;
  m_racine.m_reponses[L"MainPnt"] = &dessin;
  EXPECT_EQ(m_pclManager->pGetServiceDessin(&clErreur), &dessin);
  EXPECT_EQ(m_pclManager->pGetServiceDessin(&clErreur), &dessin);
  EXPECT_EQ(m_racine.m_demandes[L"MainPnt"], 3);
  EXPECT_EQ(m_racine.m_numeros[L"MainPnt"], std::make_pair(47, 61));
  delete m_pclManager;
  m_pclManager = nullptr;
  EXPECT_EQ(dessin.nRendus, 1);
}

TEST_F(ServicesManager, PerUseServicesByKind) {
  CFauxTransaction transaction;
  CFauxRendu projet, xslt, xml;
  m_racine.m_reponses = {{L"KQTransaction", &transaction}, {L"VMProjet", &projet}, {L"XSLTable", &xslt},
                         {L"GestionnaireXML", &xml}};
  _CXErrorModule7 clErreur;
  struct Cas {
    int32_t nType;
    void* pAttendu;
  };
  for (const Cas& c : {Cas{141, &transaction}, Cas{140, nullptr}}) {
    EXPECT_EQ(m_pclManager->pGetServiceTransaction(c.nType, &clErreur, nullptr), c.pAttendu);
  }
  EXPECT_EQ(transaction.pRacineRecue, static_cast<void*>(&m_racine));
  EXPECT_EQ(m_racine.m_numeros[L"KQTransaction"], std::make_pair(141, 14));
  EXPECT_EQ(m_pclManager->pGetServiceProjet(3, &clErreur, nullptr), &projet);
  EXPECT_EQ(m_pclManager->pGetServiceProjet(4, &clErreur, nullptr), nullptr);
  EXPECT_EQ(m_pclManager->pGetServiceXML(2, &clErreur), &xslt);
  EXPECT_EQ(m_pclManager->pGetServiceXML(10, &clErreur), &xml);
  EXPECT_EQ(m_pclManager->pGetServiceXML(3, &clErreur), nullptr);
  EXPECT_EQ(m_racine.m_versions[L"XSLTable"], 2);
  EXPECT_EQ(m_racine.m_versions[L"GestionnaireXML"], 11);
  m_pclManager->LibereServiceTransaction(141, &transaction);
  m_pclManager->LibereServiceProjet(3, &projet);
  m_pclManager->LibereServiceXML(10, &xml);
  m_pclManager->LibereServiceXML(9, &xslt);
  EXPECT_EQ(transaction.nRendus + projet.nRendus + xml.nRendus, 3);
  EXPECT_EQ(xslt.nRendus, 0);
  // Each per-use service is asked for each time.
  m_pclManager->pGetServiceProjet(3, &clErreur, nullptr);
  EXPECT_EQ(m_racine.m_demandes[L"VMProjet"], 2);
}

}  // namespace
