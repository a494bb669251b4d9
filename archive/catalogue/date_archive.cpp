#include "archive/catalogue/date_archive.h"

#include <ctime>

namespace zvzip {

namespace {

constexpr int64_t kSecondes1601A1970 = 11644473600;

void vDepuisTm(const struct tm& t, uint16_t nMilliseconde, stDateArchive& st) {
  st.nAnnee = static_cast<uint16_t>(t.tm_year + 1900);
  st.nMois = static_cast<uint16_t>(t.tm_mon + 1);
  st.nJour = static_cast<uint16_t>(t.tm_mday);
  st.nHeure = static_cast<uint16_t>(t.tm_hour);
  st.nMinute = static_cast<uint16_t>(t.tm_min);
  st.nSeconde = static_cast<uint16_t>(t.tm_sec);
  st.nMilliseconde = nMilliseconde;
}

struct tm tmDepuis(const stDateArchive& st) {
  struct tm t {};
  t.tm_year = st.nAnnee - 1900;
  t.tm_mon = st.nMois - 1;
  t.tm_mday = st.nJour;
  t.tm_hour = st.nHeure;
  t.tm_min = st.nMinute;
  t.tm_sec = st.nSeconde;
  t.tm_isdst = -1;
  return t;
}

}  // namespace

bool bDateLocaleVersUTC(const stDateArchive& stLocale, stDateArchive& stUTC) {
  if (stLocale.nAnnee == 0 || stLocale.nMois == 0) return false;
  struct tm t = tmDepuis(stLocale);
  const time_t nTemps = mktime(&t);
  struct tm u {};
  if (!gmtime_r(&nTemps, &u)) return false;
  vDepuisTm(u, stLocale.nMilliseconde, stUTC);
  return true;
}

bool bDateVersTemps(const stDateArchive& stUTC, uint64_t& llTemps) {
  struct tm t = tmDepuis(stUTC);
  t.tm_isdst = 0;
  const int64_t llSecondes = static_cast<int64_t>(timegm(&t)) + kSecondes1601A1970;
  if (llSecondes < 0) return false;
  llTemps = static_cast<uint64_t>(llSecondes) * 10000000u + stUTC.nMilliseconde * 10000u;
  return true;
}

bool bTempsVersDate(uint64_t llTemps, stDateArchive& stLocale) {
  const time_t nTemps = static_cast<time_t>(static_cast<int64_t>(llTemps / 10000000u) - kSecondes1601A1970);
  struct tm t {};
  if (!localtime_r(&nTemps, &t)) return false;
  vDepuisTm(t, static_cast<uint16_t>((llTemps / 10000u) % 1000u), stLocale);
  return true;
}

bool bDateDOSVersDate(uint32_t nDateDOS, stDateArchive& stDate) {
  stDate.nAnnee = static_cast<uint16_t>(((nDateDOS >> 25) & 0x7F) + 1980);
  stDate.nMois = static_cast<uint16_t>((nDateDOS >> 21) & 0x0F);
  stDate.nJour = static_cast<uint16_t>((nDateDOS >> 16) & 0x1F);
  stDate.nHeure = static_cast<uint16_t>((nDateDOS >> 11) & 0x1F);
  stDate.nMinute = static_cast<uint16_t>((nDateDOS >> 5) & 0x3F);
  stDate.nSeconde = static_cast<uint16_t>((nDateDOS & 0x1F) * 2);
  stDate.nMilliseconde = 0;
  return true;
}

bool bTempsUnixVersDate(int64_t llTemps, stDateArchive& stLocale) {
  const time_t nTemps = static_cast<time_t>(llTemps);
  struct tm t {};
  if (!localtime_r(&nTemps, &t)) return false;
  vDepuisTm(t, 0, stLocale);
  return true;
}

}  // namespace zvzip
