#include "base/datetime/system_time.h"

#include <sys/time.h>

#include <ctime>

namespace {

constexpr uint64_t kTicksParSeconde = 10000000;
constexpr uint64_t kTicksParMilliseconde = 10000;

struct tm TmDepuisDateHeure(const STDateHeureSysteme& st) {
  struct tm t = {};
  t.tm_year = st.wAnnee - 1900;
  t.tm_mon = st.wMois - 1;
  t.tm_mday = st.wJour;
  t.tm_hour = st.wHeure;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSeconde;
  t.tm_isdst = -1;
  return t;
}

bool bDateHeureDepuisTm(const struct tm& t, uint16_t wMillisecondes, STDateHeureSysteme* pst) {
  const int64_t nAnnee = int64_t{t.tm_year} + 1900;
  if (nAnnee < 0 || nAnnee > 0xFFFF) return false;
  pst->wAnnee = static_cast<uint16_t>(nAnnee);
  pst->wMois = static_cast<uint16_t>(t.tm_mon + 1);
  pst->wJourSemaine = static_cast<uint16_t>(t.tm_wday);
  pst->wJour = static_cast<uint16_t>(t.tm_mday);
  pst->wHeure = static_cast<uint16_t>(t.tm_hour);
  pst->wMinute = static_cast<uint16_t>(t.tm_min);
  pst->wSeconde = static_cast<uint16_t>(t.tm_sec);
  pst->wMillisecondes = wMillisecondes;
  return true;
}

// Whole seconds since 1970 of a file time, rounded toward the past.
int64_t nSecondesDepuis1970(uint64_t nFileTime) {
  if (nFileTime >= kFileTime1970) return static_cast<int64_t>((nFileTime - kFileTime1970) / kTicksParSeconde);
  return -static_cast<int64_t>((kFileTime1970 - nFileTime + kTicksParSeconde - 1) / kTicksParSeconde);
}

// File time of whole seconds since 1970 plus sub-second ticks; false before
// 1601 or beyond what 64 bits hold.
bool bFileTimeDepuisSecondes(int64_t nSecondes, uint64_t nTicks, uint64_t* pnFileTime) {
  constexpr int64_t nSecondes1601 = static_cast<int64_t>(kFileTime1970 / kTicksParSeconde);
  if (nSecondes < -nSecondes1601) return false;
  const uint64_t nDepuis1601 = static_cast<uint64_t>(nSecondes + nSecondes1601);
  if (nDepuis1601 > (UINT64_MAX - nTicks) / kTicksParSeconde) return false;
  *pnFileTime = nDepuis1601 * kTicksParSeconde + nTicks;
  return true;
}

void LitHorloge(struct tm* (*pfnConvertit)(const time_t*, struct tm*), STDateHeureSysteme* pst) {
  struct timeval tv;
  if (gettimeofday(&tv, nullptr) != 0) return;
  struct tm t;
  const time_t nSecondes = tv.tv_sec;
  if (pfnConvertit(&nSecondes, &t) == nullptr) return;
  bDateHeureDepuisTm(t, static_cast<uint16_t>(tv.tv_usec / 1000), pst);
}

}  // namespace

void LitDateHeureSysteme(STDateHeureSysteme* pstDateHeure) { LitHorloge(gmtime_r, pstDateHeure); }

void LitDateHeureLocale(STDateHeureSysteme* pstDateHeure) { LitHorloge(localtime_r, pstDateHeure); }

bool bDateHeureVersFileTime(const STDateHeureSysteme& stDateHeure, uint64_t* pnFileTime) {
  struct tm t = TmDepuisDateHeure(stDateHeure);
  // timegm answers -1 both for an error and for 1969-12-31 23:59:59; an
  // untouched day of week tells them apart.
  t.tm_wday = -1;
  const time_t nSecondes = timegm(&t);
  if (nSecondes == -1 && t.tm_wday == -1) return false;
  return bFileTimeDepuisSecondes(nSecondes, uint64_t{stDateHeure.wMillisecondes} * kTicksParMilliseconde, pnFileTime);
}

bool bFileTimeVersDateHeure(uint64_t nFileTime, STDateHeureSysteme* pstDateHeure) {
  const time_t nSecondes = nSecondesDepuis1970(nFileTime);
  struct tm t;
  if (gmtime_r(&nSecondes, &t) == nullptr) return false;
  return bDateHeureDepuisTm(t, static_cast<uint16_t>(nFileTime / kTicksParMilliseconde % 1000), pstDateHeure);
}

bool bFileTimeVersLocal(uint64_t nFileTime, uint64_t* pnFileTimeLocal) {
  const time_t nSecondes = nSecondesDepuis1970(nFileTime);
  struct tm t;
  if (localtime_r(&nSecondes, &t) == nullptr) return false;
  return bFileTimeDepuisSecondes(timegm(&t), nFileTime % kTicksParSeconde, pnFileTimeLocal);
}

bool bConvertitHeureLocaleVersUTC(const STDateHeureSysteme& stLocale, STDateHeureSysteme* pstUTC) {
  if (stLocale.wAnnee == 0 || stLocale.wMois == 0) return false;
  struct tm t = TmDepuisDateHeure(stLocale);
  t.tm_wday = -1;
  const time_t nSecondes = mktime(&t);
  if (nSecondes == -1 && t.tm_wday == -1) return false;
  struct tm u;
  if (gmtime_r(&nSecondes, &u) == nullptr) return false;
  return bDateHeureDepuisTm(u, stLocale.wMillisecondes, pstUTC);
}

bool bConvertitHeureUTCVersLocale(const STDateHeureSysteme& stUTC, STDateHeureSysteme* pstLocale) {
  if (stUTC.wAnnee == 0 || stUTC.wMois == 0) return false;
  uint64_t nFileTime = 0;
  uint64_t nLocale = 0;
  return bDateHeureVersFileTime(stUTC, &nFileTime) && bFileTimeVersLocal(nFileTime, &nLocale) &&
         bFileTimeVersDateHeure(nLocale, pstLocale);
}
