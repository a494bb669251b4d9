// Unicode transformations between the wide text of the components (one
// 32-bit code point per character) and UTF-8 / UTF-16, with the UTF-16 and
// UTF-32 code pages (1200, 1201, 12000, 12001) on top of the general
// code-page converters, wide copies at any alignment and real-number reading.
//
// Lengths: -1 means "up to and including the terminator"; a destination of
// size 0 (or null) only counts. No routine reads past the length it is given.
#pragma once

#include <cstdint>

// Writes the UTF-8 form of one code point followed by a zero byte (so the
// output needs 5 bytes); answers the byte count (1 to 4). A value above
// 0x10FFFF is written as "?".
int32_t nEncodeCaractereUTF8(uint32_t nCodePoint, char* pszSortie);
// Decodes the sequence at the cursor and moves the cursor past it. The text
// must be NUL-terminated: a zero byte ends a sequence early.
uint32_t nDecodeCaractereUTF8(const char*& pszCurseur);
// Length of the sequence that a first byte announces (1 to 6); 0 for a
// continuation byte.
int32_t nLongueurSequenceUTF8(uint8_t nPremierOctet);
// The same within nRestant bytes; a sequence longer than what remains gives
// "?", leaves the cursor and sets nRestant to 0.
uint32_t nDecodeCaractereUTF8N(const char*& pszCurseur, int64_t& nRestant);

int32_t nUTF32VersUTF8(char* pszDestination, int32_t nTaille, const wchar_t* pszSource, int32_t nLongueur);
int32_t nTailleUTF8(const wchar_t* pszSource, int32_t nLongueur);
int32_t nUTF8VersUTF32(wchar_t* pszDestination, int32_t nCapacite, const char* pszSource, int32_t nLongueur);
// Characters that nUTF8VersUTF32 produces for these bytes (exact count).
int32_t nTailleUTF32DepuisUTF8(const char* pszSource, int32_t nLongueur);
int32_t nNbCaracteresUTF8(const char* pszSource, int32_t nLongueur);

int32_t nUTF32VersUTF16(const wchar_t* pszSource, int32_t nLongueur, char16_t* pszDestination, int32_t nCapacite);
int32_t nUTF16VersUTF32(const char16_t* pszSource, int32_t nLongueur, wchar_t* pszDestination, int32_t nCapacite);
int32_t nTailleUTF16DepuisUTF8(const char* pszSource, int32_t nLongueur);
// Keeps one unit for the terminator, which it always writes (capacity >= 1);
// answers the units written before it.
int32_t UTF8VersUTF16(char16_t* pszDestination, int32_t nCapacite, const char* pszSource, int32_t nLongueur);
int32_t nUTF16VersUTF8(const char16_t* pszSource, int32_t nLongueur, char* pszDestination, int32_t nTaille);

// Code pages 1200/1201 (UTF-16 LE/BE) and 12000/12001 (UTF-32 LE/BE) here,
// every other one through nWideCharToMultiByte / nMultiByteToWideChar.
int32_t nWideCharToMultiByteEx(int32_t nPageCode, uint32_t dwFlags, const wchar_t* pszSource, int32_t nLongueur,
                               char* pDestination, int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise);
int32_t nMultiByteToWideCharEx(int32_t nPageCode, uint32_t dwFlags, const char* pSource, int32_t nLongueur,
                               wchar_t* pszDestination, int32_t nCapacite);

// A malloc'd wide text (room for the length + 1 characters, terminated), or
// null when out of memory.
wchar_t* pszMultiVersWideAlloue(const char* pszTexte, int32_t nLongueur, int32_t nPageCode);

// Wide copies that work at any alignment of their pointers.
int32_t nLongueurW(const wchar_t* psz);
wchar_t* pszCopieW(wchar_t* pszDestination, const wchar_t* pszSource);
wchar_t* pszCopieNW(wchar_t* pszDestination, const wchar_t* pszSource, int32_t n);

// Reads a real number; "D" is taken as the exponent letter; no hexadecimal,
// infinity or not-a-number. The end pointer (optional) follows the number.
double dTexteVersReel(const wchar_t* pszTexte, const wchar_t** ppszFin = nullptr);
double dTexteVersReelA(const char* pszTexte, const char** ppszFin = nullptr);
