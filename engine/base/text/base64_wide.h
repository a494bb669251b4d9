// The engine's Base64 for wide text: the standard alphabet, no padding, and
// optional CR LF line breaks after a number of 3-byte groups. The journal
// writes binary item values with it; description files store values in it.
// Also the random (version 4) UUIDs given to identifier items.
#pragma once

#include <cstddef>
#include <cstdint>

// Encodes n bytes (and a terminator) into the destination; answers the
// characters written, terminator excluded, or that count without a
// destination; -1 (nothing written) when the text would not fit an int32.
// nGroupesParLigne below 1 means no line break.
int32_t nEncodeBase64W(const void* pOctets, int32_t n, int32_t nGroupesParLigne, wchar_t* pszDestination);
// The same into a malloc'd text (null, count still answered, when short of
// memory); the caller frees it.
int32_t nEncodeBase64WAlloue(const void* pOctets, int32_t n, int32_t nGroupesParLigne, wchar_t** ppszTexte);
// Decodes the text; answers the byte count, or that count without a
// destination. Characters outside the alphabet count as 63.
int32_t nDecodeBase64W(const wchar_t* pszTexte, uint8_t* pDestination);

// A random version 4 UUID (RFC 4122 variant) from the system's random source;
// false (destination cleared) when that source failed.
bool CreeUUIDAleatoire(uint8_t* pDestination);
