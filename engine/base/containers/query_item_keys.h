// Key functions of the query's table of item values (a CHashTableBounce whose
// keys are stRUBRIQUEREQUETE pointers). Safe from any thread; they call the
// locale service.
#pragma once

#include <cstdint>

// The sum (32-bit wrap-around) of the name's characters, each folded
// without case and accents by the locale service, so that names equal under
// either comparison hash alike.
uint32_t nHacheRubriqueRequete(uint64_t nCle);
// 0 when the two items are the same, as the first item's comparison word
// decides; 1 otherwise.
int nCompareRubriqueRequete(uint64_t nCleA, uint64_t nCleB);
