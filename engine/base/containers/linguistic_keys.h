// Key functions of the engine's hash tables keyed by linguistic texts: equal
// when the locale service finds the texts equal with case and accents
// ignored, hashed over the same folded form. Keys are wide-text pointers.
#pragma once

#include <cstdint>

int nCompareCleLinguistique(uint64_t nCleA, uint64_t nCleB);
uint32_t nHacheCleLinguistique(uint64_t nCle);
