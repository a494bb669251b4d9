#include "engine/base/containers/engine_arrays.h"

#include <cstdlib>
#include <new>

#include "engine/base/containers/engine_alloc.h"

void* CTableauDeBufferKQ::vpRealloueStockage(void* pBloc, size_t nOctets) {
  return pRealloueOuException(pBloc, nOctets);
}

void* CTableauDeBufferKQ::vAgrandit() {
  void* p = CTableauDeBuffer::vAgrandit();
  // Only a capacity beyond the 32-bit count gets here without an exception.
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

int32_t CTableauDeBufferKQ::Reserve(int32_t n) {
  if (m_nCapacite < n) pAgranditDe(n - m_nCapacite);
  return m_nCapacite;
}

void CSimpleBufferKQ::vSetTaille(uint64_t nTaille) {
  if (nTaille == m_nTaille) return;
  void* p = nTaille != 0 ? pAlloueOuException(nTaille) : nullptr;
  std::free(m_pDonnees);
  m_pDonnees = p;
  m_nTaille = nTaille;
}
