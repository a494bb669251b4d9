// One record of a native table file as stored: its data bytes, then its
// null-flag area. The engine copies a record's data and null flags into an
// image when the record is written and reads them back through the
// accessors. Sizes are fixed at construction; an image is used by one
// thread at a time, only its reference count changes atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/object/zv_unknown.h"

class CImageEnregistrement : public CZVUnknown {
 public:
  // Both areas start zeroed; throws std::bad_alloc without memory.
  CImageEnregistrement(size_t nTailleDonnees, size_t nTailleMasqueNull);

  uint8_t* pGetDonnees() { return m_vOctets.data(); }
  const uint8_t* pGetDonnees() const { return m_vOctets.data(); }
  size_t nGetTailleDonnees() const { return m_nTailleDonnees; }
  uint8_t* pGetMasqueNull() { return m_vOctets.data() + m_nTailleDonnees; }
  const uint8_t* pGetMasqueNull() const { return m_vOctets.data() + m_nTailleDonnees; }
  size_t nGetTailleMasqueNull() const { return m_vOctets.size() - m_nTailleDonnees; }

  // Copies a written record's data and null flags, each of its area's size.
  void Copie(const void* pDonnees, const void* pMasqueNull);

 private:
  size_t m_nTailleDonnees;
  std::vector<uint8_t> m_vOctets;  // the data, then the null-flag area
};
