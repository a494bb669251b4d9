// Integers written as text in any radix (2 to 36, the caller's duty), and
// leading hexadecimal digits read back. Digits from 10 up are 'a'-'z'.
#pragma once

#include <cstdint>

// The destinations must hold the digits, a sign and the terminator
// (66 units cover radix 2 of a 64-bit value).
char* pszItoA(int32_t nValeur, char* pszDestination, int32_t nBase);
wchar_t* pszItoW(int32_t nValeur, wchar_t* pszDestination, int32_t nBase);
wchar_t* pszUI64ToW(uint64_t nValeur, wchar_t* pszDestination, int32_t nBase);
wchar_t* pszI64ToW(int64_t nValeur, wchar_t* pszDestination, int32_t nBase);

// Value of the leading hexadecimal digits; *pnChiffres receives their count.
uint64_t nHexVersEntierA(const char* pszTexte, int32_t* pnChiffres);
