// Helpers of the log program over INI files and texts: keys of an INI file
// read and written through the engine's INI reader, integers read the way
// the configuration reads them, and bounded UTF-8 encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The value of a key into a buffer of nTaille characters (terminator
// included), or the default when the file, section or key is missing; its
// length.
int32_t nLitChaineIni(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszSortie,
                      int32_t nTaille, const wchar_t* pszFichier);
// Writes a key; false on failure, errno telling the system error.
bool bEcritChaineIni(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                     const wchar_t* pszFichier);

// An integer key: its text (at most 19 characters count) and its value in
// base 10 (leading blanks and a sign accepted, reading stops at the first
// other character, no digits give 0). bPresent: the key was found with a
// value; bNombre: that value is a number and nothing else (blanks aside) and
// fits 64 bits.
struct stENTIERINI {
  int64_t llValeur = 0;
  bool bPresent = false;
  bool bNombre = false;
  std::wstring sTexte;
};
stENTIERINI stLitEntierIni(const wchar_t* pszSection, const wchar_t* pszCle, int64_t llDefaut,
                           const wchar_t* pszFichier);
int64_t nLitEntierIni(const wchar_t* pszSection, const wchar_t* pszCle, int64_t llDefaut, const wchar_t* pszFichier);

// Encodes the text as UTF-8 into nTaille bytes: stops before the first
// character that would not fit with the terminator, always terminates; a
// code point above U+10FFFF becomes '?'. Nothing is written for no text.
// Answers the bytes written, terminator excluded.
size_t EncodeTexteUTF8(char* pszSortie, size_t nTaille, const wchar_t* pszTexte);
