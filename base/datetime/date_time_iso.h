// ISO 8601 texts of date-time values, with their time zone: what documents
// and exchanges with other systems carry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/datetime/date_time.h"

struct STDateHeureISO {
  CDateTime dtDateHeure;
  // UTC minus local time: a text offset of +02:30 is stored as -2 and -30.
  int32_t nZoneHeures = 0;
  int32_t nZoneMinutes = 0;
  int32_t bDateSeule = 0;
};

// Characters (NUL included) that hold the text of any record.
inline constexpr size_t kTailleTexteISO8601 = 48;
// Result when the output buffer is smaller than kTailleTexteISO8601.
inline constexpr int32_t kErreurTamponTropPetit = 108;
// Result of a text that is not an ISO 8601 date-time or names an impossible
// date, time or zone.
inline constexpr int32_t kErreurTexteISO8601 = kErreurDateInvalide;

// "YYYY-MM-DDZ" for a date alone, else "YYYY-MM-DDTHH:MM:SS.mmm" followed by
// "Z" or the zone as "+HH:MM" / "-HH:MM" (a zone beyond 12 hours or 59
// minutes counts as none). 0, or kErreurTamponTropPetit.
int32_t nDateHeureVersISO8601(const STDateHeureISO& stDateHeure, wchar_t* pszTexte, size_t nTaille);

// Reads YYYY-MM-DD, optionally followed by "Z", or by "T", HH[:MM[:SS]], an
// optional "." and fraction of a second, and an optional zone ("Z", or a sign
// and HH[:MM]). With bVersUTC the zone is applied to the value and the zone
// fields stay 0. An empty or null text gives the cleared record and 0. On
// failure (kErreurTexteISO8601) the record keeps the fields read before the
// fault, so that a caller that ignores the result reads what it could.
int32_t nDateHeureDepuisISO8601(STDateHeureISO* pstDateHeure, const wchar_t* pszTexte, bool bVersUTC);
