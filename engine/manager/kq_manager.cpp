#include "engine/manager/kq_manager.h"

#include "base/component/execution.h"
#include "engine/base/engine_entry.h"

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
