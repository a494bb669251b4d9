// The stand-in's execution element: the program's string mode and the
// host's character set, which tests set.
#pragma once

#include <cstdint>

#include "vm/zvvm.h"

class IElementExecutionVM;

namespace zvvm {

IElementExecutionVM* pclElementExecution();
// Mode 3 (Unicode) and character set 0 until a test changes them.
ZVVM_API void SetModeChaines(int32_t nMode);
ZVVM_API void SetJeuCaracteres(int32_t nJeu);

}  // namespace zvvm
