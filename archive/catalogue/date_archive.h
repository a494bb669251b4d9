// The archive date-time record (seven 16-bit words, local time) and its
// conversions: to and from UTC, to and from 100-nanosecond intervals since
// 1601-01-01 UTC, and from an MS-DOS date-time word.
#pragma once

#include <cstdint>

struct stDateArchive {
  uint16_t nAnnee = 0;
  uint16_t nMois = 0;
  uint16_t nJour = 0;
  uint16_t nHeure = 0;
  uint16_t nMinute = 0;
  uint16_t nSeconde = 0;
  uint16_t nMilliseconde = 0;

  bool bVide() const { return nAnnee == 0 && nMois == 0 && nJour == 0; }
  bool operator==(const stDateArchive&) const = default;
};

namespace zvzip {

// The same moment in UTC; false for a zero year or month.
bool bDateLocaleVersUTC(const stDateArchive& stLocale, stDateArchive& stUTC);
// UTC record to 100-nanosecond intervals since 1601-01-01 UTC.
bool bDateVersTemps(const stDateArchive& stUTC, uint64_t& llTemps);
// 100-nanosecond intervals to a local record.
bool bTempsVersDate(uint64_t llTemps, stDateArchive& stLocale);
bool bDateDOSVersDate(uint32_t nDateDOS, stDateArchive& stDate);
// A Unix time as a local record (milliseconds 0).
bool bTempsUnixVersDate(int64_t llTemps, stDateArchive& stLocale);

}  // namespace zvzip
