// Profile files: sections ("[name]") of "key = value" lines, in UTF-16
// little-endian (starting with FF FE) or in 8-bit text of the default code
// page. A bare file name designates a file in the user's home folder.
//
// A write rewrites the whole file into a temporary file beside it and renames
// it over the original, so a failed write leaves the file as it was; lines
// the write does not touch keep their bytes. Concurrent writers of one file
// are not serialised: the last rename wins.
#pragma once

#include <cstdint>

// With a section and a key: the key's value. With a section and no key: the
// section's keys, each followed by "\r\n". With no section: the section
// names, each followed by "\r\n". The default (empty when null) is copied when
// the file cannot be read or nothing is found. The output holds at most
// nTaille - 1 characters and is always terminated; answers its length.
int32_t nLitProfil(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszSortie,
                   int32_t nTaille, const wchar_t* pszFichier);

// Writes (key and value), deletes (null value) an entry, or deletes a whole
// section (null key). A missing file is created in the 8-bit layout. False
// when the file cannot be read or written, when no section is given, or when
// a text would not read back: a line break anywhere, a ']' in the section
// name, an '=' in the key.
bool bEcritProfil(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur, const wchar_t* pszFichier);
