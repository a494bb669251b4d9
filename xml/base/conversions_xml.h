// Text conversions that allocate their result and the small run-time
// helpers of the component's XML, XSD and JSON code. Allocated results come
// from malloc, are NUL-terminated, and the caller frees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The 8-bit text of the wide text in the code page; false (null, length 0)
// when it gives nothing.
bool nConvertitWVersAAlloue(const wchar_t* pszTexte, int32_t n, char** ppszSortie, int32_t* pnSortie,
                            int32_t nPageCode);
// The wide text of the 8-bit text; every code page but UTF-8 converts with
// flag 1 added. False (null, length 0) on failure.
bool nConvertitAVersWAlloue(const char* pszTexte, int32_t n, int32_t nPageCode, wchar_t** ppszSortie,
                            int32_t* pnSortie, uint32_t dwDrapeaux);
// True when every character is a decimal digit (an empty text too).
bool bQueDesChiffres(const wchar_t* pszTexte);
// printf into at most nTaille characters, a terminator always at index
// nTaille (the buffer holds nTaille + 1); the length, or -1 when cut.
int nSnprintfTronque(char* pszTampon, size_t nTaille, const char* pszFormat, ...)
    __attribute__((format(printf, 3, 4)));
int nSnwprintfTronque(wchar_t* pszTampon, size_t nTaille, const wchar_t* pszFormat, ...);
// The digits of the value in the radix (2 to 36; digits, then lower-case
// letters); a negative value of the signed form is written with "-".
char* pszULToA(uint64_t nValeur, char* pszDestination, int nBase);
char* pszUI64ToA(uint64_t nValeur, char* pszDestination, int nBase);
char* pszI64ToA(int64_t nValeur, char* pszDestination, int nBase);
// The characters before the NUL, at most n.
size_t nLongueurWN(const wchar_t* pszTexte, size_t n);
// Seconds since 1970; -1 (also stored) past 0x7FFFFFFF.
int32_t nTime32(int32_t* pnTemps);
void RemplaceAntislashParSlash(wchar_t* pszTexte);
// The loose form of a text for comparisons: blanks around removed, case and
// accents folded through the locale service.
std::wstring sFormeSouple(const std::wstring& sTexte);
