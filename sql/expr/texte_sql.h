// The wide-text builder that SQL writers append to. A text that cannot grow
// throws std::bad_alloc, so that no writer answers a cut text as written.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CTexteSql {
 public:
  CTexteSql& operator<<(const wchar_t* psz) {
    Ajoute(psz, -1);
    return *this;
  }
  CTexteSql& operator<<(wchar_t c) {
    Ajoute(&c, 1);
    return *this;
  }
  void Ajoute(const wchar_t* p, int32_t n);
  int32_t nLongueur() const { return m_s.nLongueur(); }
  const wchar_t* pszGet() const { return m_s.pszGet(); }
  CXYString<wchar_t>& Chaine() { return m_s; }

 private:
  CXYString<wchar_t> m_s;
};
