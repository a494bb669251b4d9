#include "base/string/xystring_array.h"

#include <cstdlib>
#include <cstring>
#include <new>

// A string value is one pointer, null when empty: the storage is moved with
// realloc and new places are made empty by zeroing them.
static_assert(sizeof(CXYString<wchar_t>) == sizeof(void*) && sizeof(CXYString<char>) == sizeof(void*));

template <class T>
void CXYStringArray<T>::Detruit() {
  for (int32_t i = 0; i < m_nNombre; ++i) m_pStockage[i].Vide();
  std::free(m_pStockage);
  m_pStockage = nullptr;
  m_nCapacite = 0;
  m_nNombre = 0;
}

template <class T>
void CXYStringArray<T>::vAlloue(int32_t n) {
  Detruit();
  if (n <= 0) return;
  m_pStockage = static_cast<CXYString<T>*>(std::calloc(static_cast<size_t>(n), sizeof(CXYString<T>)));
  if (m_pStockage != nullptr) m_nCapacite = n;
}

template <class T>
void CXYStringArray<T>::vAgranditDe(int32_t n) {
  const int64_t nCapacite = static_cast<int64_t>(n) + m_nPas;
  if (nCapacite <= m_nCapacite || nCapacite > INT32_MAX) return;
  void* p = std::realloc(static_cast<void*>(m_pStockage), static_cast<size_t>(nCapacite) * sizeof(CXYString<T>));
  if (p == nullptr) return;
  std::memset(static_cast<char*>(p) + static_cast<size_t>(m_nCapacite) * sizeof(CXYString<T>), 0,
              static_cast<size_t>(nCapacite - m_nCapacite) * sizeof(CXYString<T>));
  m_pStockage = static_cast<CXYString<T>*>(p);
  m_nCapacite = static_cast<int32_t>(nCapacite);
}

template <class T>
bool CXYStringArray<T>::bAjoute(const CXYString<T>& s) {
  if (m_nNombre == m_nCapacite) vAgrandit();
  if (m_nNombre == m_nCapacite) return false;
  m_pStockage[m_nNombre++] = s;
  return true;
}

template class CXYStringArray<char>;
template class CXYStringArray<wchar_t>;
