// The C library's broken-down time with milliseconds: the bridge between the
// compact date-time value and code that works with the C library's calendar.
// Used by one thread at a time.
#pragma once

#include <cstdint>
#include <ctime>

class CDateTime;
struct stDATEHEURESYSTEME;

class CXTime {
 public:
  // The null value: year 0, January 1st, 00:00:00.000, day of week and day of
  // year unknown (-1), daylight saving unknown (-1).
  CXTime() { Vide(); }
  virtual ~CXTime() = default;

  void Vide();
  // Copies the whole broken-down time; milliseconds 0.
  void SetDepuisTm(const struct tm& t);
  // From the null value: the value's year, month (January for 0), day (at
  // least 1) and time; day of week and day of year stay unknown.
  void SetDepuisDateHeure(const CDateTime& dt);
  // For the C library's calls.
  struct tm* pGetTm() { return &m_tm; }
  const struct tm* pGetTm() const { return &m_tm; }
  uint32_t nGetMillisecondes() const { return m_nMillisecondes; }
  // Hands the fields to the value, which takes each one that is in its range.
  void VersDateHeure(CDateTime* pdt) const;

 protected:
  // The fields as a system broken-down record; fields beyond 16 bits become
  // 0xFFFF, which no reader takes as valid.
  void VersDateHeureSysteme(stDATEHEURESYSTEME* pst) const;

  struct tm m_tm;
  uint32_t m_nMillisecondes;
};

// Universal to local broken-down time of the same instant.
void TmUTCVersLocal(const struct tm& tUTC, struct tm* ptLocale);
// Local to universal broken-down time. A local 02:xx skipped by a spring
// daylight-saving change counts as the instant just after the change.
void TmLocalVersUTC(const struct tm& tLocale, struct tm* ptUTC);

// Gregorian rule.
bool bAnneeBissextile(int32_t nAnnee);
// Days of a month (1-12) by the Gregorian rule; -1 for another month.
int32_t nJoursDuMois(int32_t nAnnee, int32_t nMois);
