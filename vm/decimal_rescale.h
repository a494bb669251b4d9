// The rescale of the stand-in's decimals: a value brought to a precision
// (total digits) and a scale (digits after the point), as the engine asks
// before it stores a decimal in an item of that precision.
#pragma once

#include <cstdint>

#include "vm/services.h"
#include "vm/zvvm.h"

namespace zvvm {

// The value at nEchelle places, halves rounded away from zero. False, with
// the value left as it was, when the result needs more than nPrecision
// digits, or when the precision or the scale lie outside 0..38 or the
// scale exceeds the precision.
ZVVM_API bool bReechelonneDecimal(stDECIMAL& st, int32_t nPrecision, int32_t nEchelle);

}  // namespace zvvm
