#include "base/datetime/xtime.h"

#include "base/datetime/date_time.h"
#include "base/system/system_time.h"

void CXTime::Vide() {
  m_tm = {};
  m_tm.tm_mday = 1;
  m_tm.tm_year = -1900;
  m_tm.tm_wday = -1;
  m_tm.tm_yday = -1;
  m_tm.tm_isdst = -1;
  m_nMillisecondes = 0;
}

void CXTime::SetDepuisTm(const struct tm& t) {
  m_tm = t;
  m_nMillisecondes = 0;
}

void CXTime::SetDepuisDateHeure(const CDateTime& dt) {
  Vide();
  const uint32_t nTemps = dt.nGetTemps();
  m_tm.tm_year = dt.nGetAnnee() - 1900;
  m_tm.tm_mon = dt.nGetMois() > 0 ? dt.nGetMois() - 1 : 0;
  m_tm.tm_mday = dt.nGetJour() > 1 ? dt.nGetJour() : 1;
  m_tm.tm_hour = static_cast<int>(nTemps / 3600000);
  m_tm.tm_min = static_cast<int>(nTemps % 3600000 / 60000);
  m_tm.tm_sec = static_cast<int>(nTemps % 60000 / 1000);
  m_nMillisecondes = nTemps % 1000;
}

void CXTime::VersDateHeureSysteme(stDATEHEURESYSTEME* pst) const {
  const auto champ = [](int64_t n) { return static_cast<uint16_t>(n < 0 || n > 0xFFFF ? 0xFFFF : n); };
  pst->nAnnee = champ(int64_t{m_tm.tm_year} + 1900);
  pst->nMois = champ(int64_t{m_tm.tm_mon} + 1);
  pst->nJourSemaine = champ(m_tm.tm_wday);
  pst->nJour = champ(m_tm.tm_mday);
  pst->nHeure = champ(m_tm.tm_hour);
  pst->nMinute = champ(m_tm.tm_min);
  pst->nSeconde = champ(m_tm.tm_sec);
  pst->nMillisecondes = champ(m_nMillisecondes);
}

void CXTime::VersDateHeure(CDateTime* pdt) const {
  stDATEHEURESYSTEME st;
  VersDateHeureSysteme(&st);
  pdt->bSetDepuisSystemTime(st);
}

void TmUTCVersLocal(const struct tm& tUTC, struct tm* ptLocale) {
  struct tm t = tUTC;
  const time_t nSecondes = timegm(&t);
  localtime_r(&nSecondes, ptLocale);
}

void TmLocalVersUTC(const struct tm& tLocale, struct tm* ptUTC) {
  struct tm t = tLocale;
  const time_t nSecondes = mktime(&t);
  gmtime_r(&nSecondes, ptUTC);
  if (tLocale.tm_hour != 2) return;
  // A 02:xx skipped by the spring change may be placed an hour early, where
  // it reads back as 01:xx standard time: it is moved past the change.
  struct tm u = *ptUTC;
  const time_t nRetour = timegm(&u);
  struct tm tRetour;
  if (localtime_r(&nRetour, &tRetour) != nullptr && tRetour.tm_isdst == 0 && tRetour.tm_hour == 1) ++ptUTC->tm_hour;
}

bool bAnneeBissextile(int32_t nAnnee) { return nAnnee % 4 == 0 && (nAnnee % 100 != 0 || nAnnee % 400 == 0); }

int32_t nJoursDuMois(int32_t nAnnee, int32_t nMois) {
  static constexpr int32_t kLongueurs[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (nMois < 1 || nMois > 12) return -1;
  return nMois == 2 && bAnneeBissextile(nAnnee) ? 29 : kLongueurs[nMois - 1];
}
