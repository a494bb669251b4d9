// The component interface of the real libraries, driven through the stand-in
// virtual machine as the virtual machine drives it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "base/component/yj_library.h"
#include "vm/zvvm.h"

namespace {

std::string sChemin(const char* pszFichier) { return zvvm::sDossierComposantes() + "/" + pszFichier; }

std::unique_ptr<zvvm::CComposante> pOuvre(const char* pszFichier) {
  std::string sErreur;
  auto p = zvvm::CComposante::pOuvre(sChemin(pszFichier), sErreur);
  EXPECT_NE(p, nullptr) << sErreur;
  return p;
}

struct stComposante {
  const char* pszFichier;
  int32_t nModule;
  const wchar_t* pszTag;
  int32_t nValeurPropre;
  const char* pszVersion;
};
const stComposante kastComposantes[] = {{"zvkq64.so", 7, L"ZVKQ", 1407, "31.7.656.0"},
                                        {"zvmdl64.so", 70, L"ZVMDL", 15, "31.7.452.0"},
                                        {"zvzip64.so", 42, L"ZVZIP", 88, "31.7.118.0"}};

void PrintTo(const stComposante& c, std::ostream* os) { *os << c.pszFichier; }

class Composantes : public ::testing::TestWithParam<stComposante> {};

TEST_P(Composantes, DescribeThemselves) {
  const stComposante& c = GetParam();
  auto p = pOuvre(c.pszFichier);
  ASSERT_NE(p, nullptr);
  const auto& st = p->stGetExports();
  EXPECT_EQ(st.pfnCheckVersion(), 31);
  std::string sErreur;
  ASSERT_TRUE(p->bDemarre(sErreur)) << sErreur;
  EXPECT_EQ(st.pfnInfo(0, 0), 18);
  EXPECT_EQ(st.pfnInfo(1, 0), c.nModule);
  EXPECT_EQ(st.pfnInfo(2, 0), c.nValeurPropre);
  EXPECT_EQ(st.pfnInfo(32, 0), 2);
  EXPECT_EQ(st.pfnInfo(34, 0), 0);
  for (int32_t nType : {7, 8, 9, 10, 11, 12, 30, 31}) EXPECT_EQ(st.pfnInfo(nType, 0), 0) << nType;
  // The indexed texts hold three entries; past them the answer is 0.
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(st.pfnInfo(4, 2)), L"");
  EXPECT_EQ(st.pfnInfo(4, 3), 0);
  EXPECT_EQ(st.pfnInfo(27, 1000000), 0);
  EXPECT_EQ(st.pfnInfo(27, -1), 0);

  const stINFOCOMPOSANTE* pst = p->pstGetDescription();
  ASSERT_NE(pst, nullptr);
  EXPECT_EQ(pst->nTaille, 208u);
  EXPECT_EQ(pst->nModule, c.nModule);
  EXPECT_EQ(pst->nFormat, 18);
  EXPECT_STREQ(pst->pszTagModule, c.pszTag);

  auto* pclObjet = static_cast<IYJLibrary*>(st.pfnQueryProxy(60));
  ASSERT_NE(pclObjet, nullptr);
  EXPECT_EQ(pclObjet->vnGetNumeroModule(), c.nModule);
  EXPECT_EQ(pclObjet->vnGetVersion(), 8);
  EXPECT_EQ(pclObjet->vpclGetErreur()->nGetNiveau(), 1);
  EXPECT_EQ(pclObjet->vpclGetErreur()->nGetModule(), c.nModule);
  EXPECT_EQ(pclObjet->vnDetruit(), 0);
  EXPECT_EQ(st.pfnQueryProxy(12345), nullptr);

  EXPECT_EQ(st.pfnCommande(5, nullptr), 0);
  p->Termine();
}

TEST_P(Composantes, LifeCycleCountsInitialisationsAndStarts) {
  auto p = pOuvre(GetParam().pszFichier);
  ASSERT_NE(p, nullptr);
  const auto& st = p->stGetExports();
  void* hVM = zvvm::hGetLibrairieVM();
  // A term before any init is ignored: the first init still initialises.
  st.pfnTerm();
  EXPECT_EQ(st.pfnInit(p->hGetLibrairie()), 1);
  EXPECT_EQ(st.pfnInit(p->hGetLibrairie()), 1);
  EXPECT_EQ(st.pfnInitConv(hVM, 2, 2), 1);
  EXPECT_EQ(st.pfnInitCalc(hVM, 2, 2), 1);
  // Code 4963 tells whether an execution object exists once the type
  // registry is bound: 1 with one (types found), 2 without.
  stDEMARRAGE stDemarrage{16, hVM, 0, 0, nullptr};
  EXPECT_EQ(st.pfnExecution(3985, &stDemarrage, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st.pfnExecution(4963, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st.pfnExecution(3985, &stDemarrage, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st.pfnExecution(4875, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st.pfnExecution(4963, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st.pfnExecution(4875, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st.pfnExecution(4963, nullptr, nullptr, nullptr, nullptr), 2);

  // The last term releases the execution object even without an end.
  EXPECT_EQ(st.pfnExecution(3985, &stDemarrage, nullptr, nullptr, nullptr), 1);
  st.pfnTerm();
  EXPECT_EQ(st.pfnExecution(4963, nullptr, nullptr, nullptr, nullptr), 1);
  st.pfnTerm();
  EXPECT_EQ(st.pfnExecution(4963, nullptr, nullptr, nullptr, nullptr), 2);
  st.pfnTerm();  // one too many: ignored
  EXPECT_EQ(st.pfnInit(p->hGetLibrairie()), 1);
  st.pfnTerm();
}

TEST_P(Composantes, ValueHelpersMustAllBeFound) {
  auto p = pOuvre(GetParam().pszFichier);
  ASSERT_NE(p, nullptr);
  const auto& st = p->stGetExports();
  void* hVM = zvvm::hGetLibrairieVM();
  EXPECT_EQ(st.pfnInitConv(hVM, 1, 2), 0);
  EXPECT_EQ(st.pfnInitConv(hVM, 2, 3), 0);
  EXPECT_EQ(st.pfnInitCalc(hVM, 1, 2), 0);
  // A library without the helpers: the binding fails at the first name.
  void* hSansHelpers = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(hSansHelpers, nullptr);
  EXPECT_EQ(st.pfnInitConv(hSansHelpers, 2, 2), 0);
  EXPECT_EQ(st.pfnInitCalc(hSansHelpers, 2, 2), 0);
  dlclose(hSansHelpers);
  EXPECT_EQ(st.pfnInitConv(hVM, 2, 2), 1);
  EXPECT_EQ(st.pfnInitCalc(hVM, 2, 2), 1);
}

TEST_P(Composantes, UnloadAndReload) {
  for (int i = 0; i < 2; ++i) {
    auto p = pOuvre(GetParam().pszFichier);
    ASSERT_NE(p, nullptr);
    std::string sErreur;
    ASSERT_TRUE(p->bDemarre(sErreur)) << sErreur;
    EXPECT_EQ(p->stGetExports().pfnInfo(1, 0), GetParam().nModule);
    p.reset();
    // Nothing keeps the library loaded once it is closed.
    EXPECT_EQ(dlopen(sChemin(GetParam().pszFichier).c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  }
}

TEST_P(Composantes, ResourcesByNumberAndExactKindName) {
  auto p = pOuvre(GetParam().pszFichier);
  ASSERT_NE(p, nullptr);
  static const char kDonnees[] = "<a/>";
  const stRESSOURCE astRessources[] = {{9934, L"IMAGE", "png", 3}, {9517, L"XML", kDonnees, 4}};
  const stINFOMODULE stModule{.nModule = 70, .pstRessources = astRessources, .nNbRessources = 2};
  uint32_t nTaille = 77;
  EXPECT_EQ(p->stGetExports().pfnChargeRessource(&stModule, 9517, L"XML", &nTaille), kDonnees);
  EXPECT_EQ(nTaille, 4u);
  nTaille = 77;
  EXPECT_EQ(p->stGetExports().pfnChargeRessource(&stModule, 9517, L"xml", &nTaille), nullptr);
  EXPECT_EQ(p->stGetExports().pfnChargeRessource(&stModule, 9934, L"XML", &nTaille), nullptr);
  EXPECT_EQ(nTaille, 77u);
  EXPECT_EQ(p->stGetExports().pfnChargeRessource(&stModule, 9517, L"XML", nullptr), kDonnees);
}

TEST_P(Composantes, HostStringHookIsAccepted) {
  auto p = pOuvre(GetParam().pszFichier);
  ASSERT_NE(p, nullptr);
  auto hook = +[](uint32_t, wchar_t*, int32_t) -> int32_t { return 0; };
  EXPECT_EQ(p->stGetExports().pfnCommande(2, reinterpret_cast<void*>(hook)), 1);
}

INSTANTIATE_TEST_SUITE_P(Livrables, Composantes, ::testing::ValuesIn(kastComposantes),
                         [](const auto& info) { return std::string(info.param.pszFichier).substr(0, 6); });

std::set<std::string> ExportsDefinis(const std::string& sFichier) {
  std::set<std::string> noms;
  const std::string sCommande = "nm -D --defined-only " + sChemin(sFichier.c_str());
  FILE* f = popen(sCommande.c_str(), "r");
  if (f == nullptr) return noms;
  std::array<char, 512> ligne;
  while (std::fgets(ligne.data(), ligne.size(), f) != nullptr) {
    char cType;
    char szNom[400];
    if (std::sscanf(ligne.data(), "%*s %c %399s", &cType, szNom) == 2) noms.insert(szNom);
  }
  pclose(f);
  return noms;
}

TEST(Exports, ExactlyTheComponentInterface) {
  std::set<std::string> interface = {
      "CheckVersion",   "bExternalInitLibrary", "ExternalTermLibrary", "bInitYJConvFromVM",
      "bInitYJCalcFromVM", "Execution",         "pQueryProxy",         "InfoComposante",
      "CommandeComposante", "DeclareProxy",     "DLLRES_pLoadResourceModule"};
  EXPECT_EQ(ExportsDefinis("zvmdl64.so"), interface);
  EXPECT_EQ(ExportsDefinis("zvzip64.so"), interface);
  interface.insert("bDLLCompatible");
  EXPECT_EQ(ExportsDefinis("zvkq64.so"), interface);
}

TEST(Moteur, CompatibilityCheck) {
  auto p = pOuvre("zvkq64.so");
  ASSERT_NE(p, nullptr);
  auto pfn = p->stGetExports().pfnDLLCompatible;
  ASSERT_NE(pfn, nullptr);
  struct stCas {
    int32_t nModule;
    uint32_t nVersion;
    int64_t nReponse;
    uint32_t nRequise;
  };
  const stCas cas[] = {{28, 73, 0, 74}, {28, 74, 1, 74}, {11, 0, 0, 1}, {404, 3, 1, 1},
                       {401, 5, 1, 2},  {401, 0, 0, 2},  {7, 74, 0, 999}};
  for (const stCas& c : cas) {
    uint32_t nRequise = 999;
    EXPECT_EQ(pfn(c.nModule, c.nVersion, &nRequise), c.nReponse) << c.nModule << " " << c.nVersion;
    EXPECT_EQ(nRequise, c.nRequise) << c.nModule;
  }
}

TEST(Moteur, DeclaresItsProxies) {
  auto p = pOuvre("zvkq64.so");
  ASSERT_NE(p, nullptr);
  const stPROXY* p1 = nullptr;
  const stPROXY* p2 = nullptr;
  uint16_t n1 = 0, n2 = 0;
  p->stGetExports().pfnDeclareProxy(&p1, &n1, &p2, &n2);
  ASSERT_EQ(n1, 7);
  ASSERT_EQ(n2, 1);
  EXPECT_EQ(p1[6].nNumero, 711);
  EXPECT_EQ(p2[0].nNumero, 14);
  EXPECT_EQ(p2[0].nValeur1, 0x8D);

  auto pm = pOuvre("zvmdl64.so");
  ASSERT_NE(pm, nullptr);
  pm->stGetExports().pfnDeclareProxy(&p1, &n1, &p2, &n2);
  EXPECT_EQ(p1, nullptr);
  EXPECT_EQ(n1 + n2, 0);
}

}  // namespace
