#include "sql/expr/texte_sql.h"

#include <new>

void CTexteSql::Ajoute(const wchar_t* p, int32_t n) {
  if (n == 0 || p == nullptr) return;
  if (m_s.nAjoute(p, n) >= 100) throw std::bad_alloc();
}
