#include "base/system/system_time.h"

#include <sys/time.h>

#include <cerrno>
#include <ctime>

namespace {

constexpr int64_t kTicksParSeconde = 10000000;
constexpr int64_t kSecondesEpoqueUnix = static_cast<int64_t>(kFileTimeEpoqueUnix / kTicksParSeconde);

void VersRecord(const tm& t, uint16_t nMillisecondes, stDATEHEURESYSTEME* pstHeure) {
  pstHeure->nAnnee = static_cast<uint16_t>(t.tm_year + 1900);
  pstHeure->nMois = static_cast<uint16_t>(t.tm_mon + 1);
  pstHeure->nJourSemaine = static_cast<uint16_t>(t.tm_wday);
  pstHeure->nJour = static_cast<uint16_t>(t.tm_mday);
  pstHeure->nHeure = static_cast<uint16_t>(t.tm_hour);
  pstHeure->nMinute = static_cast<uint16_t>(t.tm_min);
  pstHeure->nSeconde = static_cast<uint16_t>(t.tm_sec);
  pstHeure->nMillisecondes = nMillisecondes;
}

tm DepuisRecord(const stDATEHEURESYSTEME& st) {
  tm t{};
  t.tm_year = st.nAnnee - 1900;
  t.tm_mon = st.nMois - 1;
  t.tm_mday = st.nJour;
  t.tm_hour = st.nHeure;
  t.tm_min = st.nMinute;
  t.tm_sec = st.nSeconde;
  t.tm_isdst = -1;
  return t;
}

// Broken-down time of a moment: the year must fit the record.
bool bDecompose(time_t nSecondes, bool bLocale, tm* pt) {
  const tm* p = bLocale ? localtime_r(&nSecondes, pt) : gmtime_r(&nSecondes, pt);
  return p != nullptr && pt->tm_year + 1900 >= 0 && pt->tm_year + 1900 <= 0xFFFF;
}

// timegm and mktime answer -1 both for an error and for 1969-12-31 23:59:59.
bool bTempsValide(time_t nSecondes) { return nSecondes != static_cast<time_t>(-1) || errno == 0; }

bool bSecondesVersFileTime(int64_t nSecondes, int64_t nTicksEnPlus, uint64_t* pnFileTime) {
  // Before 1601 or beyond the 64-bit tick count, there is no file time.
  if (nSecondes < -kSecondesEpoqueUnix) return false;
  const auto nDepuis1601 = static_cast<uint64_t>(nSecondes + kSecondesEpoqueUnix);
  if (nDepuis1601 > (UINT64_MAX - static_cast<uint64_t>(nTicksEnPlus)) / kTicksParSeconde) return false;
  *pnFileTime = nDepuis1601 * kTicksParSeconde + static_cast<uint64_t>(nTicksEnPlus);
  return true;
}

void LitDateHeure(bool bLocale, stDATEHEURESYSTEME* pstHeure) {
  timeval tv{};
  tm t{};
  if (gettimeofday(&tv, nullptr) != 0 || !bDecompose(tv.tv_sec, bLocale, &t)) return;
  VersRecord(t, static_cast<uint16_t>(tv.tv_usec / 1000), pstHeure);
}

}  // namespace

void LitDateHeureSysteme(stDATEHEURESYSTEME* pstHeure) { LitDateHeure(false, pstHeure); }
void LitDateHeureLocale(stDATEHEURESYSTEME* pstHeure) { LitDateHeure(true, pstHeure); }

int64_t llGetCompteurMillisecondes() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

uint32_t dwGetCompteurMillisecondes() { return static_cast<uint32_t>(llGetCompteurMillisecondes()); }

bool bDateHeureVersFileTime(const stDATEHEURESYSTEME* pstHeure, uint64_t* pnFileTime) {
  tm t = DepuisRecord(*pstHeure);
  errno = 0;
  const time_t nSecondes = timegm(&t);
  if (!bTempsValide(nSecondes)) return false;
  return bSecondesVersFileTime(nSecondes, int64_t{pstHeure->nMillisecondes} * 10000, pnFileTime);
}

bool bFileTimeVersDateHeure(uint64_t nFileTime, stDATEHEURESYSTEME* pstHeure) {
  // Whole seconds counted down from 1601, so that times before 1970 round the same way.
  const int64_t nSecondes = static_cast<int64_t>(nFileTime / kTicksParSeconde) - kSecondesEpoqueUnix;
  tm t{};
  if (!bDecompose(nSecondes, false, &t)) return false;
  VersRecord(t, static_cast<uint16_t>(nFileTime / 10000 % 1000), pstHeure);
  return true;
}

bool bFileTimeVersLocal(uint64_t nFileTime, uint64_t* pnLocal) {
  const int64_t nSecondes = static_cast<int64_t>(nFileTime / kTicksParSeconde) - kSecondesEpoqueUnix;
  tm t{};
  if (!bDecompose(nSecondes, true, &t)) return false;
  errno = 0;
  const time_t nLocales = timegm(&t);
  if (!bTempsValide(nLocales)) return false;
  return bSecondesVersFileTime(nLocales, static_cast<int64_t>(nFileTime % kTicksParSeconde), pnLocal);
}

bool bConvertitHeureLocaleVersUTC(const stDATEHEURESYSTEME* pstLocale, stDATEHEURESYSTEME* pstUTC) {
  if (pstLocale->nAnnee == 0 || pstLocale->nMois == 0) return false;
  tm t = DepuisRecord(*pstLocale);
  errno = 0;
  const time_t nSecondes = mktime(&t);
  tm utc{};
  if (!bTempsValide(nSecondes) || !bDecompose(nSecondes, false, &utc)) return false;
  VersRecord(utc, pstLocale->nMillisecondes, pstUTC);
  return true;
}

bool bConvertitHeureUTCVersLocale(const stDATEHEURESYSTEME* pstUTC, stDATEHEURESYSTEME* pstLocale) {
  if (pstUTC->nAnnee == 0 || pstUTC->nMois == 0) return false;
  uint64_t nFileTime = 0;
  uint64_t nLocale = 0;
  return bDateHeureVersFileTime(pstUTC, &nFileTime) && bFileTimeVersLocal(nFileTime, &nLocale) &&
         bFileTimeVersDateHeure(nLocale, pstLocale);
}
