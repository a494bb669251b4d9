// The engine loaded through the stand-in virtual machine asks it for the
// host's services by number, module and name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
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
