// The SQL evaluator's own reads of typed values, beside the framework's
// conversions: integers read without conversion, reals converted in place.
// (Currency absolute values and directed rounding are the framework's:
// base/value/currency_operations.h.)
#pragma once

#include <cstdint>

class CAny;

// The integer of a boolean or an integer type of 32 bits or less; the
// default for anything else, a null or otherwise flagged value included.
int32_t nGetEntierOuDefaut(const CAny& clValeur, int32_t nDefaut);
// 0 and the value of a boolean or an integer type (the unsigned 64-bit one
// apart); 105 and 0 for anything else.
int32_t nGetEntier64Direct(const CAny& clValeur, int64_t* pnValeur);
// The value as a real; a value that is not one is converted to a 64-bit real
// in place (keeping its null flags). A refused conversion leaves the value
// and answers the default.
double rGetReelConvertit(CAny& clValeur, double rDefaut);
