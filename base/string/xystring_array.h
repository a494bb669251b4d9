// A growable array of reference-counted strings (values, each one pointer).
// The array owns one share of every string it holds. One thread at a time.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

template <class T>
class CXYStringArray {
 public:
  explicit CXYStringArray(int32_t nPas = 16) : m_nPas(nPas > 0 ? nPas : 1) {}
  CXYStringArray(const CXYStringArray&) = delete;
  CXYStringArray& operator=(const CXYStringArray&) = delete;
  virtual ~CXYStringArray() { Detruit(); }

  // Storage for n values, all empty; count 0.
  virtual void vAlloue(int32_t n);
  // Capacity + step, new places empty.
  virtual void vAgrandit() { vAgranditDe(m_nCapacite); }
  // Capacity = n + step, new places empty.
  virtual void vAgranditDe(int32_t n);
  // Releases every string and the storage.
  virtual void vVide() { Detruit(); }

  // Appends a share of s; false when the storage could not grow.
  bool bAjoute(const CXYString<T>& s);
  CXYString<T>& operator[](int32_t i) { return m_pStockage[i]; }
  const CXYString<T>& operator[](int32_t i) const { return m_pStockage[i]; }
  int32_t nGetNombre() const { return m_nNombre; }
  int32_t nGetCapacite() const { return m_nCapacite; }

 private:
  void Detruit();

  CXYString<T>* m_pStockage = nullptr;
  int32_t m_nCapacite = 0;
  int32_t m_nNombre = 0;
  int32_t m_nPas;
};

extern template class CXYStringArray<char>;
extern template class CXYStringArray<wchar_t>;
