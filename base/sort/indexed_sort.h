// Sorting a collection that only its owner can reach: the caller compares and
// swaps elements by position, the sort never sees them.
#pragma once

#include <cstdint>

// Answers a negative number, 0 or a positive number as element i sorts before,
// with or after element j.
using PFNCOMPAREPOSITIONS = int (*)(void* pContexte, int64_t i, int64_t j);
// Exchanges elements i and j (i may equal j).
using PFNECHANGEPOSITIONS = void (*)(void* pContexte, int64_t i, int64_t j);

// Sorts the positions 0 to nNombre - 1 in place; equal elements may change
// order. A count of 0 or 1 (or a negative one) calls nothing.
void TriIndexe(void* pContexte, int64_t nNombre, PFNCOMPAREPOSITIONS pfnCompare, PFNECHANGEPOSITIONS pfnEchange);
