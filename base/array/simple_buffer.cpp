#include "base/array/simple_buffer.h"

#include <cstdlib>
#include <cstring>

CSimpleBuffer::CSimpleBuffer(uint64_t nTaille) { vSetTaille(nTaille); }

CSimpleBuffer::CSimpleBuffer(const void* pOctets, uint64_t nTaille) { SetDonnees(pOctets, nTaille); }

CSimpleBuffer::~CSimpleBuffer() { std::free(m_pDonnees); }

void CSimpleBuffer::vSetTaille(uint64_t nTaille) {
  if (nTaille == m_nTaille) return;
  std::free(m_pDonnees);
  m_pDonnees = nTaille != 0 ? std::malloc(nTaille) : nullptr;
  m_nTaille = m_pDonnees != nullptr ? nTaille : 0;
}

void CSimpleBuffer::SetDonnees(const void* pOctets, uint64_t nTaille) {
  vSetTaille(nTaille);
  if (m_nTaille != 0 && pOctets != nullptr) std::memcpy(m_pDonnees, pOctets, m_nTaille);
}

void* CSimpleBuffer::pAbandonne() {
  void* p = m_pDonnees;
  m_pDonnees = nullptr;
  m_nTaille = 0;
  return p;
}

void CSimpleBuffer::Adopte(void* pOctets, uint64_t nTaille) {
  std::free(m_pDonnees);
  m_pDonnees = pOctets;
  m_nTaille = pOctets != nullptr ? nTaille : 0;
}
