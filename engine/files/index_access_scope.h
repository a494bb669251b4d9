// An access of a table's index file (read, kind 8, or write) for the time
// of a scope; no file, no access. Ending it never throws out of the scope.
#pragma once

#include <cstdint>

#include "engine/index/index_file.h"

class CPorteeAccesIndex {
 public:
  CPorteeAccesIndex(CFileNdx* pclNdx, int32_t nMode) : m_pclNdx(pclNdx), m_nMode(nMode) {
    if (m_pclNdx != nullptr) m_pclNdx->DebutAcces(m_nMode);
  }
  ~CPorteeAccesIndex() {
    if (m_pclNdx == nullptr) return;
    try {
      m_pclNdx->FinAcces(m_nMode);
    } catch (...) {
    }
  }
  CPorteeAccesIndex(const CPorteeAccesIndex&) = delete;
  CPorteeAccesIndex& operator=(const CPorteeAccesIndex&) = delete;

 private:
  CFileNdx* m_pclNdx;
  int32_t m_nMode;
};

// A write access: any mode other than the read one.
inline constexpr int32_t kAccesIndexEcriture = 0;
