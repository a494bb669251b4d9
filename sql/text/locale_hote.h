// The host's locale as the SQL component's formatting and 8-bit mappings see
// it: both go through the locale interface the virtual machine hands over
// at the start of the execution life cycle (and again on a locale change).
#pragma once

#include <cstdint>

// The locale identifier that number and date formatting uses when no
// language is named; 0x40C without a bound locale service.
int32_t nGetLocaleHote();

// Maps an 8-bit text into a new block (malloc'd, NUL-terminated, *ppszSortie;
// the caller frees it) with locale 0x40C, or the host's current locale when
// the flags carry kLocaleCourante (removed before the call). Answers the
// host's answer to the mapping; 0 with *ppszSortie null when there is no
// text, no locale service or no memory.
int32_t nConvertitChaineLocaleAlloueA(uint32_t dwFlags, char** ppszSortie, const char* pszTexte);
