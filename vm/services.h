// The service objects of the stand-in virtual machine, handed to components
// by Execution(3053, index).
#pragma once

#include <cstdint>

namespace zvvm {

// Answer of Execution(3053, nIndice): a service pointer or a number.
int64_t nService(int32_t nIndice);

}  // namespace zvvm
