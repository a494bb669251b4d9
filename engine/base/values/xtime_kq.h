// What the engine adds to the broken-down time: construction from a C time
// value, file times, the engine's digit texts of dates and times, comparison,
// and the exclusive upper bound of a partial date-time key (a search on the
// key text 2023 covers 2023-01-01 up to, not including, 2024-01-01).
//
// Key texts are the date digits YYYYMMDD and the time digits HHMMSSmmm, up to
// 17 digits, with one optional blank between date and time (position 8). A
// shorter key text is a prefix: its missing digits count as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "base/datetime/xtime.h"

class CXTimeKQ : public CXTime {
 public:
  CXTimeKQ() = default;
  // The local time of t; t = -1, or a t the C library cannot convert, gives
  // the null value.
  explicit CXTimeKQ(time_t t);
  // The universal time of t, likewise.
  void SetDepuisTimeUTC(time_t t);
  // mktime on the fields, which it normalises in place.
  time_t tMkTime();
  // The fields taken as local time, as a file time; false when they do not
  // name a local time (year or month 0, no file time).
  bool bVersFileTimeUTC(uint64_t* pnFileTime) const;

  // "%Y%m%d", "%H%M%S" and "%Y%m%d %H%M%S" into the caller's buffer of
  // nTaille characters; an empty text when it does not fit.
  void FormateDate(wchar_t* pszTexte, size_t nTaille) const;
  void FormateHeure(wchar_t* pszTexte, size_t nTaille) const;
  void FormateDateHeure(wchar_t* pszTexte, size_t nTaille) const;

  // A full date-time text of at least 16 characters: date digits, an optional
  // blank, HHMMSS, and 2 more digits for hundredths or 3 for milliseconds.
  // The daylight-saving field takes nHeureEte. False (null value) for a
  // shorter text or a non-digit in a field.
  bool bSetDepuisTexteA(const char* pszTexte, int nHeureEte);
  // A key text, complete or a prefix; an empty or null text gives the null
  // value. False (null value) for a non-digit.
  bool bSetDepuisTexte(const wchar_t* pszTexte, int nHeureEte);
  // Time digits HHMMSSmmm, complete or a prefix; the date is kept.
  bool bSetHeureDepuisTexte(const wchar_t* pszTexte, int nHeureEte);
  // The first date-time after every date-time whose key starts with the key
  // text. False for an empty text, more than 17 digits, a non-digit, or when
  // no date-time up to 9999-12-31 follows.
  bool bSetBorneSuperieure(const wchar_t* pszTexte, int nHeureEte);

  // Year, month, day, hour, minute, second, then milliseconds decide.
  bool bPlusGrand(const CXTime& autre) const;
  bool bPlusGrandOuEgal(const CXTime& autre) const;

 private:
  void SetDepuisTime(time_t t, struct tm* (*pfnConvertit)(const time_t*, struct tm*));
  int nCompare(const CXTime& autre) const;
};

// Days of the month named by the first 6 digits of a key text (missing digits
// 0): 31 when the text has fewer than 4 characters or names month 0, -1 for a
// month above 12 or a non-digit, February by the Gregorian rule.
int32_t nJoursDuMoisTexte(const wchar_t* pszTexte);
