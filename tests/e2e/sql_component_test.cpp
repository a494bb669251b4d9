// The SQL component loaded as its callers load it: through the stand-in
// virtual machine's lookup of module 28 and its service names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "engine/manager/kq_manager_interfaces.h"
#include "sql/commands/commande_sql.h"
#include "sql/commands/requete_manager.h"
#include "sql/commands/sql_manager.h"
#include "sql/commands/sql_sauve.h"
#include "sql/expr/exp_evaluable.h"
#include "vm/sql_services.h"
#include "vm/zvvm.h"

namespace {

std::unique_ptr<zvvm::CComposante> pOuvreSql() {
  std::string sErreur;
  auto p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvsql64.so", sErreur);
  EXPECT_NE(p, nullptr) << sErreur;
  return p;
}

// The database engine loaded and started through the stand-in, and its
// manager, through which the SQL component is reached.
class SqlLoadMoteur : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string sErreur;
    m_p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvkq64.so", sErreur);
    ASSERT_NE(m_p, nullptr) << sErreur;
    ASSERT_TRUE(m_p->bDemarre(sErreur)) << sErreur;
    m_pclMoteur = static_cast<IKQManager*>(m_p->stGetExports().pfnQueryProxy(76));
    ASSERT_NE(m_pclMoteur, nullptr);
  }
  void TearDown() override {
    if (m_p != nullptr) m_p->Termine();
  }

  std::unique_ptr<zvvm::CComposante> m_p;
  IKQManager* m_pclMoteur = nullptr;
};

// The engine's request manager, given back with the scope.
struct stManager {
  explicit stManager(IKQManager* pclMoteur)
      : m_pclMoteur(pclMoteur), p(static_cast<IRequeteManager*>(pclMoteur->vpGetProxySQL(30, nullptr))) {}
  ~stManager() {
    if (p != nullptr) m_pclMoteur->vLibereProxySQL(30, p);
  }
  IKQManager* m_pclMoteur;
  IRequeteManager* p;
};

TEST(SqlLoad, ExportsAnswerTheLoader) {
  auto p = pOuvreSql();
  ASSERT_NE(p, nullptr);
  const auto& st = p->stGetExports();
  EXPECT_EQ(st.pfnCheckVersion(), 31);
  ASSERT_NE(st.pfnDLLCompatible, nullptr);
  uint32_t nVersion = 0;
  EXPECT_EQ(st.pfnDLLCompatible(7, 74, &nVersion), 1);
  EXPECT_EQ(nVersion, 74u);
  EXPECT_EQ(st.pfnDLLCompatible(7, 73, &nVersion), 0);
  nVersion = 5;
  EXPECT_EQ(st.pfnDLLCompatible(8, 100, &nVersion), 0);
  EXPECT_EQ(nVersion, 5u);
  for (int32_t n : {0, 7, 33}) EXPECT_EQ(st.pfnQueryProxy(n), nullptr) << n;
  // A stray termination does not unbalance the initialisations that follow.
  st.pfnTerm();
  ASSERT_EQ(st.pfnInit(p->hGetLibrairie()), 1);
  ASSERT_EQ(st.pfnInit(p->hGetLibrairie()), 1);
  st.pfnTerm();
  st.pfnTerm();
  std::string sErreur;
  ASSERT_TRUE(p->bDemarre(sErreur)) << sErreur;
  auto* pclManager = static_cast<IRequeteManager*>(st.pfnQueryProxy(30));
  ASSERT_NE(pclManager, nullptr);
  EXPECT_EQ(pclManager->vnGetNumeroModule(), 28);
  pclManager->vnDetruit();
}

// The stand-in's service root, as a component receives it.
IServiceRacine* pclRacine() {
  auto pfn = reinterpret_cast<int64_t (*)(int32_t, void*, void*, void*, void*)>(
      dlsym(zvvm::hGetLibrairieVM(), "Execution"));
  return pfn == nullptr ? nullptr : reinterpret_cast<IServiceRacine*>(pfn(3053, reinterpret_cast<void*>(7), nullptr,
                                                                             nullptr, nullptr));
}

// The stand-in's side of the engine manager's road: the library of module
// 28, its compatibility with the engine (7, version 74), the SQL manager,
// then a request manager by kind and version.
TEST(SqlLoad, StandInLookupOfModule28) {
  IServiceRacine* pcl = pclRacine();
  ASSERT_NE(pcl, nullptr);
  void* h = pcl->vpGetLibrairieModule(28, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(pcl->vpGetLibrairieModule(28, nullptr), h);
  auto pfnCompatible = reinterpret_cast<int64_t (*)(int32_t, uint32_t, uint32_t*)>(dlsym(h, "bDLLCompatible"));
  ASSERT_NE(pfnCompatible, nullptr);
  uint32_t nVersion = 0;
  EXPECT_EQ(pfnCompatible(7, 74, &nVersion), 1);
  EXPECT_EQ(nVersion, 74u);
  auto* pclSql = static_cast<ISQLManager*>(pcl->vpGetServiceVM(32, 28, L"SQLManager", nullptr, nullptr));
  ASSERT_NE(pclSql, nullptr);
  pclSql->vSetServicesHote(nullptr);
  pclSql->vnDetruit();
  EXPECT_EQ(pcl->vpGetServiceVM(31, 28, L"RequeteManager", nullptr, nullptr), nullptr);
  EXPECT_EQ(pcl->vpGetServiceComposante(30, 28, 3, 1, L"RequeteManager", 7, nullptr), nullptr);
  auto* pclRequetes =
      reinterpret_cast<IRequeteManager*>(pcl->vpGetServiceComposante(30, 28, 2, 1, L"RequeteManager", 7, nullptr));
  ASSERT_NE(pclRequetes, nullptr);
  CXError clErreur(nullptr);
  IExpEvaluable* pclExpression = pclRequetes->vpclCreeExpression(L"1 + 2 * 3", nullptr, nullptr, nullptr, 0, &clErreur);
  ASSERT_NE(pclExpression, nullptr) << clErreur.pszGetMessage();
  EXPECT_TRUE(pclExpression->vbEstConstante());
  CAny clValeur;
  ASSERT_TRUE(pclExpression->vbEvalue(clValeur));
  EXPECT_EQ(clValeur.Noyau().tLit<int64_t>(), 7);
  pclExpression->vnRelease();
  pclRequetes->vnDetruit();
}

TEST(SqlLoad, ServicesByNameAndVersion) {
  auto* pclRequetes = static_cast<IRequeteManager*>(zvvm::pGetServiceSql(L"RequeteManager", 2));
  ASSERT_NE(pclRequetes, nullptr);
  EXPECT_EQ(pclRequetes->vnGetVersion(), 2);
  EXPECT_EQ(pclRequetes->vnGetNumeroModule(), 28);
  pclRequetes->vnDetruit();
  auto* pclSql = static_cast<ISQLManager*>(zvvm::pGetServiceSql(L"SQLManager", 2));
  ASSERT_NE(pclSql, nullptr);
  EXPECT_EQ(pclSql->vnGetVersion(), 2);
  pclSql->vnDetruit();
  auto* pclFiltre = static_cast<ISQLFilterManager*>(zvvm::pGetServiceSql(L"SQLFilterManager", 1));
  ASSERT_NE(pclFiltre, nullptr);
  pclFiltre->vnDetruit();
  auto* pclSauve = static_cast<ISqlSauve*>(zvvm::pGetServiceSql(L"SqlSauve", 0));
  ASSERT_NE(pclSauve, nullptr);
  pclSauve->vnRelease();
  EXPECT_EQ(zvvm::pGetServiceSql(L"RequeteManager", 3), nullptr);
  EXPECT_EQ(zvvm::pGetServiceSql(L"Requetes", 2), nullptr);
}

// The first request loads the component (compatibility 7/74 checked, the
// SQL manager asked once to take the engine's utility object); later
// requests of any kind do not load again.
TEST_F(SqlLoadMoteur, EngineLoadsTheComponentOnce) {
  const int32_t nAvant = zvvm::nNbDemandesSql(L"SQLManager");
  CAny clValeur;
  ASSERT_TRUE(m_pclMoteur->vbEvalueRequete(L"1", 9, &clValeur, nullptr));
  EXPECT_EQ(zvvm::nNbDemandesSql(L"SQLManager"), nAvant + 1);
  for (int32_t nType : {30, 31, 32, 6}) {
    void* p = m_pclMoteur->vpGetProxySQL(nType, nullptr);
    EXPECT_NE(p, nullptr) << nType;
    m_pclMoteur->vLibereProxySQL(nType, p);
  }
  EXPECT_EQ(m_pclMoteur->vpGetProxySQL(7, nullptr), nullptr);
  EXPECT_EQ(zvvm::nNbDemandesSql(L"SQLManager"), nAvant + 2);  // the 32 asked just above
}

// The engine's evaluation of an expression text through the component.
TEST_F(SqlLoadMoteur, EngineEvaluatesConstantExpressions) {
  CAny clValeur;
  ASSERT_TRUE(m_pclMoteur->vbEvalueRequete(L"1 + 2 * 3", 9, &clValeur, nullptr));
  ASSERT_EQ(clValeur.nGetCode(), 9);
  EXPECT_FALSE(clValeur.bNull());
  EXPECT_EQ(clValeur.Noyau().tLit<int64_t>(), 7);
  // Converted to the wanted type.
  ASSERT_TRUE(m_pclMoteur->vbEvalueRequete(L"7 / 2", 9, &clValeur, nullptr));
  ASSERT_EQ(clValeur.nGetCode(), 9);
  EXPECT_EQ(clValeur.Noyau().tLit<int64_t>(), 3);
  // A null stays a null, of the wanted type.
  ASSERT_TRUE(m_pclMoteur->vbEvalueRequete(L"NULL + 1", 9, &clValeur, nullptr));
  EXPECT_TRUE(clValeur.bNull());
  EXPECT_EQ(clValeur.nGetCode(), 9);
  // An expression that cannot be prepared answers false, the value empty.
  EXPECT_FALSE(m_pclMoteur->vbEvalueRequete(L"1 +", 9, &clValeur, nullptr));
  EXPECT_EQ(clValeur.nGetCode(), CAny().nGetCode());
  EXPECT_FALSE(clValeur.bNull());
}

// The expression object the engine's request manager hands out.
TEST_F(SqlLoadMoteur, ExpressionObjectOfTheRequestManager) {
  stManager m(m_pclMoteur);
  ASSERT_NE(m.p, nullptr);
  CXError clErreur(nullptr);
  IExpEvaluable* pcl = m.p->vpclCreeExpression(L"1 + 2 * 3", nullptr, nullptr, nullptr, 0, &clErreur);
  ASSERT_NE(pcl, nullptr) << clErreur.pszGetMessage();
  EXPECT_TRUE(pcl->vbEstConstante());
  pcl->vnRelease();
  EXPECT_EQ(m.p->vpclCreeExpression(L"1 +", nullptr, nullptr, nullptr, 0, &clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), 56000002u);
}

TEST_F(SqlLoadMoteur, StatementsOfARequestAndTheirTexts) {
  stManager m(m_pclMoteur);
  ASSERT_NE(m.p, nullptr);
  const std::wstring sRequete = L"SELECT a FROM t; UPDATE t SET a = 1 WHERE b > 2 ;DELETE FROM t WHERE a IS NULL";
  CXError clErreur(nullptr);
  ITableauCommandes* pcl = m.p->vpclAnalyseSeule(&clErreur, nullptr, sRequete.c_str(), 0x40);
  ASSERT_NE(pcl, nullptr) << clErreur.pszGetMessage();
  ASSERT_EQ(pcl->vnGetNombre(), 3);
  const int32_t anCodes[] = {1, 3, 5};
  const wchar_t* apszTextes[] = {L"SELECT a FROM t", L"UPDATE t SET a = 1 WHERE b > 2",
                                 L"DELETE FROM t WHERE a IS NULL"};
  for (int32_t i = 0; i < 3; ++i) {
    ICommandeSql* pclCommande = pcl->vpGetElement(i);
    EXPECT_EQ(pclCommande->vnGetTypeRequete(), anCodes[i]);
    CXYString<wchar_t> s;
    ASSERT_TRUE(pclCommande->vbEcritSQLSimple(&s, false));
    EXPECT_STREQ(s.pszGet(), apszTextes[i]);
  }
  pcl->vLibere();
}

TEST_F(SqlLoadMoteur, SyntaxErrorAtItsColumn) {
  stManager m(m_pclMoteur);
  ASSERT_NE(m.p, nullptr);
  CXError clErreur(nullptr);
  EXPECT_EQ(m.p->vpclAnalyseSeule(&clErreur, nullptr, L"SELECT a FROM t WHERE", 0x40), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), 28000002u);
  uint64_t n = 0;
  ASSERT_TRUE(clErreur.bGetInfo(39, &n));
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(n), L"0\t21\t0\t21");
  CXError clErreur2(nullptr);
  EXPECT_EQ(m.p->vpclAnalyseSeule(&clErreur2, nullptr, L"SELECT 'abc", 0x40), nullptr);
  EXPECT_EQ(clErreur2.dwGetNumero(), 28000002u);
  EXPECT_NE(std::wstring(clErreur2.pszGetMessage()).find(L"'abc"), std::wstring::npos) << clErreur2.pszGetMessage();
}

TEST_F(SqlLoadMoteur, OtherEntriesReportTheirAbsence) {
  stManager m(m_pclMoteur);
  ASSERT_NE(m.p, nullptr);
  CXError clErreur(nullptr);
  EXPECT_EQ(m.p->vpclAnalyseEtPrepare(&clErreur, L"q", 0, nullptr, nullptr, L"SELECT 1", nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), 28000002u);
  const uint32_t anVersions[] = {0x30002};
  stBLOCOCTETS st{anVersions, 4};
  EXPECT_TRUE(m.p->vbEstSauvegardeRecente(&st));
  CXYString<wchar_t> s;
  m.p->vAnalyseLexicale("SELECT L'x' FROM t", &s);
  EXPECT_STREQ(s.pszGet(), L"SELECT L'x' FROM t");
  CXYString<wchar_t> s1, s2;
  EXPECT_TRUE(m.p->vbGetTexteSelect(L"SELECT a FROM t", &s1, &s2, nullptr));
  EXPECT_STREQ(s1.pszGet(), L"SELECT a FROM t");
  EXPECT_FALSE(m.p->vbGetTexteSelect(L"SELECT 1 FROM dual", &s1, &s2, nullptr));
}

}  // namespace
