// The engine loaded through the stand-in virtual machine asks it for the
// host's services by number, module and name.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <string>

#include "base/component/execution.h"
#include "base/component/component_records.h"
#include "base/component/vm_interfaces.h"
#include "base/component/yj_library.h"
#include "base/error/xerror.h"
#include "engine/manager/kq_manager_interfaces.h"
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

// In a child process: a component loaded through the service root stays
// loaded until the process ends, which other tests of this program would see.
TEST(ServicesNommes, LibraryOfAModuleIsItsLoadedComponent) {
  const pid_t nPid = fork();
  ASSERT_NE(nPid, -1);
  if (nPid == 0) {
    IServiceRacine* pcl = pclRacine();
    void* h = pcl != nullptr ? pcl->vpGetLibrairieModule(42, nullptr) : nullptr;
    const bool b = h != nullptr && dlsym(h, "CheckVersion") != nullptr &&
                   pcl->vpGetLibrairieModule(42, nullptr) == h && pcl->vpGetLibrairieModule(12345, nullptr) == nullptr;
    _exit(b ? 0 : 1);
  }
  int nStatut = 0;
  ASSERT_EQ(waitpid(nPid, &nStatut, 0), nPid);
  EXPECT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
}

}  // namespace

namespace {

// The engine's manager, asked for an object of the SQL component, loads it
// through the stand-in, checks it and hands out its objects by kind. Run in
// a child: the components stay loaded for the rest of the process.
TEST(ComposanteSQL, LoadedByTheEngineOnFirstRequest) {
  if (access((zvvm::sDossierComposantes() + "/zvsql64.so").c_str(), R_OK) != 0) {
    GTEST_SKIP() << "zvsql64.so is not built";
  }
  const pid_t nPid = fork();
  ASSERT_NE(nPid, -1);
  if (nPid == 0) {
    std::string sErreur;
    auto p = zvvm::CComposante::pOuvre(zvvm::sDossierComposantes() + "/zvkq64.so", sErreur);
    if (p == nullptr || !p->bDemarre(sErreur)) _exit(2);
    auto* pclManager = static_cast<IKQManager*>(p->stGetExports().pfnQueryProxy(76));
    if (pclManager == nullptr) _exit(3);
    CXError* pclErreur = static_cast<IYJLibrary*>(p->stGetExports().pfnQueryProxy(60))->vpclGetErreur();
    if (pclManager->vpGetProxySQL(7, pclErreur) != nullptr) _exit(4);
    void* pRequetes = pclManager->vpGetProxySQL(30, pclErreur);
    void* pGestionnaire = pclManager->vpGetProxySQL(32, pclErreur);
    if (pRequetes == nullptr || pGestionnaire == nullptr) _exit(5);
    pclManager->vLibereProxySQL(30, pRequetes);
    pclManager->vLibereProxySQL(32, pGestionnaire);
    _exit(0);
  }
  int nStatut = 0;
  ASSERT_EQ(waitpid(nPid, &nStatut, 0), nPid);
  ASSERT_TRUE(WIFEXITED(nStatut));
  EXPECT_EQ(WEXITSTATUS(nStatut), 0);
}

}  // namespace
