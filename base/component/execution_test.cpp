#include "base/component/execution.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/string/xystring.h"

// A virtual machine of the test itself: the test program exports
// "Execution", so the handle of the program serves as the machine's handle.
namespace {

class CLocaleTest final : public IInfoLocale {
 public:
  int32_t m_nVersion = 5;
  int32_t vnGetLocaleCourante() override { return 0x40C; }
  int32_t vnGetVersion() override { return m_nVersion; }
  int32_t vnCompareChaines(int32_t, uint32_t, const wchar_t*, int32_t, const wchar_t*, int32_t) override { return 0; }
  int32_t vnCompareChainesCourante(uint32_t, const wchar_t*, int32_t, const wchar_t*, int32_t) override { return 0; }
  int32_t vnConvertitChaine(int32_t, uint32_t, const wchar_t*, int32_t, wchar_t*, int32_t) override { return 5; }
  int32_t vnGetPageDeCodeCourante() override { return 1252; }
  int32_t vnGetSeparateurDecimal() override { return L','; }
  int32_t vnGetSeparateurMilliers() override { return L' '; }
  void vReserve9() override {}
  int32_t vnTransformeZoneA(int32_t, const char*, int32_t, char*, int32_t) override { return 0; }
  void vReserve11() override {}
  int32_t vnConvertitChaineA(int32_t, uint32_t, const char*, int32_t nSource, char*, int32_t) override {
    return nSource + 40;
  }
  void vReserve13() override {}
  void vReserve14() override {}
  int32_t vnGetLocaleFormat(int32_t) override { return 0x40C; }
  int32_t vnConvertitChaineEx(int32_t, uint32_t, const wchar_t*, int32_t, wchar_t*, int32_t) override { return 16; }
  void vReserve17() override {}
  void vReserve18() override {}
  IInfoLocale* vpGetInterface() override { return this; }
  int32_t vnGetLangueCourante() override { return 12; }
  void vReserve21() override {}
  stLANGUE vstGetLangueCourante() override { return {12, 7}; }
};

CLocaleTest g_locale;

// Names a function descriptor by its number.
class CDescripteursTest final : public IServiceDescripteur {
 public:
  const wchar_t* vpszGetNom(const void* p, int64_t nLongueur, int64_t nNombre) override {
    EXPECT_EQ(nLongueur, -1);
    m_sNom = L"f" + std::to_wstring(static_cast<const stDESCFONCTION*>(p)->nNumero) + L"/" + std::to_wstring(nNombre);
    return m_sNom.c_str();
  }
  std::wstring m_sNom;
};
CDescripteursTest g_descripteurs;
std::vector<intptr_t> g_indicesDemandes;
int g_nRegistre;  // stands for the type registry

}  // namespace

extern "C" __attribute__((visibility("default"))) int64_t Execution(int32_t nCode, void* pArgument, void*, void*,
                                                                     void*) {
  if (nCode != kExecutionService) return 0;
  const auto nIndice = reinterpret_cast<intptr_t>(pArgument);
  g_indicesDemandes.push_back(nIndice);
  switch (nIndice) {
    case 1: return 30;
    case 7: return 0x7000;
    case 9: return reinterpret_cast<int64_t>(&g_nRegistre);
    case 12: return reinterpret_cast<int64_t>(static_cast<IInfoLocale*>(&g_locale));
    case 15: return reinterpret_cast<int64_t>(static_cast<IServiceDescripteur*>(&g_descripteurs));
    default: return 0;
  }
}

namespace {

struct stCompteurs {
  int nCrees = 0, nDetruits = 0, nDebuts = 0, nFins = 0, n4879 = 0;
  bool bInitialise = true;
};
stCompteurs g_compteurs;

class CExecutionTest : public CBaseExecutionDLL {
 public:
  CExecutionTest() { ++g_compteurs.nCrees; }
  ~CExecutionTest() override { ++g_compteurs.nDetruits; }
  bool vbInitialise() override { return g_compteurs.bInitialise; }
  void vDebutExecution(int32_t, int32_t) override { ++g_compteurs.nDebuts; }
  void vFinExecution(void*, void*, void*, void*) override { ++g_compteurs.nFins; }
  void vSurEvenement4879(void*, void*, void*, void*) override { ++g_compteurs.n4879; }
};

const stDEFINITIONCOMPOSANTE kstDefinition = {
    .pstModule = nullptr,
    .pfnCreeComposante = nullptr,
    .pfnService = nullptr,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CExecutionTest); },
    .pfnPremiereInitialisation = nullptr,
    .pfnDerniereTerminaison = nullptr,
    .pstProxys1 = nullptr,
    .nNbProxys1 = 0,
    .pstProxys2 = nullptr,
    .nNbProxys2 = 0,
};

void* hMachine() { return dlopen(nullptr, RTLD_NOW); }

int64_t nExecute(int32_t nCode, void* p = nullptr) {
  return zvcomposante::nExecution(kstDefinition, nCode, p, nullptr, nullptr, nullptr);
}

class Execution : public ::testing::Test {
 protected:
  void SetUp() override {
    CBaseExecutionDLL::Detruit();
    g_compteurs = {};
    g_locale.m_nVersion = 5;
    g_indicesDemandes.clear();
  }
  void TearDown() override { CBaseExecutionDLL::Detruit(); }

  stDEMARRAGE stDemarrage(uint64_t nVersion = 16, void* pRacine = nullptr) {
    return {nVersion, hMachine(), 3, 4, static_cast<IServiceRacine*>(pRacine)};
  }
};

TEST_F(Execution, NestedStartsEndOnTheLastEnd) {
  stDEMARRAGE st = stDemarrage();
  EXPECT_EQ(nExecute(3985, &st), 1);
  EXPECT_EQ(nExecute(3985, &st), 1);
  EXPECT_EQ(g_compteurs.nCrees, 1);
  EXPECT_EQ(g_compteurs.nDebuts, 2);
  EXPECT_EQ(nExecute(4875), 1);
  EXPECT_EQ(g_compteurs.nFins, 0);
  EXPECT_NE(CBaseExecutionDLL::pclGetExecution(), nullptr);
  EXPECT_EQ(nExecute(4875), 1);
  EXPECT_EQ(g_compteurs.nFins, 1);
  EXPECT_EQ(g_compteurs.nDetruits, 1);
  EXPECT_EQ(CBaseExecutionDLL::pclGetExecution(), nullptr);
  EXPECT_EQ(nExecute(4875), 1);  // nothing left to end
}

TEST_F(Execution, StartBindsServicesInOrder) {
  stDEMARRAGE st = stDemarrage();
  ASSERT_EQ(nExecute(3985, &st), 1);
  const std::vector<intptr_t> attendus = {22, 9, 10, 12, 13, 21, 15, 20, 24, 14, 17, 7, 1, 5, 3, 4, 23};
  EXPECT_EQ(g_indicesDemandes, attendus);
  EXPECT_EQ(stGetServicesVM().nModeExecution, 30);
  EXPECT_EQ(static_cast<void*>(stGetServicesVM().pclRegistreTypes), &g_nRegistre);
  EXPECT_EQ(stGetServicesVM().pclInfoLocale, &g_locale);
  EXPECT_STREQ(pszGetNomProduit(), L"TAMREL");
}

TEST_F(Execution, ServiceRootComesFromARecentStartRecordOnly) {
  int nRacine;
  stDEMARRAGE st = stDemarrage(16, &nRacine);
  ASSERT_EQ(nExecute(3985, &st), 1);
  EXPECT_EQ(static_cast<void*>(stGetServicesVM().pclRacine), &nRacine);
  CBaseExecutionDLL::Detruit();
  st = stDemarrage(8, &nRacine);
  ASSERT_EQ(nExecute(3985, &st), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(stGetServicesVM().pclRacine), 0x7000);
}

TEST_F(Execution, FailedStartsDropTheExecutionObjectSoARetryBindsAgain) {
  // A library without "Execution" cannot be bound.
  void* hSansExecution = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(hSansExecution, nullptr);
  stDEMARRAGE st{16, hSansExecution, 0, 0, nullptr};
  EXPECT_EQ(nExecute(3985, &st), 0);
  EXPECT_EQ(CBaseExecutionDLL::pclGetExecution(), nullptr);
  EXPECT_EQ(g_compteurs.nDetruits, 1);
  dlclose(hSansExecution);

  g_compteurs.bInitialise = false;
  st = stDemarrage();
  EXPECT_EQ(nExecute(3985, &st), 0);
  EXPECT_EQ(CBaseExecutionDLL::pclGetExecution(), nullptr);

  g_compteurs.bInitialise = true;
  g_indicesDemandes.clear();
  EXPECT_EQ(nExecute(3985, &st), 1);
  EXPECT_FALSE(g_indicesDemandes.empty());
}

TEST_F(Execution, CodesWithoutAStart) {
  struct stCas {
    int32_t nCode;
    int64_t nAttendu;
  };
  // Without a start there is no type registry bound by this test's first
  // call; 4963 then answers 1.
  for (const stCas& c : {stCas{4875, 1}, stCas{5238, 0}, stCas{5684, 1}, stCas{5864, 1}, stCas{4879, 1},
                         stCas{9999, 0}}) {
    EXPECT_EQ(nExecute(c.nCode), c.nAttendu) << c.nCode;
  }
  EXPECT_EQ(g_compteurs.n4879, 0);
}

TEST_F(Execution, NotificationsReachTheExecutionObject) {
  stDEMARRAGE st = stDemarrage();
  ASSERT_EQ(nExecute(3985, &st), 1);
  EXPECT_EQ(nExecute(4879), 1);
  EXPECT_EQ(g_compteurs.n4879, 1);
  EXPECT_EQ(nExecute(4963), 1);  // registry bound, base answer true
  EXPECT_EQ(nExecute(5238), 0);  // base answer false
  CBaseExecutionDLL::Detruit();
  EXPECT_EQ(nExecute(4963), 2);  // registry bound, no execution object
}

TEST_F(Execution, OldLocaleInterfacesAreWrapped) {
  g_locale.m_nVersion = 4;
  stDEMARRAGE st = stDemarrage();
  ASSERT_EQ(nExecute(3985, &st), 1);
  IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
  ASSERT_NE(pcl, &g_locale);
  const stLANGUE st4 = pcl->vstGetLangueCourante();
  EXPECT_EQ(pcl->vnConvertitChaineA(0x40C, 1, "ab", 2, nullptr, 0), 42) << "the 8-bit mapping is forwarded";
  EXPECT_EQ(st4.nLangue, 12);
  EXPECT_EQ(st4.nSousLangue, 2);
  EXPECT_EQ(pcl->vnConvertitChaineEx(0, 0, L"", 0, nullptr, 0), 5);  // the old mapping answers
  EXPECT_EQ(pcl->vpGetInterface(), pcl);

  // A newer interface installed later is used as it is; an old one is
  // wrapped again.
  g_locale.m_nVersion = 5;
  EXPECT_EQ(nExecute(4878, static_cast<IInfoLocale*>(&g_locale)), 1);
  EXPECT_EQ(stGetServicesVM().pclInfoLocale, &g_locale);
  EXPECT_EQ(stGetServicesVM().pclInfoLocale->vstGetLangueCourante().nSousLangue, 7);
  g_locale.m_nVersion = 3;
  EXPECT_EQ(nExecute(4878, static_cast<IInfoLocale*>(&g_locale)), 1);
  EXPECT_EQ(stGetServicesVM().pclInfoLocale->vstGetLangueCourante().nSousLangue, 2);
}

TEST_F(Execution, DescriptorNamesComeFromTheVirtualMachine) {
  stDEMARRAGE st = stDemarrage();
  ASSERT_EQ(nExecute(3985, &st), 1);
  stDESCFONCTION astFonctions[2];
  astFonctions[0].nNumero = 7;
  astFonctions[1].nNumero = 9;
  CXYString<wchar_t> s;
  GetNomDescripteur(s, 1, astFonctions, 2);
  EXPECT_STREQ(s.pszGet(), L"f9/2");
  GetNomDescripteur(s, 2, astFonctions, 2);
  EXPECT_TRUE(s.bVide());
}

TEST(LangueModule, BecomesNineWhenFirstAsked) { EXPECT_EQ(nGetLangueModule(), 9); }

}  // namespace
