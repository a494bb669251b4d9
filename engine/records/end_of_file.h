// The end of a data file: raised by record reads that find no record, and
// caught by the callers of the table's read and search operations.
#pragma once

#include <cstdint>

class CXException_EOF {
 public:
  explicit CXException_EOF(int64_t llNumero = -1) : m_llNumero(llNumero) {}
  int64_t llGetNumero() const { return m_llNumero; }

 private:
  int64_t m_llNumero;
};
