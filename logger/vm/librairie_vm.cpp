#include "logger/vm/librairie_vm.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "archive/zip/pages_code.h"
#include "base/component/execution.h"
#include "base/component/vm_helpers.h"
#include "base/file/path.h"
#include "logger/base/chemin_programme.h"
#include "logger/base/module_603.h"

namespace {

constexpr const wchar_t* kProgramme = L"KQLogger";
constexpr int32_t kParametreLiberation = 1012;
constexpr int32_t kServiceVM = 7;

// Entries of the machine kept for the whole run, in lookup order.
constexpr const char* kapszEntrees[] = {
    "YJ_Run_Res_W",   "YJ_Run_Res_Cmd_W", "YJ_Run_Service_W", "YJ_Run_Service_Cmd_W", "YJ_Term_Service",
    "YJ_TestEx_W",    "YJ_ListeDLL_W",    "YJ_CheminDLL_W",   "YJ_DonneZVL_W",        "YJ_DonneREP_W",
    "YJ_DonneGPU_W",  "YJ_DonneFinInit",  "YJ_InitGoRequete", "YJ_ListeZVL_W",        "YJ_SetParam",
};
constexpr size_t kNbEntrees = sizeof kapszEntrees / sizeof kapszEntrees[0];

void* g_hMachine = nullptr;
void* g_apEntrees[kNbEntrees] = {};
CBaseExecutionDLL* g_pclExecution = nullptr;
bool g_bExecutionLiee = false;
void* g_pServiceVM7 = nullptr;

std::wstring sTexteChargeur() {
  const char* psz = dlerror();
  return psz != nullptr ? sDepuisUtf8(psz, std::strlen(psz)) : std::wstring();
}

// One attempt at a path: true with the handle, else the failure recorded.
void* hOuvre(const std::wstring& sChemin, bool& bPremier, CXError* pclErreur) {
  void* h = dlopen(sVersUtf8(sChemin).c_str(), RTLD_NOW);
  if (h == nullptr) AjouteErreurChargement(bPremier, pclErreur, sTexteChargeur().c_str(), sChemin.c_str());
  return h;
}

void ResoutEntreesVM(void* h) {
  for (size_t i = 0; i < kNbEntrees; ++i) g_apEntrees[i] = dlsym(h, kapszEntrees[i]);
}

void OublieEntreesVM() {
  g_hMachine = nullptr;
  for (void*& p : g_apEntrees) p = nullptr;
}

}  // namespace

void AjouteErreurChargement(bool& bPremier, CXError* pclErreur, const wchar_t* pszTexte, const wchar_t* pszChemin) {
  if (pclErreur == nullptr) return;
  auto remplit = [&](CXError& cl) {
    cl.nSetErreur(&gstInfoModule, kErreurChargementVM, pszChemin);
    cl.AjouteDetail(pszTexte);
    cl.AjouteDetailFormate(L"DLL qui provoque le chargement : %ls", kProgramme);
  };
  if (!pclErreur->bEstErreur() || bPremier) {
    bPremier = false;
    remplit(*pclErreur);
    return;
  }
  _CXErrorModule603 clLiee;
  remplit(clLiee);
  pclErreur->AjouteErreurLiee(clLiee);
}

bool CLibrairieVM::bCharge(CLibrairieVM& st, const wchar_t* pszFichier, CXError* pclErreur,
                           const wchar_t* pszRepertoire, std::wstring* psChemin) {
  bool bPremier = true;
  std::wstring sChemin;
  auto joint = [&](std::wstring sRepertoire) {
    if (!sRepertoire.empty() && sRepertoire.back() != L'/') sRepertoire += L'/';
    return sRepertoire + pszFichier;
  };
  if (pszRepertoire != nullptr && *pszRepertoire != 0) {
    sChemin = joint(pszRepertoire);
    st.hLibrairie = hOuvre(sChemin, bPremier, pclErreur);
    if (st.hLibrairie == nullptr) return false;
  } else {
    std::wstring sProgramme;
    std::wstring sCheminProgramme;
    if (bRepertoireProgramme(sProgramme)) {
      sCheminProgramme = joint(sProgramme);
      sChemin = sCheminProgramme;
      st.hLibrairie = hOuvre(sChemin, bPremier, pclErreur);
    }
    wchar_t szCourant[kLongueurCheminCourt + 1];
    if (st.hLibrairie == nullptr && bGetRepertoireCourant(szCourant, kLongueurCheminCourt + 1)) {
      const std::wstring sCourant = joint(szCourant);
      // After a failure elsewhere, only a file that is there is worth a try.
      if (sCourant != sCheminProgramme && (bPremier || bEstFichier(sCourant.c_str()))) {
        sChemin = sCourant;
        st.hLibrairie = hOuvre(sChemin, bPremier, pclErreur);
      }
    }
    if (st.hLibrairie == nullptr) return false;
  }
  using pfnVERSION = int64_t (*)();
  if (auto pfn = reinterpret_cast<pfnVERSION>(dlsym(st.hLibrairie, "CheckVersion")); pfn != nullptr) {
    if (pfn() != kVersionInterfaceVM) {
      if (pclErreur != nullptr) {
        pclErreur->nSetErreur(&gstInfoModule, kErreurChargementVM, sChemin.c_str());
        pclErreur->AjouteDetail(L"Version incompatible");
        pclErreur->AjouteDetailFormate(L"DLL qui provoque le chargement : %ls", kProgramme);
        pclErreur->AjouteDetailFormate(L"DLL a charger : %ls", pszFichier);
        pclErreur->AjouteDetailFormate(L"DLL chargee : %ls", sChemin.c_str());
      }
      return false;
    }
  }
  if (psChemin != nullptr) *psChemin = sChemin;
  using pfnINIT = int64_t (*)(void*);
  auto pfnInit = reinterpret_cast<pfnINIT>(dlsym(st.hLibrairie, "bExternalInitLibrary"));
  if (pfnInit == nullptr) pfnInit = reinterpret_cast<pfnINIT>(dlsym(st.hLibrairie, "bInitLibrary"));
  if (pfnInit == nullptr || pfnInit(st.hLibrairie) == 0) return false;
  st.pQueryProxy = dlsym(st.hLibrairie, "pQueryProxy");
  st.pQueryProxyEx = dlsym(st.hLibrairie, "pQueryProxyEx");
  st.pDeclareProxy = dlsym(st.hLibrairie, "DeclareProxy");
  st.pCommandeComposante = dlsym(st.hLibrairie, "CommandeComposante");
  return true;
}

void CLibrairieVM::Libere(CLibrairieVM& st) {
  if (st.hLibrairie == nullptr) return;
  using pfnTERM = void (*)();
  auto pfn = reinterpret_cast<pfnTERM>(dlsym(st.hLibrairie, "ExternalTermLibrary"));
  if (pfn == nullptr) pfn = reinterpret_cast<pfnTERM>(dlsym(st.hLibrairie, "TermLibrary"));
  if (pfn != nullptr) pfn();
  dlclose(st.hLibrairie);
  st = CLibrairieVM{};
}

bool bChargeMachineVirtuelle(CLibrairieVM& st) {
  _CXErrorModule603 clErreur;
  std::wstring sRepertoire;
  if (!bRepertoireProgramme(sRepertoire)) return false;
  if (!CLibrairieVM::bCharge(st, kFichierVM, &clErreur, sRepertoire.c_str(), nullptr)) return false;
  g_hMachine = st.hLibrairie;
  ResoutEntreesVM(st.hLibrairie);
  using pfnCHEMIN = void* (*)(void*);
  if (auto pfn = reinterpret_cast<pfnCHEMIN>(pGetEntreeVM("YJ_CheminDLL_W")); pfn != nullptr) pfn(nullptr);
  if (!bDemarreExecution(st.hLibrairie, nullptr)) return false;
  ChargeServiceVM7();
  zvcomposante::bLieConversions(st.hLibrairie, 0, 0);
  return true;
}

void LibereMachineVirtuelle(CLibrairieVM& st) {
  if (st.hLibrairie != nullptr) {
    TermineExecution();
    using pfnPARAM = int64_t (*)(int32_t, int64_t);
    if (auto pfn = reinterpret_cast<pfnPARAM>(pGetEntreeVM("YJ_SetParam")); pfn != nullptr)
      pfn(kParametreLiberation, 0);
    OublieEntreesVM();
    CLibrairieVM::Libere(st);
  }
  CLibrairieVM::Libere(st);
}

bool bDemarreExecution(void* hLibrairieVM, const wchar_t* pszParametre) {
  if (g_pclExecution != nullptr) return true;
  g_pclExecution = new CBaseExecutionDLL;
  g_pclExecution->SetLibrairieVM(hLibrairieVM);
  if (hLibrairieVM != nullptr) {
    if (!bLieServicesVM(hLibrairieVM, pszParametre)) return false;
    g_bExecutionLiee = true;
  }
  return g_pclExecution->vbInitialise();
}

void ChargeServiceVM7() {
  if (g_pServiceVM7 != nullptr || g_pclExecution == nullptr || !g_bExecutionLiee) return;
  g_pServiceVM7 = reinterpret_cast<void*>(
      stGetServicesVM().pfnExecutionVM(kExecutionService, reinterpret_cast<void*>(intptr_t{kServiceVM}), nullptr,
                                       nullptr, nullptr));
}

void TermineExecution() {
  g_pServiceVM7 = nullptr;
  g_bExecutionLiee = false;
  delete g_pclExecution;
  g_pclExecution = nullptr;
}

void* pGetServiceVM7() { return g_pServiceVM7; }

void* pGetEntreeVM(const char* pszNom) {
  for (size_t i = 0; i < kNbEntrees; ++i) {
    if (std::strcmp(kapszEntrees[i], pszNom) == 0) return g_apEntrees[i];
  }
  return nullptr;
}
