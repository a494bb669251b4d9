// The SQL type the parser reads for a column, a cast or a returning clause:
// the SQL type code of data definitions, the length (or precision) and the
// scale (or second length). Pooled by the parser until an action takes it.
#pragma once

#include <cstdint>

#include "sql/parser/zlist.h"

class CSQLType final : public CZList {
 public:
  CSQLType(int32_t nCode, int32_t nTaille, int32_t nEchelle) : m_nCode(nCode), m_nTaille(nTaille), m_nEchelle(nEchelle) {}
  int32_t nGetCode() const { return m_nCode; }
  int32_t nGetTaille() const { return m_nTaille; }
  int32_t nGetEchelle() const { return m_nEchelle; }

 private:
  int32_t m_nCode;
  int32_t m_nTaille;
  int32_t m_nEchelle;
};
