// An owned block of raw bytes (malloc'd, null when empty).
#pragma once

#include <cstdint>

class CSimpleConstBufferBase {
 public:
  const void* pGetDonnees() const { return m_pDonnees; }
  uint64_t nGetTaille() const { return m_nTaille; }

 protected:
  void* m_pDonnees = nullptr;
  uint64_t m_nTaille = 0;
};

class CSimpleBufferBase : public CSimpleConstBufferBase {
 public:
  void* pGetDonnees() { return m_pDonnees; }
};

class CSimpleBuffer : public CSimpleBufferBase {
 public:
  CSimpleBuffer() = default;
  explicit CSimpleBuffer(uint64_t nTaille);
  CSimpleBuffer(const void* pOctets, uint64_t nTaille);
  CSimpleBuffer(const CSimpleBuffer&) = delete;
  CSimpleBuffer& operator=(const CSimpleBuffer&) = delete;
  virtual ~CSimpleBuffer();

  // A different size drops the content and allocates anew (empty on
  // failure); the same size keeps it.
  virtual void vSetTaille(uint64_t nTaille);
  void SetDonnees(const void* pOctets, uint64_t nTaille);
  // Hands the bytes over to the caller (to be freed with free); the buffer
  // is left empty.
  void* pAbandonne();
  // Takes over bytes allocated with malloc.
  void Adopte(void* pOctets, uint64_t nTaille);
};
