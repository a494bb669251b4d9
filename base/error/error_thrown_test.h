// For tests: the number of the error an operation throws, or 0 when it
// throws none; optionally the system error the error carries.
#pragma once

#include <cstdint>
#include <functional>

#include "base/error/xerror.h"

inline uint32_t nErreurLevee(const std::function<void()>& f, int* pnSysteme = nullptr) {
  try {
    f();
  } catch (const CXError& e) {
    if (pnSysteme != nullptr) *pnSysteme = e.nGetErreurSysteme();
    return e.dwGetNumero();
  }
  return 0;
}
