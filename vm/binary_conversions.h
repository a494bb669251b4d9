// Conversions between texts and binary values (type code 28) in the
// stand-in's value helpers: an 8-bit text gives its bytes as they are, a
// wide text its characters as Latin-1 bytes ('?' beyond U+00FF); binary
// values give texts of the same bytes, widened as Latin-1 for wide texts.
#pragma once

#include <cstdint>

namespace zvvm {

// True when the pair of types is one of these conversions, with the code
// (0, or 100 without memory) in nCode; false for any other pair.
bool bConversionBinaire(const void* pSource, int32_t nTypeSource, void* pDestination, uint16_t nTypeDestination,
                        int32_t& nCode);

}  // namespace zvvm
