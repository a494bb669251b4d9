// Currency values: a signed 80-bit integer counting millionths, stored as
// ten little-endian bytes (the value area of the language's currency type).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/value/currency.h"

// Room for the longest text: sign, 25 digits, point, terminator.
inline constexpr size_t kTailleTexteMonnaie = 32;

// Decimal text with "." and at most six decimals, trailing zeros removed
// (2.500000 is written 2.5, 3 is written 3).
void CYVersTexte(wchar_t (&szTexte)[kTailleTexteMonnaie], const stMONNAIE& cy);
// Reads leading spaces, one sign ("+", "-", U+FF0B, U+FF0D), digits, an
// optional "." and up to six decimals; the first other character ends the
// reading. Answers &cy, or null when the value does not fit (cy unchanged).
stMONNAIE* CYDepuisTexte(stMONNAIE& cy, const wchar_t* pszTexte);
// The double rounded to six decimals; null when it does not fit (or is not a number).
stMONNAIE* CYDepuisReel(stMONNAIE& cy, double dValeur);
double dCYVersReel(const stMONNAIE& cy);
