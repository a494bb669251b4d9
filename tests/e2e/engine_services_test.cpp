// The engine loaded through the stand-in virtual machine asks it for the
// host's services by number, module and name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/execution.h"
#include "base/component/component_records.h"
#include "base/component/vm_interfaces.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "vm/zvvm.h"

extern "C" int64_t Execution(int32_t nCode, void* pArgument, void*, void*, void*);

namespace {

IServiceRacine* pclRacine() {
  return reinterpret_cast<IServiceRacine*>(Execution(kExecutionService, reinterpret_cast<void*>(7), nullptr,
                                                     nullptr, nullptr));
}

TEST(ServicesNommes, EngineStartAsksForTheMainService) {
  const int32_t nAvant = zvvm::nNbDemandesService(L"MainVM");
  std::string sErreur;
  auto p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvkq64.so", sErreur);
  ASSERT_NE(p, nullptr) << sErreur;
  ASSERT_TRUE(p->bDemarre(sErreur)) << sErreur;
  EXPECT_EQ(zvvm::nNbDemandesService(L"MainVM"), nAvant + 1);
  p->Termine();
}

TEST(ServicesNommes, HostServicesByNumberModuleAndName) {
  IServiceRacine* pcl = pclRacine();
  ASSERT_NE(pcl, nullptr);
  struct Cas {
    int32_t nService, nModule;
    const wchar_t* pszNom;
    bool bRepondu;
  };
  const Cas aCas[] = {{100, 0, L"MainVM", true},         {3, 0, L"VMProjet", true},
                      {141, 14, L"KQTransaction", true}, {105, 0, L"ManagerVMServeurKQ", true},
                      {3, 14, L"VMProjet", false},       {101, 0, L"MainVM", false},
                      {7, 0, L"Inconnu", false}};
  for (const Cas& c : aCas) {
    SCOPED_TRACE(std::to_string(c.nService) + "/" + std::to_string(c.nModule));
    const int32_t nAvant = zvvm::nNbDemandesService(c.pszNom);
    void* pService = pcl->vpGetServiceVM(c.nService, c.nModule, c.pszNom, nullptr, nullptr);
    EXPECT_EQ(pService != nullptr, c.bRepondu);
    EXPECT_EQ(zvvm::nNbDemandesService(c.pszNom), nAvant + 1);
  }
  // A name set absent answers null until it is back.
  zvvm::SetServiceNommeAbsent(L"VMProjet", true);
  EXPECT_EQ(pcl->vpGetServiceVM(3, 0, L"VMProjet", nullptr, nullptr), nullptr);
  zvvm::SetServiceNommeAbsent(L"VMProjet", false);
  EXPECT_NE(pcl->vpGetServiceVM(3, 0, L"VMProjet", nullptr, nullptr), nullptr);
}

TEST(ServicesNommes, LibraryOfAModuleIsItsLoadedComponent) {
  IServiceRacine* pcl = pclRacine();
  ASSERT_NE(pcl, nullptr);
  void* h = pcl->vpGetLibrairieModule(42, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(dlsym(h, "CheckVersion"), nullptr);
  EXPECT_EQ(pcl->vpGetLibrairieModule(42, nullptr), h);
  EXPECT_EQ(pcl->vpGetLibrairieModule(12345, nullptr), nullptr);
}

}  // namespace

namespace {

// A function whose engine operation is not built yet answers false with
// error 73269 in the component's error object, through every overload.
TEST(FonctionsMoteur, UnbuiltFunctionsReportTheirError) {
  std::string sErreur;
  auto p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvkq64.so", sErreur);
  ASSERT_NE(p, nullptr) << sErreur;
  ASSERT_TRUE(p->bDemarre(sErreur)) << sErreur;
  const stINFOCOMPOSANTE* pst = p->pstGetDescription();
  ASSERT_NE(pst, nullptr);
  ASSERT_GT(pst->nNbFonctions, 0);
  auto* pclObjet = static_cast<IYJLibrary*>(p->stGetExports().pfnQueryProxy(60));
  ASSERT_NE(pclObjet, nullptr);
  const wchar_t* pszTable = L"Clients";
  const wchar_t* pszCle = L"Nom";
  int64_t nOptions = 128;
  void* apArguments[] = {&pszTable, &pszCle, &nOptions};
  for (int32_t i = 0; i < pst->nNbFonctions; ++i) {
    const stDESCFONCTION& stFonction = pst->pstFonctions[i];
    EXPECT_EQ(stFonction.nModule, 7u);
    EXPECT_EQ(stFonction.nIndice, static_cast<uint32_t>(i));
    for (uint32_t k = 0; k < stFonction.nNbSurcharges; ++k) {
      SCOPED_TRACE(std::to_string(stFonction.nNumero) + "/" + std::to_string(k));
      pclObjet->vpclGetErreur()->Efface();
      const zvvm::stRESULTAT r = zvvm::stAppelleStub(stFonction.pstSurcharges[k].pfnStub, pclObjet, apArguments);
      EXPECT_TRUE(r.bPresent);
      EXPECT_EQ(r.nTypeCode, 1u);
      EXPECT_EQ(r.nEntier, 0);
      EXPECT_EQ(pclObjet->vpclGetErreur()->dwGetNumero(), 73269u);
      EXPECT_EQ(pclObjet->vpclGetErreur()->nGetNiveau(), 3);
    }
  }
  pclObjet->vnDetruit();
  p->Termine();
}

}  // namespace
