#include "xml/xsd/particule_xsd.h"

CParticuleXSD::CParticuleXSD(CDocumentXSD* pclDocument, const void* pCle) : m_pclDocument(pclDocument), m_pCle(pCle) {
  if (m_pclDocument != nullptr) m_pclDocument->vnAddRef();
}

int32_t CParticuleXSD::nRelease() {
  CDocumentXSD* pclDocument = m_pclDocument;
  if (pclDocument == nullptr || !m_bEnCache) {
    const int32_t n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
    if (n == 0) {
      delete this;
      if (pclDocument != nullptr) pclDocument->vnRelease();
    }
    return n;
  }
  // The document must outlive its own lock while the particle leaves it.
  pclDocument->vnAddRef();
  int32_t n;
  bool bDetruit = false;
  {
    std::lock_guard<std::recursive_mutex> l(pclDocument->Verrou());
    n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
    if (n == 1 && pclDocument->bRetireParticule(m_pCle, this)) bDetruit = true;
  }
  if (bDetruit) {
    delete this;
    pclDocument->vnRelease();  // the particle's own
    n = 0;
  }
  pclDocument->vnRelease();
  return n;
}
