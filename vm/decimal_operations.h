// The operations of the stand-in's decimals that the mathematics component
// asks of them (absolute value, roundings, parts), on their exchange form.
// A result that would not fit leaves the value as it was.
#pragma once

#include <cstdint>

#include "vm/services.h"
#include "vm/zvvm.h"

namespace zvvm {

inline constexpr int32_t kSensDecimalBas = 1;
inline constexpr int32_t kSensDecimalHaut = 2;

ZVVM_API stDECIMAL stValeurAbsolueDecimal(const stDECIMAL& st);
// To n places (n at or above the scale: unchanged), halves away from zero.
ZVVM_API stDECIMAL stArrondiDecimal(const stDECIMAL& st, int32_t nPlaces);
// To n places toward minus infinity (kSensDecimalBas) or plus infinity.
ZVVM_API stDECIMAL stArrondiSensDecimal(const stDECIMAL& st, int32_t nPlaces, int32_t nSens);
// Toward minus infinity, as for reals.
ZVVM_API stDECIMAL stPartieEntiereDecimal(const stDECIMAL& st);
// |x| - floor(|x|).
ZVVM_API stDECIMAL stPartieDecimaleDecimal(const stDECIMAL& st);

}  // namespace zvvm
