#include "engine/records/computed_value_slots.h"

int32_t CIndicesValeursCalculees::nIndice(const void* pRubrique) {
  std::lock_guard<std::mutex> verrou(m_mutex);
  const auto [it, bNouveau] = m_mapIndices.try_emplace(pRubrique, static_cast<int32_t>(m_mapIndices.size()));
  (void)bNouveau;
  return it->second;
}

int32_t CIndicesValeursCalculees::nGetNombre() const {
  std::lock_guard<std::mutex> verrou(m_mutex);
  return static_cast<int32_t>(m_mapIndices.size());
}
