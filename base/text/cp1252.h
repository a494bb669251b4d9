// The Windows-1252 (Latin) code page, built in: code page 0 and 1252 never go
// through iconv.
#pragma once

#include <cstdint>

// Encodes one character: 0-127 and 160-255 as themselves, the 27 characters
// of the 0x80-0x9F row to their bytes; any other character fails.
bool bCaractereVersCP1252(wchar_t c, uint8_t* pnOctet);
// The character of one byte; the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the code points of the same value.
wchar_t cCP1252VersUnicode(uint8_t nOctet);
// Decodes n bytes (-1: up to and including the terminator); without a
// destination answers the count needed, else the characters written.
int32_t nCP1252VersUnicode(const char* pOctets, int32_t n, wchar_t* pszDestination, int32_t nCapacite);
// Encodes n characters (-1: with the terminator), writing the default byte
// ('?' when 0) for a character that fails and setting *pbDefautUtilise.
int32_t nUnicodeVersCP1252(const wchar_t* pszTexte, int32_t n, char* pDestination, int32_t nCapacite, char cDefaut,
                           bool* pbDefautUtilise);
