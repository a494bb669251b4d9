// Numbering of the engine's 32-bit identifiers (contexts, objects reached by
// identifier): the number after the last one given, wrapping past 2^32 - 1,
// never 0 and never one still in use. Callers hold the lock of their table.
#pragma once

#include <cstdint>

// False when every identifier is in use.
template <class EnUsage>
bool bProchainIdentifiant(uint32_t& nDernier, EnUsage bEnUsage) {
  for (uint64_t n = 0; n < UINT32_MAX; ++n) {
    ++nDernier;
    if (nDernier != 0 && !bEnUsage(nDernier)) return true;
  }
  return false;
}
