// Small stateless routines shared by several parts of the engine.
#pragma once

#include <cstddef>
#include <cstdint>

// Address of the first occurrence of the pattern bytes in the haystack; null
// for an empty pattern, a pattern longer than the haystack or no occurrence.
const void* pChercheOctets(const void* pMeule, size_t nMeule, const void* pMotif, size_t nMotif);

// Upper-cases a wide text in place with towupper, up to its NUL; returns it.
wchar_t* pszMajusculesW(wchar_t* psz);

// The double whose 8 bytes are those of d in reverse order (big-endian
// doubles of the spatial formats).
double dInverseOctets(double d);

// Characters before the first NUL, at most nMaximum.
size_t nLongueurBorneeW(const wchar_t* psz, size_t nMaximum);

// True when the stored 32-bit value differs from nValeur.
bool bValeurDifferente(const int32_t* pnValeur, int32_t nValeur);
// The stored 32-bit value.
int32_t nLitValeur(const int32_t* pnValeur);
