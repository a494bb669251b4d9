// GUID texts: 32 upper-case hexadecimal digits without braces or dashes (the
// 32-bit field, the two 16-bit fields, then the 8 bytes in order), written
// and read back; and new time-based GUIDs.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/object/guid.h"

class CTString;

inline constexpr int32_t kChampsGUID = 11;

// Writes the 32 digits and a terminating NUL (33 bytes).
void FormateGUIDHexaA(const GUID& guid, char* pszTampon);
void FormateGUIDHexa(const GUID& guid, CTString& sTexte);
// A new time-based identifier; true when one was made.
bool bCreeGUID(GUID& guid);

// A null or empty text gives the null GUID and 0. A text of exactly 32
// hexadecimal digits (either case) sets every field and answers kChampsGUID;
// anything else is malformed: the GUID becomes null and the answer is 0, so
// no field of a previous value survives.
int32_t nGUIDDepuisTexte(GUID& guid, const wchar_t* pszTexte);
int32_t nGUIDDepuisTexteA(GUID& guid, const char* pszTexte);

inline bool bGUIDEgaux(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
