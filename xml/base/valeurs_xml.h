// Readers and setters of language values that the component's XML, XSD and
// JSON code uses beside the base's: integers read as stored, numbers set
// from their text, 8-bit texts set from wide ones.
#pragma once

#include <cstdint>

class CAny;

// The 32-bit integer of a boolean, unsigned or signed 32-bit value, as
// stored; the default for any other type.
int32_t nGetEntierDirectDefaut(const CAny& clValeur, int32_t nDefaut);
// Any integer of 8 to 64 bits, zero- or sign-extended as its type is; the
// default for any other type.
int64_t llGetEntierDirectDefaut(const CAny& clValeur, int64_t nDefaut);
// The same, also for the 64-bit integer form 14; 105 (and 0 stored) for any
// other type.
int32_t nGetEntier64Direct(const CAny& clValeur, int64_t& nValeur);
// The value becomes the 8-bit text of the wide text (n characters, -1 up to
// the NUL) in the code page (1252 when none is given); answers the
// conversion's code, the value unchanged above 99.
int32_t nSetChaineADepuisW(CAny& clValeur, const wchar_t* pszTexte, int32_t n, const int32_t* pnPageCode);
// An integer text: 32-bit under 10 characters, 64-bit under 20, else an
// exact decimal; answers the type made (8, 9 or 13), 0 when none could be.
int32_t nSetEntierDepuisTexte(CAny& clValeur, const wchar_t* pszTexte);
// A real text: a long fixed-point text of few decimals as currency (10),
// else a 64-bit real (12); answers the type made.
int32_t nSetReelDepuisTexte(CAny& clValeur, const wchar_t* pszTexte);
// Always a 64-bit real (12).
int32_t nSetR8DepuisTexte(CAny& clValeur, const wchar_t* pszTexte);
