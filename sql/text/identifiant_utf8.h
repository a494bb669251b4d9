// The character classes of the language's identifiers, and the counting and
// decoding of UTF-8 texts that the SQL string functions work on.
#pragma once

#include <cstdint>

// Whether a character may start, or continue, an identifier.
bool bEstDebutIdentifiant(uint32_t c);
bool bEstCaractereIdentifiant(uint32_t c);

// Byte length of the UTF-8 sequence at p (at least 1): the lead byte's
// class bounds the continuation bytes counted, which stop at the first byte
// that is not one.
int32_t nLongueurCaractereUTF8(const char* p);
// Bytes of a NUL-terminated text that are not continuation bytes.
int64_t nCompteCaracteresUTF8(const char* psz);
// Sequences of a NUL-terminated text, as nLongueurCaractereUTF8 measures
// them.
int64_t nCompteSequencesUTF8(const char* psz);
// Up to nCapacite - 1 characters decoded, then a 0; nothing with a capacity
// of 0.
void DecodeUTF8VersUTF32(wchar_t* pszDestination, int32_t nCapacite, const char* pszSource);
