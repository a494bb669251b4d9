#include "engine/manager/kq_manager.h"

#include "base/component/execution.h"
#include "engine/base/system/engine_entry.h"
#include "engine/base/errors/engine_error.h"
#include "engine/manager/vm_side_services.h"

namespace {

constexpr uint32_t kSource = 59;
constexpr uint32_t kErreurNonDisponible = 72321;
constexpr uint32_t kErreurUnicode = 72353;

// The Unicode manager: module 59, proxy 76, asked for by the engine.
constexpr int32_t kProxyUnicode = 76;
constexpr int32_t kModuleUnicode = 59;
constexpr wchar_t kNomServiceUnicode[] = L"UnicodeManager";
// The virtual machine's named service of the engine's server side.
constexpr wchar_t kNomServiceServeur[] = L"ServeurKQ";

}  // namespace

CKQManager::~CKQManager() {
  if (m_pServiceUnicode != nullptr) m_pServiceUnicode->vnRelease();
}

bool CKQManager::bInitialiseLibrairie() {
  m_bInitialise = true;
  return true;
}

void CKQManager::DebutExecution() {
  // The virtual machine's main service; its answer is not needed yet.
  if (IServiceRacine* pclRacine = stGetServicesVM().pclRacine; pclRacine != nullptr) {
    pclRacine->vpGetServiceVM(100, 0, L"MainVM", nullptr);
  }
}

void CKQManager::NotifieContextes() { std::lock_guard verrou(m_mutexContextes); }

void CKQManager::TransmetAuxContextes(void*) { std::lock_guard verrou(m_mutexContextes); }

void CKQManager::vTermine() {}

int32_t CKQManager::nGetNbContextes() const {
  std::lock_guard verrou(m_mutexContextes);
  return m_nContextes;
}

CKQManager* pclGetKQManager() { return pclGetMoteur().pclManager; }

uint32_t CKQManager::nEnregistreObjetAvecId(void* pObjet, int32_t nType) {
  std::lock_guard verrou(m_mutexIds);
  // The next free number, skipping 0 and identifiers still in use.
  do {
    ++m_nDernierId;
  } while (m_nDernierId == 0 || m_objets.count(m_nDernierId) != 0);
  m_objets[m_nDernierId] = {pObjet, nType};
  return m_nDernierId;
}

void CKQManager::SupprimeId(uint32_t nId) {
  std::lock_guard verrou(m_mutexIds);
  m_objets.erase(nId);
}

void* CKQManager::pObjetDeId(uint32_t nId, int32_t nType) const {
  std::lock_guard verrou(m_mutexIds);
  auto it = m_objets.find(nId);
  return it != m_objets.end() && it->second.nType == nType ? it->second.pObjet : nullptr;
}

IGestionnaireUnicode* CKQManager::pGetServiceUnicode() {
  std::lock_guard verrou(m_mutexServices);
  if (m_pServiceUnicode == nullptr) {
    IServiceRacine* pclRacine = stGetServicesVM().pclRacine;
    _CXErrorModule7 clErreur;
    IZVInterface* p = pclRacine == nullptr ? nullptr
                                           : pclRacine->vpGetServiceComposante(kProxyUnicode, kModuleUnicode, 1, 1,
                                                                               kNomServiceUnicode, kModuleMoteur,
                                                                               &clErreur);
    if (p == nullptr) vLeveErreurKQ(kSource, 1, kErreurUnicode);
    m_pServiceUnicode = static_cast<IGestionnaireUnicode*>(p);
  }
  return m_pServiceUnicode;
}

IServiceServeurVM* CKQManager::pGetServiceServeur() {
  std::lock_guard verrou(m_mutexServices);
  if (m_pServiceServeur == nullptr) {
    IServiceRacine* pclRacine = stGetServicesVM().pclRacine;
    void* p = pclRacine == nullptr ? nullptr : pclRacine->vpGetServiceVM(100, 0, kNomServiceServeur, nullptr);
    if (p == nullptr) vLeveErreurKQ(kSource, 2, kErreurNonDisponible);
    m_pServiceServeur = static_cast<IServiceServeurVM*>(p);
  }
  return m_pServiceServeur;
}

void* CKQManager::pGetObjetServeur() {
  IServiceServeurVM* pclService = pGetServiceServeur();
  std::lock_guard verrou(m_mutexServices);
  if (m_pObjetServeur == nullptr) {
    _CXErrorModule7 clErreur;
    void* p = pclService->vpGetObjet(&clErreur);
    if (p == nullptr) {
      if (!clErreur.bEstErreur()) nRemplitErreurInterneKQ(kSource, 3, &clErreur);
      throw clErreur;
    }
    m_pObjetServeur = p;
  }
  return m_pObjetServeur;
}
