// The SQL functions' additions to the calendar value (base/datetime): the
// day of the year, the 8-bit digit form, and a millisecond difference that
// can skip the range checks of its dates.
#pragma once

#include <cstdint>

class CDateTime;

// The day plus the lengths of the months before; the day alone for a month
// below 2.
int32_t nJourDeLAnnee(const CDateTime& clDate);
// The first n (1-17) characters of YYYYMMDDHHMMSSmmm and a terminator into
// a buffer of n + 1 bytes.
void VersChiffresA(const CDateTime& clDate, char* pszBuffer, int32_t n);
// a − b in milliseconds into *pnEcart: 0, or 110 when checked and a date is
// not valid. Unchecked, a date without a day number (month out of range,
// day 0 or beyond its month) counts as day number 0.
int32_t nEcartMillisecondes(const CDateTime& a, const CDateTime& b, bool bVerifie, int64_t* pnEcart);
