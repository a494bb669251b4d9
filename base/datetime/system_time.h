// The system clock and the two time forms the system layer trades in:
// broken-down times (eight 16-bit fields) and file times (100-nanosecond
// ticks since 1601-01-01 00:00 UTC). The C library's reentrant calls do the
// calendar work; the process's TZ decides what "local" means.
#pragma once

#include <cstdint>

struct STDateHeureSysteme {
  uint16_t wAnnee;
  uint16_t wMois;  // 1-12
  uint16_t wJourSemaine;  // 0 = Sunday
  uint16_t wJour;
  uint16_t wHeure;
  uint16_t wMinute;
  uint16_t wSeconde;
  uint16_t wMillisecondes;
};

// Ticks between 1601-01-01 and 1970-01-01.
inline constexpr uint64_t kFileTime1970 = 116444736000000000ULL;

// Current UTC, respectively local, time; nothing is written when the clock or
// the conversion fails.
void LitDateHeureSysteme(STDateHeureSysteme* pstDateHeure);
void LitDateHeureLocale(STDateHeureSysteme* pstDateHeure);

// UTC broken-down time to file time, milliseconds included; false when the
// instant has no file time (before 1601).
bool bDateHeureVersFileTime(const STDateHeureSysteme& stDateHeure, uint64_t* pnFileTime);
// File time to UTC broken-down time; false when the year does not fit.
bool bFileTimeVersDateHeure(uint64_t nFileTime, STDateHeureSysteme* pstDateHeure);
// The local wall-clock time of an instant, written as if it were UTC; the
// sub-second ticks are kept.
bool bFileTimeVersLocal(uint64_t nFileTime, uint64_t* pnFileTimeLocal);

// Local broken-down time to UTC and back; the C library decides whether
// daylight saving applies. False when year or month is 0 or a step fails.
bool bConvertitHeureLocaleVersUTC(const STDateHeureSysteme& stLocale, STDateHeureSysteme* pstUTC);
bool bConvertitHeureUTCVersLocale(const STDateHeureSysteme& stUTC, STDateHeureSysteme* pstLocale);
