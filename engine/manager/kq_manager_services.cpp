// The engine manager's requests for the services of the host and of other
// components, and the loading of the SQL component.
#include <dlfcn.h>

#include "base/component/execution.h"
#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/system/engine_entry.h"
#include "engine/base/system/kq_util.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"

namespace {

constexpr uint32_t kSource = 10;
constexpr uint32_t kErreurNonDisponible = 72321;
constexpr uint32_t kErreurUnicode = 72353;
constexpr uint32_t kErreurIA = 72376;
constexpr uint32_t kVersionSQL = 74;

// The SQL component's objects: kind, name, and the minimum version of the
// versioned ones (0 for the plain requests).
struct stSERVICESQL {
  int32_t nType;
  const wchar_t* pszNom;
  int32_t nVersion;
};
constexpr stSERVICESQL kServicesSQL[] = {{5, L"SqlAnalyse", 0},        {6, L"SqlSauve", 0},
                                         {30, L"RequeteManager", 2},   {31, L"SQLFilterManager", 1},
                                         {32, L"SQLManager", 2}};

const stSERVICESQL* pstServiceSQL(int32_t nType) {
  for (const stSERVICESQL& st : kServicesSQL) {
    if (st.nType == nType) return &st;
  }
  return nullptr;
}

// The engine's own library, as the transaction service wants it.
void* hLibrairieMoteur() {
  Dl_info st{};
  if (dladdr(reinterpret_cast<void*>(&hLibrairieMoteur), &st) == 0 || st.dli_fname == nullptr) return nullptr;
  void* h = dlopen(st.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  // The library stays loaded while its code runs: the extra reference is
  // dropped at once and the handle stays valid.
  if (h != nullptr) dlclose(h);
  return h;
}

}  // namespace

IServiceRacine* CKQManager::pclGetServicesVM() const {
  return m_pclRacine != nullptr ? m_pclRacine : stGetServicesVM().pclRacine;
}

void* CKQManager::pServiceNomme(int32_t nService, int32_t nModule, const wchar_t* pszNom, CXError* pclErreur,
                                void* pArgument) const {
  IServiceRacine* pclRacine = pclGetServicesVM();
  return pclRacine == nullptr ? nullptr : pclRacine->vpGetServiceVM(nService, nModule, pszNom, pclErreur, pArgument);
}

void* CKQManager::pServiceVersionne(int32_t nService, int32_t nModule, int32_t nVersion, const wchar_t* pszNom,
                                    CXError* pclErreur) const {
  IServiceRacine* pclRacine = pclGetServicesVM();
  return pclRacine == nullptr ? nullptr
                              : pclRacine->vpGetServiceComposante(nService, nModule, nVersion, 1, pszNom,
                                                                  kModuleMoteur, pclErreur);
}

bool CKQManager::bChargeSQL(CXError* pclErreur) {
  std::lock_guard verrou(m_mutexSQL);
  if (m_bSQLCharge) return true;
  IServiceRacine* pclRacine = pclGetServicesVM();
  void* hLibrairie = pclRacine == nullptr ? nullptr : pclRacine->vpGetLibrairieModule(kModuleSQL, pclErreur);
  if (hLibrairie == nullptr) return false;
  try {
    bVerifieCompatibiliteDLL(hLibrairie, L"zvsql64.so", kModuleMoteur, kVersionSQL, kVersionSQL);
  } catch (const CXError& clErreur) {
    if (pclErreur != nullptr) pclErreur->Copie(clErreur);
    return false;
  }
  auto* pclGestionnaire = static_cast<IGestionnaireSQL*>(pServiceNomme(32, kModuleSQL, L"SQLManager", pclErreur,
                                                                        nullptr));
  if (pclGestionnaire == nullptr) return false;
  pclGestionnaire->vSetUtilitaire(pclGetMoteur().pclUtil);
  pclGestionnaire->vRend();
  m_bSQLCharge = true;
  return true;
}

void* CKQManager::pChargeProxySQL(int32_t nType, CXError* pclErreur) {
  const stSERVICESQL* pst = pstServiceSQL(nType);
  if (pst == nullptr || !bChargeSQL(pclErreur)) return nullptr;
  if (pst->nVersion == 0) {
    std::lock_guard verrou(m_mutexSQL);
    return pServiceNomme(pst->nType, kModuleSQL, pst->pszNom, pclErreur, nullptr);
  }
  return pServiceVersionne(pst->nType, kModuleSQL, pst->nVersion, pst->pszNom, pclErreur);
}

void* CKQManager::pGetProxySQL(int32_t nType) {
  _CXErrorModule7 clErreur;
  void* p = pChargeProxySQL(nType, &clErreur);
  if (p != nullptr) return p;
  if (!clErreur.bEstErreur()) nRemplitErreurInterneKQ(kSource, 9, &clErreur);
  AjouteLigneErreurInterne(clErreur, kSource, 9);
  throw clErreur;
}

void CKQManager::vLibereProxySQL(int32_t nType, void* pObjet) {
  if (pObjet == nullptr) return;
  auto* pcl = static_cast<IServiceRendu*>(pObjet);
  if (nType == 5 || nType == 6) {
    pcl->vRendDirect();
  } else if (nType >= 30 && nType <= 32) {
    pcl->vRend();
  }
}

void* CKQManager::pGetServiceXML(int32_t nType, CXError* pclErreur) {
  if (nType == 2) return pServiceVersionne(2, 4, 2, L"XSLTable", pclErreur);
  if (nType == 10) return pServiceVersionne(10, 4, 11, L"GestionnaireXML", pclErreur);
  return nullptr;
}

void CKQManager::LibereServiceXML(int32_t nType, void* pObjet) {
  if ((nType == 2 || nType == 10) && pObjet != nullptr) static_cast<IServiceRendu*>(pObjet)->vRend();
}

void* CKQManager::pGetServiceTransaction(int32_t nType, CXError* pclErreur, void* pArgument) {
  if (nType != 141) return nullptr;
  auto* pcl = static_cast<IServiceTransaction*>(pServiceNomme(141, 14, L"KQTransaction", pclErreur, pArgument));
  if (pcl != nullptr) pcl->vInitialise(pclGetServicesVM(), hLibrairieMoteur());
  return pcl;
}

void CKQManager::LibereServiceTransaction(int32_t nType, void* pObjet) {
  if (nType == 141 && pObjet != nullptr) static_cast<IServiceRendu*>(pObjet)->vRend();
}

void* CKQManager::pGetServiceProjet(int32_t nType, CXError* pclErreur, void* pArgument) {
  return nType == 3 ? pServiceNomme(3, 0, L"VMProjet", pclErreur, pArgument) : nullptr;
}

void CKQManager::LibereServiceProjet(int32_t nType, void* pObjet) {
  if (nType == 3 && pObjet != nullptr) static_cast<IServiceRendu*>(pObjet)->vRend();
}

void* CKQManager::pGetServiceDessin(CXError* pclErreur) {
  std::lock_guard verrou(m_mutexDessin);
  if (m_pServiceDessin == nullptr) m_pServiceDessin = pServiceNomme(47, 61, L"MainPnt", pclErreur, nullptr);
  return m_pServiceDessin;
}

IManagerVMServeur* CKQManager::pGetManagerVMServeur() {
  std::lock_guard verrou(m_mutexServeur);
  if (m_pManagerVMServeur == nullptr) {
    _CXErrorModule7 clErreur;
    void* p = pServiceNomme(105, 0, L"ManagerVMServeurKQ", &clErreur, nullptr);
    if (p == nullptr) {
      if (clErreur.bEstErreur()) throw clErreur;
      vLeveErreurKQ(kSource, 2, kErreurNonDisponible);
    }
    m_pManagerVMServeur = static_cast<IManagerVMServeur*>(p);
  }
  return m_pManagerVMServeur;
}

void* CKQManager::pGetObjetManagerVMServeur() {
  std::lock_guard verrou(m_mutexServeur);
  if (m_pObjetManagerVMServeur == nullptr) {
    IManagerVMServeur* pclService = pGetManagerVMServeur();
    _CXErrorModule7 clErreur;
    void* p = nullptr;
    try {
      p = pclService->vpGetObjet(&clErreur);
    } catch (...) {
      if (!clErreur.bEstErreur()) nRemplitErreurInterneKQ(kSource, 3, &clErreur);
      throw clErreur;
    }
    if (p == nullptr) {
      if (!clErreur.bEstErreur()) nRemplitErreurInterneKQ(kSource, 3, &clErreur);
      throw clErreur;
    }
    m_pObjetManagerVMServeur = p;
  }
  return m_pObjetManagerVMServeur;
}

IGestionnaireUnicode* CKQManager::vpGetUnicodeManager() {
  std::lock_guard verrou(m_mutexUnicode);
  if (m_pUnicodeManager == nullptr) {
    void* p = pServiceNomme(76, 59, L"UnicodeManager", nullptr, nullptr);
    if (p == nullptr) vLeveErreurKQ(kSource, 4, kErreurUnicode);
    m_pUnicodeManager = static_cast<IGestionnaireUnicode*>(p);
  }
  return m_pUnicodeManager;
}

void* CKQManager::ChargeServiceIA() {
  std::lock_guard verrou(m_mutexIA);
  if (m_pServiceIA == nullptr) {
    void* p = pServiceNomme(1, 83, L"MainAIBB", nullptr, nullptr);
    if (p == nullptr) vLeveErreurKQ(kSource, 5, kErreurIA);
    m_pServiceIA = p;
  }
  return m_pServiceIA;
}
