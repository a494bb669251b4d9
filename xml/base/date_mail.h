// E-mail dates ("Tue, 10 Jun 2003 04:00:37 +0200") read into and written
// from a date-time value, in universal time.
#pragma once

#include <cstdint>

#include "base/datetime/date_time.h"
#include "base/string/xystring.h"

inline constexpr int32_t kDateMailInvalide = 110;

// 0, or kDateMailInvalide when the text is not an e-mail date (the value is
// then empty). Month names are matched on their first three letters in any
// case; the seconds and the zone may be absent (no zone: universal time);
// two-digit years are 1950 to 2049, three-digit ones count from 1900.
int32_t nSetDepuisDateMail(CDateTime& dt, const wchar_t* pszTexte);
// "10 Jun 2003 02:00:00 Z"; returns 0.
int32_t nFormateDateMail(const CDateTime& dt, CXYString<wchar_t>& sSortie);
