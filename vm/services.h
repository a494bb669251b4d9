// The service objects of the stand-in virtual machine, handed to components
// by Execution(3053, index).
#pragma once

#include <cstdint>

class ITypeLangageVM;

namespace zvvm {

// Answer of Execution(3053, nIndice): a service pointer or a number.
int64_t nService(int32_t nIndice);

// The type of a registration string, as the type registry knows it; the
// lookup is not counted as one of a component.
ITypeLangageVM* pclTypeConnu(const char* pszEnregistrement);

}  // namespace zvvm
