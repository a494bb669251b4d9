// The digit form of the date and time values: dates as YYYYMMDD, times as
// HHMMSSmmm, held as text in the value area.
#pragma once

#include <cstdint>

inline constexpr int32_t kLargeurDate = 8;
inline constexpr int32_t kLargeurHeure = 9;

// Brings a time or date text (n characters, -1 up to the terminator) to its
// digit form in nLargeur characters (at most 9) and a terminator: the
// separators of HH:MM:SS, HH:MM and HH:MM:SS.fff are dropped (and those of
// YYYY-MM-DD when the width of the characters changes), the text is cut to
// the width and padded with '0'. Across widths, a wide character keeps its
// low byte and a byte is widened.
void NormaliseTexteHeure(const char* pszSource, int32_t n, int32_t nLargeur, char* pszDestination);
void NormaliseTexteHeure(const wchar_t* pszSource, int32_t n, int32_t nLargeur, char* pszDestination);
void NormaliseTexteHeure(const char* pszSource, int32_t n, int32_t nLargeur, wchar_t* pszDestination);
void NormaliseTexteHeure(const wchar_t* pszSource, int32_t n, int32_t nLargeur, wchar_t* pszDestination);
