// Digit texts of dates and times: YYYYMMDD for a date, HHMMSS then mmm for a
// time, both together (17 digits) for a date-time.
#pragma once

#include <cstdint>

class CDateTime;

inline constexpr int32_t kLongueurChiffresDate = 8;
inline constexpr int32_t kLongueurChiffresHeure = 9;
inline constexpr int32_t kLongueurChiffresDateHeure = 17;

// The 17 digits YYYYMMDDHHMMSSmmm and a NUL; each field is clamped to what
// its digits can hold (year 0-9999, month, day and hours 0-99).
void ChiffresDateHeure(const CDateTime& dt, char (&szChiffres)[kLongueurChiffresDateHeure + 1]);

// At least 8 characters whose first 8 are the digits of a valid date (day
// within the month's length): the packed date (day | month << 8 | year << 16).
bool bDateDepuisTexteAAAAMMJJ(const char* pszTexte, uint32_t* pdwDate);

// Milliseconds since midnight of HH, HHMM or HHMMSS followed by up to three
// digits of a fraction of a second (tenths, hundredths, milliseconds); an
// empty or null text is midnight. A non-digit in the first 6 characters
// refuses the text, a later one ends it; lengths 1, 3 and 5 are refused.
bool bHeureDepuisTexteHHMMSS(const char* pszTexte, uint32_t* pnTemps);
