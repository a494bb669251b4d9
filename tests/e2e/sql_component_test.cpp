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

// A request manager from the lookup, destroyed with the scope.
struct stManager {
  IRequeteManager* p = static_cast<IRequeteManager*>(zvvm::pGetServiceSql(L"RequeteManager", 2));
  ~stManager() {
    if (p != nullptr) p->vnDetruit();
  }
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

// The road of the engine manager: the library of module 28, its
// compatibility with the engine (7, version 74), the SQL manager receiving
// the engine's utility object, then a request manager by kind and version.
TEST(SqlLoad, AsTheEngineManagerLoadsIt) {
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

// What the engine manager's evaluation of an expression text gets.
TEST(SqlLoad, EvaluatesConstantExpressions) {
  stManager m;
  ASSERT_NE(m.p, nullptr);
  CXError clErreur(nullptr);
  IExpEvaluable* pcl = m.p->vpclCreeExpression(L"1 + 2 * 3", nullptr, nullptr, nullptr, 0, &clErreur);
  ASSERT_NE(pcl, nullptr) << clErreur.pszGetMessage();
  EXPECT_TRUE(pcl->vbEstConstante());
  CAny clValeur;
  ASSERT_TRUE(pcl->vbEvalue(clValeur));
  ASSERT_EQ(clValeur.nGetCode(), 9);
  EXPECT_EQ(clValeur.Noyau().tLit<int64_t>(), 7);
  pcl->vnRelease();

  pcl = m.p->vpclCreeExpression(L"NULL + 1", nullptr, nullptr, nullptr, 0, &clErreur);
  ASSERT_NE(pcl, nullptr) << clErreur.pszGetMessage();
  CAny clNull;
  ASSERT_TRUE(pcl->vbEvalue(clNull));
  EXPECT_TRUE(clNull.bNull());
  pcl->vnRelease();

  EXPECT_EQ(m.p->vpclCreeExpression(L"1 +", nullptr, nullptr, nullptr, 0, &clErreur), nullptr);
  EXPECT_EQ(clErreur.dwGetNumero(), 56000002u);
}

TEST(SqlLoad, StatementsOfARequestAndTheirTexts) {
  stManager m;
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

TEST(SqlLoad, SyntaxErrorAtItsColumn) {
  stManager m;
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

TEST(SqlLoad, OtherEntriesReportTheirAbsence) {
  stManager m;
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
