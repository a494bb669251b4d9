#include "engine/tables/table_manager.h"

void CTableManager::vEntreVerrou() {
  m_tabMutex[0].lock();
  // Held already by this thread: keep a single hold on the mutex.
  if (m_nProfondeurVerrou > 0) m_tabMutex[0].unlock();
  ++m_nProfondeurVerrou;
}

void CTableManager::vSortVerrou() {
  if (--m_nProfondeurVerrou == 0) m_tabMutex[0].unlock();
}

int32_t CTableManager::LacheVerrou() {
  // Another thread holding it makes the try fail: nothing of ours to drop.
  if (!m_tabMutex[0].try_lock()) return 0;
  const int32_t nProfondeur = m_nProfondeurVerrou;
  if (nProfondeur > 0) {
    m_nProfondeurVerrou = 0;
    m_tabMutex[0].unlock();
  }
  m_tabMutex[0].unlock();
  return nProfondeur;
}

void CTableManager::RetablitVerrou(int32_t nProfondeur) {
  if (nProfondeur <= 0) return;
  m_tabMutex[0].lock();
  m_nProfondeurVerrou = nProfondeur;
}
