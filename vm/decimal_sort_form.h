// The sortable form of the stand-in's decimals: 32 bytes whose memcmp
// order is the order of the values, whatever their scales, as keys of
// decimal items need.
#pragma once

#include "vm/services.h"
#include "vm/zvvm.h"

namespace zvvm {

// The value brought to 38 decimal places (|mantissa| × 10^(38 − scale) fits
// in 254 bits), as a 256-bit two's complement integer, big-endian with its
// sign bit flipped.
ZVVM_API void EcritFormeTriableDecimal(const stDECIMAL& st, void* pForme);

}  // namespace zvvm
