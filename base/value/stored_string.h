// Counted strings kept as a bare text pointer in a value area or in a
// caller's variable (the layout the virtual machine exchanges): taking the
// reference out of the storage, putting one back, or looking without one.
#pragma once

#include <cstring>

#include "base/string/xystring.h"

template <class T>
class CChaineStockee : public CXYString<T> {
 public:
  using CXYString<T>::operator=;
  CChaineStockee() = default;

  // Takes the reference that the storage at p holds; the storage is left as
  // it is and must be overwritten or forgotten by the caller.
  static CChaineStockee Prend(const void* p) {
    CChaineStockee s;
    std::memcpy(&s.m_pTexte, p, sizeof s.m_pTexte);
    return s;
  }
  // Writes its reference into the storage at p and forgets it.
  void Depose(void* p) {
    std::memcpy(p, &this->m_pTexte, sizeof this->m_pTexte);
    this->m_pTexte = nullptr;
  }
  // Forgets its reference without releasing it.
  void Oublie() { this->m_pTexte = nullptr; }
};

// The text pointer that a storage holds.
inline const void* pTexteStocke(const void* p) {
  const void* pTexte;
  std::memcpy(&pTexte, p, sizeof pTexte);
  return pTexte;
}

// A look at the counted string of a storage, taking no reference.
template <class T>
class CChaineVue {
 public:
  explicit CChaineVue(const void* p) : m_s(CChaineStockee<T>::Prend(p)) {}
  ~CChaineVue() { m_s.Oublie(); }
  CChaineVue(const CChaineVue&) = delete;
  CChaineVue& operator=(const CChaineVue&) = delete;
  const CXYString<T>& s() const { return m_s; }

 private:
  CChaineStockee<T> m_s;
};

// Makes the storage at pCible share the string of the storage at pSource,
// releasing what pCible held; nothing when both hold the same buffer.
template <class T>
void PartageChaineStockee(void* pCible, const void* pSource) {
  if (pTexteStocke(pCible) == pTexteStocke(pSource)) return;
  CChaineStockee<T> sCopie;
  sCopie = CChaineVue<T>(pSource).s();
  CChaineStockee<T> sAncienne = CChaineStockee<T>::Prend(pCible);
  sCopie.Depose(pCible);
}
