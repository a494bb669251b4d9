#include "engine/manager/kq_manager.h"

#include "base/component/execution.h"
#include "engine/base/system/engine_entry.h"
#include "engine/manager/vm_side_services.h"

CKQManager::~CKQManager() {
  if (m_pUnicodeManager != nullptr) m_pUnicodeManager->vnRelease();
  if (m_pServiceDessin != nullptr) static_cast<IServiceRendu*>(m_pServiceDessin)->vRend();
}

bool CKQManager::bInitialise() {
  m_bInitialise = true;
  return true;
}

void CKQManager::DebutExecution() {
  // The host main service, kept for the manager's life.
  m_pServiceVM = pServiceNomme(100, 0, L"MainVM", nullptr, nullptr);
}

void CKQManager::NotifieChangementLocale() { std::lock_guard verrou(m_mutexContextes); }

void CKQManager::EnumereAccesContextes(void*) { std::lock_guard verrou(m_mutexContextes); }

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

void CKQManager::RetireObjetAvecId(uint32_t nId) {
  std::lock_guard verrou(m_mutexIds);
  m_objets.erase(nId);
}

void* CKQManager::pGetObjetAvecId(uint32_t nId, int32_t nType) const {
  std::lock_guard verrou(m_mutexIds);
  auto it = m_objets.find(nId);
  return it != m_objets.end() && it->second.nType == nType ? it->second.pObjet : nullptr;
}
