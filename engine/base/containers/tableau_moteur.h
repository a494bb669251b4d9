// Typed array whose growth goes through the engine's throwing allocation: a
// failed growth throws std::bad_alloc and leaves the elements and the
// storage as they were (the base array would drop its storage instead).
#pragma once

#include <climits>
#include <cstddef>
#include <new>

#include "base/array/tableau.h"
#include "engine/base/containers/engine_alloc.h"

template <class T>
class CTTableauMoteur : public CTTableau<T> {
 public:
  using CTTableau<T>::CTTableau;

  void* vAgrandit() override {
    const long long nCapacite = static_cast<long long>(this->m_nCapacite) + this->m_nPas;
    if (nCapacite > INT_MAX) throw std::bad_alloc();
    const size_t nOctets = nTailleTableauOuException(sizeof(T), static_cast<size_t>(nCapacite));
    this->m_pDonnees = pRealloueOuException(this->m_pDonnees, nOctets);
    this->m_nCapacite = static_cast<int>(nCapacite);
    return this->m_pDonnees;
  }
};
