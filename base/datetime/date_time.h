// The compact calendar value: a date and a time of day in 8 bytes, shared
// with the virtual machine and written as is into records and buffers. Day
// numbers count from 1800-01-01 (day 1) and follow the Julian calendar up to
// 1582-10-04, the Gregorian calendar from 1582-10-15 on; they are a true day
// count from 1501 on. A value is used by one thread at a time.
#pragma once

#include <cstdint>

struct stDATEHEURESYSTEME;

inline constexpr uint32_t kMillisecondesParJour = 86400000;
// Result of the operations that need a valid date.
inline constexpr int32_t kErreurDateInvalide = 110;
// Day number of 9999-12-31, the last day a value can hold.
inline constexpr int32_t kNumeroJourMax = 2994988;

// Field order and sizes are the shared layout; an all-zero value is the empty
// date. Read as a little-endian 32-bit word, day, month and year form the
// packed date, whose unsigned order is the calendar order.
struct CDateTimeBase {
  uint8_t m_nJour = 0;   // 1-31, 0 when not set
  uint8_t m_nMois = 0;   // 1-12, 0 when not set
  uint16_t m_nAnnee = 0;  // 1-9999, 0 when not set
  uint32_t m_nTemps = 0;  // milliseconds since midnight
};

class CZVBuffer;

class CDateTime : public CDateTimeBase {
 public:
  int32_t nGetJour() const { return m_nJour; }
  int32_t nGetMois() const { return m_nMois; }
  int32_t nGetAnnee() const { return m_nAnnee; }
  uint32_t nGetTemps() const { return m_nTemps; }
  uint32_t dwGetDateCompacte() const {
    return uint32_t{m_nJour} | uint32_t{m_nMois} << 8 | uint32_t{m_nAnnee} << 16;
  }
  void SetDateCompacte(uint32_t dwDate);
  // Two unsigned 32-bit words in a serialisation buffer: the packed date,
  // then the time; Lit is false (the value unchanged) when they are absent.
  bool Ecrit(CZVBuffer& clBuffer) const;
  bool Lit(CZVBuffer& clBuffer);
  bool bEstDateVide() const { return m_nJour == 0 && m_nMois == 0 && m_nAnnee == 0; }
  // Year 1-9999, month 1-12 and a day the month has.
  bool bEstDateValide() const;

  // True when the argument is in range. Day, month and year are stored even
  // when out of range, but the day is cut to the month's length whenever the
  // other two are set, so that a setter never leaves an impossible day.
  bool bSetAnnee(int32_t nAnnee);
  bool bSetMois(int32_t nMois);
  bool bSetJour(int32_t nJour);
  // Replace one part of the time; out of range leaves the time unchanged.
  bool bSetHeure(int32_t nHeure);
  bool bSetMinute(int32_t nMinute);
  bool bSetSeconde(int32_t nSeconde);
  bool bSetMilliseconde(int32_t nMilliseconde);
  bool bSetHeureComplete(int32_t nHeure, int32_t nMinute, int32_t nSeconde, int32_t nMilliseconde);
  // No checks.
  void Init(int32_t nAnnee, int32_t nMois, int32_t nJour, int32_t nHeure, int32_t nMinute, int32_t nSeconde,
            int32_t nMilliseconde);
  // Applies each field that is in its range; true when all were.
  bool bSetDepuisSystemTime(const stDATEHEURESYSTEME& stDateHeure);
  void Vide() { *this = CDateTime(); }

  // Calendar arithmetic; false (value unchanged) when the value is not valid
  // for it or the result would leave years 1-9999. Days are cut to the
  // month's length (29 February + 1 year gives 28 February).
  bool bAjouteAnnees(int32_t nAnnees);
  bool bAjouteMois(int32_t nMois);
  // The empty date stays empty (true).
  bool bAjouteJours(int64_t nJours);
  // Whole days go to the date, the rest to the time with carry.
  bool bAjouteMillisecondes(int64_t nMillisecondes);
  // this - autre in milliseconds; 0, or kErreurDateInvalide.
  int32_t nEcartMillisecondes(const CDateTime& autre, int64_t* pnEcart) const;
  int64_t llMillisecondesDepuis1970() const;
  // 0, or kErreurDateInvalide.
  int32_t nNumeroJour(int32_t* pnNumero) const;
  // 0 = Sunday; -1 for an invalid date.
  int32_t nJourSemaine() const;
  // -1, 0 or 1: packed dates, then times.
  int32_t nCompare(const CDateTime& autre) const;
  int32_t nCompareDate(const CDateTime& autre) const;
  // ISO 8601 week: week-based year, week 1-53, weekday 1 (Monday) to 7. An
  // invalid date gives zeros.
  void SemaineISO(int32_t* pnAnnee, int32_t* pnSemaine, int32_t* pnJourSemaine) const;
  // Astronomical Julian day number; 0 for an invalid date.
  int32_t nJourJulien() const;

  // Current local, respectively UTC, time with milliseconds.
  void SetMaintenantLocal();
  void InitMaintenant();
  // False (value unchanged) for an invalid date or time or when the
  // conversion fails or leaves years 1-9999.
  bool bUTCVersLocal();
  bool bLocalVersUTC();

  // The first n (1-17) characters of YYYYMMDDHHMMSSmmm, each field clamped to
  // its digits; the buffer holds n + 1 characters and is always terminated
  // (n outside 1-17 is brought into it).
  void VersChiffres(wchar_t* pszBuffer, int32_t n) const;

 private:
  void CoupeJour();
  void SetDepuisHorloge(void (*pfnLit)(stDATEHEURESYSTEME*));
  bool bConvertit(bool (*pfnConvertit)(const stDATEHEURESYSTEME*, stDATEHEURESYSTEME*));
};
static_assert(sizeof(CDateTime) == 8);

// Julian rule up to 1582, Gregorian from 1583 on.
bool bEstAnneeBissextile(int32_t nAnnee);
// 0 for a month outside 1-12.
int32_t nJoursDansMois(int32_t nMois, int32_t nAnnee);
// Day number of a date with a month in 1-12 (0 otherwise); the days
// 1582-10-05 to 1582-10-14, which the calendar skipped, count as 1582-10-15.
int32_t nNumeroJourDate(int32_t nJour, int32_t nMois, int32_t nAnnee);
// The date of a day number; false outside 0001-01-01 to 9999-12-31.
bool bDateDepuisNumeroJour(int32_t nNumero, int32_t* pnJour, int32_t* pnMois, int32_t* pnAnnee);
