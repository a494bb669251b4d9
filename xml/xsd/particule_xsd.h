// What every particle of a compiled schema shares: its reference count, its
// document and its place in the document's cache (one particle per compiled
// item). A cached particle holds a reference to its document and the cache
// one to the particle; when only the cache's is left, the particle leaves
// the cache and drops its document reference, so the document goes after
// the last particle held outside it. Counts are atomic; the cache is used
// under the document's lock.
#pragma once

#include <cstdint>
#include <mutex>

#include "xml/xsd/document_xsd.h"

class CParticuleXSD {
 public:
  CParticuleXSD(const CParticuleXSD&) = delete;
  CParticuleXSD& operator=(const CParticuleXSD&) = delete;

  int32_t nAddRef() { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  int32_t nRelease();
  CDocumentXSD* pclGetDocument() const { return m_pclDocument; }
  void SetDonneeUtilisateur(void* p) { m_pDonnee = p; }
  void* pGetDonneeUtilisateur() const { return m_pDonnee; }

 protected:
  CParticuleXSD(CDocumentXSD* pclDocument, const void* pCle);
  virtual ~CParticuleXSD() = default;

  // The cached particle of the item (a new reference), or one made by
  // fCree and put into the cache; a plain one without document.
  template <class T, class F>
  static T* pDepuisCache(CDocumentXSD* pclDocument, const void* pCle, F fCree) {
    if (pclDocument == nullptr) return fCree();
    std::lock_guard<std::recursive_mutex> l(pclDocument->Verrou());
    if (auto* p = static_cast<CParticuleXSD*>(pclDocument->pGetParticule(pCle))) {
      p->nAddRef();
      return static_cast<T*>(p);
    }
    T* p = fCree();
    p->m_bEnCache = true;
    p->nAddRef();  // the cache's
    pclDocument->AjouteParticule(pCle, static_cast<CParticuleXSD*>(p));
    return p;
  }

 private:
  int32_t m_nRef = 1;
  bool m_bEnCache = false;
  void* m_pDonnee = nullptr;
  CDocumentXSD* m_pclDocument;
  const void* m_pCle;
};
