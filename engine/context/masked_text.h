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

// sDestination receives pszClair masked (nLongueur characters, or up to its
// 0 with -1); an empty or null text leaves it null. The masked text is built
// in a buffer of its own, so a source inside sDestination is read whole
// before sDestination changes. Raises std::bad_alloc when the memory
// service refuses.
void vAffecteChaineMasquee(CXYString<wchar_t>& sDestination, const wchar_t* pszClair, int32_t nLongueur = -1);

// Zeroes the characters of a string that held a secret in the clear, then
// releases it, so that no copy of the secret outlives its use. A buffer
// shared with other strings is only released: its bytes are theirs too.
void vEffaceChaineClaire(CXYString<wchar_t>& sClair);

// sDestination receives the clear text of the masked string, in a buffer of
// its own marked sensitive; an empty text gives the empty string. Raises
// std::bad_alloc when the memory service refuses.
void vCopieChaineDemasquee(CXYString<wchar_t>& sDestination, const CXYString<wchar_t>& sMasquee);
