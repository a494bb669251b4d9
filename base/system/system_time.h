// Clocks, broken-down times and file times. A file time counts 100-ns ticks
// since 1601-01-01 00:00 UTC. Every conversion is thread-safe (re-entrant
// forms of the C library's time functions).
#pragma once

#include <cstdint>

// Broken-down time: eight 16-bit fields.
struct stDATEHEURESYSTEME {
  uint16_t nAnnee;
  uint16_t nMois;         // 1-12
  uint16_t nJourSemaine;  // 0 = Sunday
  uint16_t nJour;
  uint16_t nHeure;
  uint16_t nMinute;
  uint16_t nSeconde;
  uint16_t nMillisecondes;
};

// Ticks between 1601-01-01 and 1970-01-01.
inline constexpr uint64_t kFileTimeEpoqueUnix = 116444736000000000ULL;

// Current UTC or local time; the record is left as it was when the clock or
// the conversion fails.
void LitDateHeureSysteme(stDATEHEURESYSTEME* pstHeure);
void LitDateHeureLocale(stDATEHEURESYSTEME* pstHeure);

// Wall clock in milliseconds, full and cut to 32 bits.
int64_t llGetCompteurMillisecondes();
uint32_t dwGetCompteurMillisecondes();

// UTC record to file time; false when the record gives no time at or after 1601.
bool bDateHeureVersFileTime(const stDATEHEURESYSTEME* pstHeure, uint64_t* pnFileTime);
// File time to UTC record.
bool bFileTimeVersDateHeure(uint64_t nFileTime, stDATEHEURESYSTEME* pstHeure);
// The local time of the instant, written as a file time as if it were UTC.
bool bFileTimeVersLocal(uint64_t nFileTime, uint64_t* pnLocal);
// Local record to UTC record and back; false when year or month is 0 or the
// time cannot be converted. Daylight saving is decided by the time zone rules.
bool bConvertitHeureLocaleVersUTC(const stDATEHEURESYSTEME* pstLocale, stDATEHEURESYSTEME* pstUTC);
bool bConvertitHeureUTCVersLocale(const stDATEHEURESYSTEME* pstUTC, stDATEHEURESYSTEME* pstLocale);
