#include "base/component/execution.h"

#include <dlfcn.h>

#include <mutex>

#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/string/xystring.h"

namespace {

stSERVICESVM g_stServices{};
CBaseExecutionDLL* g_pclExecution = nullptr;
int32_t g_nDemarrages = 0;
int32_t g_nLangueModule = 0;

std::mutex g_mutexEnveloppe;
CWrapperIInfoLocaleVersion4* g_pclEnveloppe = nullptr;

int64_t nServiceVM(int32_t nIndice) {
  return g_stServices.pfnExecutionVM(kExecutionService, reinterpret_cast<void*>(static_cast<intptr_t>(nIndice)),
                                     nullptr, nullptr, nullptr);
}

template <class T>
T* pServiceVM(int32_t nIndice) {
  return reinterpret_cast<T*>(nServiceVM(nIndice));
}

// Interfaces of version 4 and older are presented through the library's one
// wrapper, which follows the latest interface installed.
IInfoLocale* pclInterfaceLocale(IInfoLocale* pcl) {
  constexpr int32_t kDerniereVersionEnveloppee = 4;
  if (pcl == nullptr || pcl->vnGetVersion() > kDerniereVersionEnveloppee) return pcl;
  std::lock_guard verrou(g_mutexEnveloppe);
  if (g_pclEnveloppe == nullptr) {
    g_pclEnveloppe = new CWrapperIInfoLocaleVersion4(pcl);
  } else {
    g_pclEnveloppe->SetEnveloppe(pcl);
  }
  return g_pclEnveloppe;
}

void OublieExecution() {
  delete g_pclExecution;
  g_pclExecution = nullptr;
}

int64_t nDemarre(const stDEFINITIONCOMPOSANTE& stDefinition, const stDEMARRAGE* pstDemarrage) {
  if (g_pclExecution == nullptr) {
    g_pclExecution = stDefinition.pfnCreeExecution();
    const bool bRacineDonnee = pstDemarrage != nullptr &&
                               pstDemarrage->nVersion >= kVersionDemarrageAvecRacine &&
                               pstDemarrage->pclServiceRacine != nullptr;
    if (bRacineDonnee) g_stServices.pclRacine = pstDemarrage->pclServiceRacine;
    if (pstDemarrage != nullptr && pstDemarrage->hLibrairieVM != nullptr) {
      g_pclExecution->SetLibrairieVM(pstDemarrage->hLibrairieVM);
      // A failed start drops the execution object, so that a retry binds
      // the services again instead of answering 1 with nothing bound.
      if (!bLieServicesVM(pstDemarrage->hLibrairieVM, nullptr)) {
        OublieExecution();
        return 0;
      }
      if (!bRacineDonnee) g_stServices.pclRacine = pServiceVM<IServiceRacine>(7);
      g_stServices.nModeExecution = static_cast<int32_t>(nServiceVM(1));
      g_stServices.n5 = static_cast<int32_t>(nServiceVM(5));
      g_stServices.pszProduit = pServiceVM<const wchar_t>(3);
      g_stServices.nOptions = nServiceVM(4);
      g_stServices.b23 = nServiceVM(23) != 0;
    }
    if (!g_pclExecution->vbInitialise()) {
      OublieExecution();
      return 0;
    }
  }
  const int32_t a = pstDemarrage != nullptr ? pstDemarrage->nValeur1 : 0;
  const int32_t b = pstDemarrage != nullptr ? pstDemarrage->nValeur2 : 0;
  g_pclExecution->vDebutExecution(a, b);
  ++g_nDemarrages;
  return 1;
}

int64_t nTermine(void* p1, void* p2, void* p3, void* p4) {
  if (g_nDemarrages != 0 && --g_nDemarrages > 0) return 1;
  if (g_pclExecution != nullptr) {
    g_pclExecution->vFinExecution(p1, p2, p3, p4);
    OublieExecution();
  }
  return 1;
}

}  // namespace

void CBaseExecutionDLL::Detruit() {
  OublieExecution();
  g_nDemarrages = 0;
}

CBaseExecutionDLL* CBaseExecutionDLL::pclGetExecution() { return g_pclExecution; }

const stSERVICESVM& stGetServicesVM() { return g_stServices; }

bool bLieServicesVM(void* hLibrairieVM, const void* pParametre) {
  auto pfn = reinterpret_cast<pfnEXECUTION>(dlsym(hLibrairieVM, "Execution"));
  if (pfn == nullptr) return false;
  g_stServices.pfnExecutionVM = pfn;
  if (pParametre != nullptr && *static_cast<const int32_t*>(pParametre) != 0) {
    constexpr int32_t kExecutionParametre = 5978;
    pfn(kExecutionParametre, const_cast<void*>(pParametre), nullptr, nullptr, nullptr);
  }
  g_stServices.p22 = pServiceVM<void>(22);
  g_stServices.pclRegistreTypes = pServiceVM<IRegistreTypesVM>(9);
  g_stServices.pclEvenements = pServiceVM<IServiceEvenement>(10);
  IInfoLocale* pclLocale = pServiceVM<IInfoLocale>(12);
  g_stServices.pclMemoire = pServiceVM<IServiceMemoire>(13);
  g_stServices.p21 = pServiceVM<void>(21);
  g_stServices.pclDescripteurs = pServiceVM<IServiceDescripteur>(15);
  g_stServices.p20 = pServiceVM<void>(20);
  g_stServices.p24 = pServiceVM<void>(24);
  g_stServices.p14 = pServiceVM<void>(14);
  g_stServices.n17 = nServiceVM(17);
  g_stServices.pclInfoLocale = pclInterfaceLocale(pclLocale);
  return true;
}

int32_t nGetLangueModule() {
  constexpr int32_t kLangueParDefaut = 9;
  if (g_nLangueModule == 0) g_nLangueModule = kLangueParDefaut;
  return g_nLangueModule;
}

void GetNomDescripteur(CXYString<wchar_t>& sNom, int32_t i, const stDESCFONCTION* pstTable, int32_t n) {
  IServiceDescripteur* pcl = g_stServices.pclDescripteurs;
  const wchar_t* psz = i >= 0 && i < n && pcl != nullptr ? pcl->vpszGetNom(&pstTable[i], -1, n) : nullptr;
  if (psz == nullptr) {
    sNom.Vide();
  } else {
    sNom.nAffecte(psz);
  }
}

const wchar_t* pszGetNomProduit() {
  return g_stServices.pszProduit != nullptr ? g_stServices.pszProduit : L"TAMREL";
}

namespace zvcomposante {

int64_t nExecution(const stDEFINITIONCOMPOSANTE& stDefinition, int32_t nCode, void* pArgument, void* p2, void* p3,
                   void* p4) {
  CBaseExecutionDLL* pcl = g_pclExecution;
  switch (nCode) {
    case 3985:
      return nDemarre(stDefinition, static_cast<const stDEMARRAGE*>(pArgument));
    case 4875:
      return nTermine(pArgument, p2, p3, p4);
    case 4878:
      // The same version check as at the start applies to a new locale.
      g_stServices.pclInfoLocale = pclInterfaceLocale(static_cast<IInfoLocale*>(pArgument));
      return 1;
    case 4879:
      if (pcl != nullptr) pcl->vSurEvenement4879(pArgument, p2, p3, p4);
      return 1;
    case 4963:
      if (g_stServices.pclRegistreTypes == nullptr) return 1;
      if (pcl == nullptr) return 2;
      return pcl->vbSurEvenement4963(pArgument, p2, p3, p4) ? 1 : 2;
    case 5238:
      return pcl != nullptr && pcl->vbSurEvenement5238(pArgument, p2, p3, p4) ? 1 : 0;
    case 5684:
      if (pcl != nullptr) pcl->vSurEvenement5684(pArgument, p2, p3, p4);
      return 1;
    case 5864:
      if (pcl != nullptr) pcl->vSurEvenement5864(pArgument, p2, p3, p4);
      return 1;
    default:
      return 0;
  }
}

}  // namespace zvcomposante
