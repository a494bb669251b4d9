// Texts kept masked in memory (passwords of connections and files): every
// byte of the characters, stored at address A, holds the clear byte XOR
// the low 8 bits of A. The mask depends on where the bytes lie, so a masked
// buffer is only ever read in place, never copied or moved bytewise.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

// A masked text and whether a text was given at all (an empty one counts).
struct stTEXTEMASQUE {
  CXYString<wchar_t> sTexte;
  uint8_t bDonne = 0;
};

// The mark of a string that holds a secret in the clear.
inline constexpr int32_t kFlagChaineSensible = kFlagMarque02;

// sDestination receives the clear text of the masked string, in a buffer of
// its own marked sensitive; an empty text gives the empty string. Raises
// std::bad_alloc when the memory service refuses.
void vCopieChaineDemasquee(CXYString<wchar_t>& sDestination, const CXYString<wchar_t>& sMasquee);
