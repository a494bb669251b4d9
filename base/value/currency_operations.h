// Rounding and parts of currency values (80-bit counts of millionths, see
// currency.h), in place. Results that would leave the 80-bit range leave the
// value as it was.
#pragma once

#include <cstdint>

#include "base/value/currency.h"

// The absolute value; the most negative value has none and stays.
void CYValeurAbsolue(stMONNAIE& st);
// Rounds to n decimals (0 to 5), halves away from zero; other n: unchanged.
void CYArrondi(stMONNAIE& st, int32_t n);
inline constexpr int32_t kArrondiHaut = 0;
inline constexpr int32_t kArrondiBas = 1;
// Rounds to n decimals (0 to 5) toward plus infinity (kArrondiHaut) or
// minus infinity (kArrondiBas); other n: unchanged.
void CYArrondiSens(stMONNAIE& st, int32_t n, int32_t nSens);
// The integer part, rounded toward minus infinity (the integer part of
// -2.5 is -3), as for reals.
void CYPartieEntiere(stMONNAIE& st);
// |v| - floor(|v|): never negative, as for reals.
void CYPartieDecimale(stMONNAIE& st);
