// The engine's small time helpers: file times and 32-bit times of C time
// values, the 8-bit digit texts of date-time values, and duration texts.
#pragma once

#include <cstdint>
#include <ctime>

class CDateTime;
struct stDATEHEURESYSTEME;

// Result of a duration text that cannot be read.
inline constexpr int32_t kErreurDureeInvalide = 112;

// File time (100-nanosecond ticks since 1601-01-01 UTC) of a C time value,
// saturated beyond 64 bits.
int64_t llFileTimeDepuisTimeT(time_t t);
// UTC broken-down record of a C time value; false (nothing written) before
// 1601 or beyond what a file time holds.
bool SystemTimeDepuisTimeT(time_t t, stDATEHEURESYSTEME* pstDateHeure);
// Current UTC broken-down time.
void HeureSystemeUTC(stDATEHEURESYSTEME* pstDateHeure);
// A C time value on 32 bits: -1 beyond 0x7FFFFFFF (2038-01-19 03:14:07 UTC).
int32_t nTempsSur32Bits(time_t t);
// The current C time on 32 bits, also stored in *pnTemps when given.
int32_t tTempsActuel(int32_t* pnTemps = nullptr);

// The first n characters (at most 8, respectively 9) of the date digits
// YYYYMMDD, respectively of the time digits HHMMSSmmm, and a NUL: the buffer
// holds n + 1 characters. Fields are clamped to what their digits hold.
void FormateDateChiffresA(const CDateTime& dt, char* pszTexte, int32_t n);
void FormateHeureChiffresA(const CDateTime& dt, char* pszTexte, int32_t n);

// A duration text: an optional sign ("+" or U+FF0B, "-" or U+FF0D), then days
// (any number of digits), HH, MM, SS and mmm. 0 and the duration in
// milliseconds, or kErreurDureeInvalide (nothing written) for fewer than 10
// digits, a non-digit or a duration beyond 64 bits.
int32_t nDureeDepuisTexte(int64_t* pnMillisecondes, const wchar_t* pszTexte);
