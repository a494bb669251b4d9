// Conversions between wide text (UTF-32) and 8-bit text in a code page,
// designated by its Windows number, with the calling conventions of the
// desktop platform: -1 for a NUL-terminated source (terminator included), a
// null destination (or size 0) to ask for the size, 0 for a failure.
// Code pages 0 and 1252 use the built-in Latin table, 65001 is UTF-8, every
// other one goes through iconv (an unknown one as "CP1252").
#pragma once

#include <cstdint>

struct stDESCCODEPAGE {
  int32_t nPageCode;
  const wchar_t* pszNom;
  int32_t nJeuCaracteres;  // Windows character-set number, -1 when none
  const char* pszIconv;
  const char* pszIconvAlternatif;
};

// The descriptor of a code page; the default one ("?", "CP1252") for a code
// page that is not in the table.
const stDESCCODEPAGE* pGetDescCodePage(int32_t nPageCode);

// Flag of nMultiByteToWideChar: an invalid byte sequence fails the conversion.
inline constexpr uint32_t kMBErreurSurInvalide = 8;

// Bytes written, or needed without destination; 0 on failure. dwFlags is
// accepted and ignored. pszDefaut (optional) replaces a character that has no
// byte in the code page ("?" when absent); *pbDefautUtilise tells it happened.
int32_t nWideCharToMultiByte(int32_t nPageCode, uint32_t dwFlags, const wchar_t* pszSource, int32_t nLongueur,
                             char* pDestination, int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise);
// Characters written, or needed without destination; 0 on failure.
int32_t nMultiByteToWideChar(int32_t nPageCode, uint32_t dwFlags, const char* pSource, int32_t nLongueur,
                             wchar_t* pszDestination, int32_t nCapacite);

// Code page of the texts of a Windows font character set (0 and 255: 1252);
// the Unicode code pages given as they are; 0 for an unknown set.
int32_t nCodePageDepuisCharset(int32_t nCharset);
