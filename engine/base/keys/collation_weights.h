// The collation weight table of Unicode keys in linguistic order: one
// 16-bit weight per UTF-16 unit, so that memcmp over the weights orders
// texts as a reader expects (blanks and punctuation, then digits, then
// letters, lower case just before upper case, accented letters after their
// base letter, then other scripts). The weights are a stored format: every
// index built with this order holds them, so a row never changes. Built
// once from the rules in collation_weights.cpp; safe from any thread.
#pragma once

#include <cstdint>

// The weight of one unit (0 for U+0000, 0xFFFF for U+FFFF).
uint16_t nPoidsCollation(uint16_t nUnite);

// The 65,536 entries, each stored so that its two bytes in memory are the
// big-endian weight.
const uint16_t* pTablePoidsCollation();
