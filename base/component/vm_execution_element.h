// The virtual machine's execution element as components read it: the
// running program's string mode and the host's character set. Handed out
// by Execution(3053, kServiceElementExecution).
#pragma once

#include <cstdint>

inline constexpr int32_t kServiceElementExecution = 25;

// String modes 1 and 2 are programs with 8-bit strings; others are Unicode.
inline constexpr bool bModeChainesHuitBits(int32_t nMode) { return nMode == 1 || nMode == 2; }

class IElementExecutionVM {
 public:
  virtual int32_t vnGetModeChaines() = 0;     // 1
  // The host's current character set (a font character-set number); 127
  // reads as 0.
  virtual int32_t vnGetJeuCaracteres() = 0;  // 2

 protected:
  ~IElementExecutionVM() = default;
};
