#include "engine/base/io/record_image.h"

#include <cstring>
#include <new>

CImageEnregistrement::CImageEnregistrement(size_t nTailleDonnees, size_t nTailleMasqueNull)
    : m_nTailleDonnees(nTailleDonnees) {
  if (nTailleMasqueNull > SIZE_MAX - nTailleDonnees) throw std::bad_alloc();
  m_vOctets.resize(nTailleDonnees + nTailleMasqueNull);
}

void CImageEnregistrement::Copie(const void* pDonnees, const void* pMasqueNull) {
  if (m_nTailleDonnees != 0) std::memcpy(pGetDonnees(), pDonnees, m_nTailleDonnees);
  if (nGetTailleMasqueNull() != 0) std::memcpy(pGetMasqueNull(), pMasqueNull, nGetTailleMasqueNull());
}
