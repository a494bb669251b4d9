#include "base/datetime/date_time.h"

#include "base/buffer/zv_buffer.h"

#include <algorithm>

#include "base/system/system_time.h"

namespace {

constexpr int32_t kJoursAvantMois[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int32_t kMoisLongueurs[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr uint32_t kMillisecondesParHeure = 3600000;
constexpr uint32_t kMillisecondesParMinute = 60000;
// Shift that makes (day number + shift) mod 7 the day of week, 0 = Sunday.
constexpr int32_t kDecalageJourSemaine = 657071;
constexpr int64_t kMillisecondes1970 = int64_t{62092} * kMillisecondesParJour;

bool bAnneeDansPlage(int64_t nAnnee) { return nAnnee >= 1 && nAnnee <= 9999; }

bool bApresReforme(int32_t nJour, int32_t nMois, int32_t nAnnee) {
  return nAnnee > 1582 || (nAnnee == 1582 && (nMois > 10 || (nMois == 10 && nJour >= 15)));
}

stDATEHEURESYSTEME DateHeureDepuisValeur(const CDateTime& dt) {
  stDATEHEURESYSTEME st = {};
  st.nAnnee = static_cast<uint16_t>(dt.nGetAnnee());
  st.nMois = static_cast<uint16_t>(dt.nGetMois());
  st.nJourSemaine = static_cast<uint16_t>(std::max(dt.nJourSemaine(), 0));
  st.nJour = static_cast<uint16_t>(dt.nGetJour());
  const uint32_t nTemps = dt.nGetTemps();
  st.nHeure = static_cast<uint16_t>(nTemps / kMillisecondesParHeure);
  st.nMinute = static_cast<uint16_t>(nTemps % kMillisecondesParHeure / kMillisecondesParMinute);
  st.nSeconde = static_cast<uint16_t>(nTemps % kMillisecondesParMinute / 1000);
  st.nMillisecondes = static_cast<uint16_t>(nTemps % 1000);
  return st;
}

}  // namespace

bool bEstAnneeBissextile(int32_t nAnnee) {
  return nAnnee % 4 == 0 && (nAnnee < 1583 || nAnnee % 100 != 0 || nAnnee % 400 == 0);
}

int32_t nJoursDansMois(int32_t nMois, int32_t nAnnee) {
  if (nMois < 1 || nMois > 12) return 0;
  return nMois == 2 && bEstAnneeBissextile(nAnnee) ? 29 : kMoisLongueurs[nMois - 1];
}

int32_t nNumeroJourDate(int32_t nJour, int32_t nMois, int32_t nAnnee) {
  if (nMois < 1 || nMois > 12) return 0;
  if (nAnnee == 1582 && nMois == 10 && nJour >= 5 && nJour <= 14) nJour = 15;
  const int64_t y = nAnnee;
  const int64_t nCorrectionJulienne = bApresReforme(nJour, nMois, nAnnee) ? 0 : (1500 - y) / 100 + (y - 1500) / 400 + 10;
  const int64_t nBissextile = bEstAnneeBissextile(nAnnee) && nMois > 2 ? 1 : 0;
  const int64_t n = nJour + nCorrectionJulienne + kJoursAvantMois[nMois - 1] + 365 * y + (y - 1) / 4 - (y - 1) / 100 +
                    (y - 1) / 400 + nBissextile - 657436;
  return static_cast<int32_t>(n);
}

bool bDateDepuisNumeroJour(int32_t nNumero, int32_t* pnJour, int32_t* pnMois, int32_t* pnAnnee) {
  if (nNumero > kNumeroJourMax || nNumero < nNumeroJourDate(1, 1, 1)) return false;
  // 365 days a year overestimates the year; two more cover the Julian
  // correction of the early centuries.
  int32_t nAnnee = std::min((nNumero + kDecalageJourSemaine) / 365 + 2, 9999);
  while (nAnnee > 1 && nNumeroJourDate(1, 1, nAnnee) > nNumero) --nAnnee;
  int32_t nMois = 12;
  while (nMois > 1 && nNumeroJourDate(1, nMois, nAnnee) > nNumero) --nMois;
  int32_t nJour = nNumero - nNumeroJourDate(1, nMois, nAnnee) + 1;
  if (nAnnee == 1582 && nMois == 10 && nJour >= 5) nJour += 10;
  // Before 1501 the day number is no calendar count and may skip numbers.
  if (nJour > nJoursDansMois(nMois, nAnnee) || nNumeroJourDate(nJour, nMois, nAnnee) != nNumero) return false;
  *pnJour = nJour;
  *pnMois = nMois;
  *pnAnnee = nAnnee;
  return true;
}

void CDateTime::SetDateCompacte(uint32_t dwDate) {
  m_nJour = static_cast<uint8_t>(dwDate);
  m_nMois = static_cast<uint8_t>(dwDate >> 8);
  m_nAnnee = static_cast<uint16_t>(dwDate >> 16);
}

bool CDateTime::bEstDateValide() const {
  return bAnneeDansPlage(m_nAnnee) && m_nJour >= 1 && m_nJour <= nJoursDansMois(m_nMois, m_nAnnee);
}

void CDateTime::CoupeJour() {
  if (m_nJour == 0 || m_nAnnee == 0) return;
  const int32_t nLongueur = nJoursDansMois(m_nMois, m_nAnnee);
  if (nLongueur != 0 && m_nJour > nLongueur) m_nJour = static_cast<uint8_t>(nLongueur);
}

bool CDateTime::bSetAnnee(int32_t nAnnee) {
  m_nAnnee = static_cast<uint16_t>(std::clamp(nAnnee, 0, 0xFFFF));
  CoupeJour();
  return bAnneeDansPlage(nAnnee);
}

bool CDateTime::bSetMois(int32_t nMois) {
  m_nMois = static_cast<uint8_t>(std::clamp(nMois, 0, 0xFF));
  CoupeJour();
  return nMois >= 1 && nMois <= 12;
}

bool CDateTime::bSetJour(int32_t nJour) {
  m_nJour = static_cast<uint8_t>(std::clamp(nJour, 0, 0xFF));
  CoupeJour();
  return nJour >= 1 && nJour <= 31;
}

bool CDateTime::bSetHeure(int32_t nHeure) {
  if (nHeure < 0 || nHeure > 23) return false;
  m_nTemps = static_cast<uint32_t>(nHeure) * kMillisecondesParHeure + m_nTemps % kMillisecondesParHeure;
  return true;
}

bool CDateTime::bSetMinute(int32_t nMinute) {
  if (nMinute < 0 || nMinute > 59) return false;
  m_nTemps = m_nTemps / kMillisecondesParHeure * kMillisecondesParHeure +
             static_cast<uint32_t>(nMinute) * kMillisecondesParMinute + m_nTemps % kMillisecondesParMinute;
  return true;
}

bool CDateTime::bSetSeconde(int32_t nSeconde) {
  if (nSeconde < 0 || nSeconde > 59) return false;
  m_nTemps = m_nTemps / kMillisecondesParMinute * kMillisecondesParMinute + static_cast<uint32_t>(nSeconde) * 1000 +
             m_nTemps % 1000;
  return true;
}

bool CDateTime::bSetMilliseconde(int32_t nMilliseconde) {
  if (nMilliseconde < 0 || nMilliseconde > 999) return false;
  m_nTemps = m_nTemps / 1000 * 1000 + static_cast<uint32_t>(nMilliseconde);
  return true;
}

bool CDateTime::bSetHeureComplete(int32_t nHeure, int32_t nMinute, int32_t nSeconde, int32_t nMilliseconde) {
  if (nHeure < 0 || nHeure > 23 || nMinute < 0 || nMinute > 59 || nSeconde < 0 || nSeconde > 59 ||
      nMilliseconde < 0 || nMilliseconde > 999) {
    return false;
  }
  m_nTemps = static_cast<uint32_t>(nHeure) * kMillisecondesParHeure +
             static_cast<uint32_t>(nMinute) * kMillisecondesParMinute + static_cast<uint32_t>(nSeconde) * 1000 +
             static_cast<uint32_t>(nMilliseconde);
  return true;
}

void CDateTime::Init(int32_t nAnnee, int32_t nMois, int32_t nJour, int32_t nHeure, int32_t nMinute, int32_t nSeconde,
                     int32_t nMilliseconde) {
  m_nAnnee = static_cast<uint16_t>(nAnnee);
  m_nMois = static_cast<uint8_t>(nMois);
  m_nJour = static_cast<uint8_t>(nJour);
  m_nTemps = static_cast<uint32_t>(nHeure) * kMillisecondesParHeure +
             static_cast<uint32_t>(nMinute) * kMillisecondesParMinute + static_cast<uint32_t>(nSeconde) * 1000 +
             static_cast<uint32_t>(nMilliseconde);
}

bool CDateTime::bSetDepuisSystemTime(const stDATEHEURESYSTEME& st) {
  // Day, month and year setters store out-of-range values; the record's must
  // not get in.
  bool bComplet = bSetAnnee(st.nAnnee);
  if (st.nMois >= 1 && st.nMois <= 12) {
    bSetMois(st.nMois);
  } else {
    bComplet = false;
  }
  if (st.nJour >= 1 && st.nJour <= 31) {
    bSetJour(st.nJour);
  } else {
    bComplet = false;
  }
  bComplet &= bSetHeure(st.nHeure);
  bComplet &= bSetMinute(st.nMinute);
  bComplet &= bSetSeconde(st.nSeconde);
  bComplet &= bSetMilliseconde(st.nMillisecondes);
  return bComplet;
}

bool CDateTime::bAjouteAnnees(int32_t nAnnees) {
  const int64_t nAnnee = int64_t{m_nAnnee} + nAnnees;
  if (!bAnneeDansPlage(m_nAnnee) || !bAnneeDansPlage(nAnnee)) return false;
  m_nAnnee = static_cast<uint16_t>(nAnnee);
  CoupeJour();
  return true;
}

bool CDateTime::bAjouteMois(int32_t nMois) {
  if (m_nMois < 1 || m_nMois > 12 || !bAnneeDansPlage(m_nAnnee)) return false;
  const int64_t nRang = int64_t{m_nAnnee} * 12 + (m_nMois - 1) + nMois;
  // The rank is positive whenever the new year is in range.
  const int64_t nAnnee = nRang >= 0 ? nRang / 12 : -1;
  if (!bAnneeDansPlage(nAnnee)) return false;
  m_nAnnee = static_cast<uint16_t>(nAnnee);
  m_nMois = static_cast<uint8_t>(nRang % 12 + 1);
  CoupeJour();
  return true;
}

bool CDateTime::bAjouteJours(int64_t nJours) {
  if (bEstDateVide()) return true;
  if (!bEstDateValide()) return false;
  const int64_t nNumero = nNumeroJourDate(m_nJour, m_nMois, m_nAnnee) + nJours;
  if (nNumero > kNumeroJourMax || nNumero < INT32_MIN) return false;
  int32_t nJour, nMois, nAnnee;
  if (!bDateDepuisNumeroJour(static_cast<int32_t>(nNumero), &nJour, &nMois, &nAnnee)) return false;
  m_nJour = static_cast<uint8_t>(nJour);
  m_nMois = static_cast<uint8_t>(nMois);
  m_nAnnee = static_cast<uint16_t>(nAnnee);
  return true;
}

bool CDateTime::bAjouteMillisecondes(int64_t nMillisecondes) {
  if (m_nTemps >= kMillisecondesParJour) return false;
  int64_t nJours = nMillisecondes / kMillisecondesParJour;
  int64_t nTemps = int64_t{m_nTemps} + nMillisecondes % kMillisecondesParJour;
  if (nTemps < 0) {
    nTemps += kMillisecondesParJour;
    --nJours;
  } else if (nTemps >= kMillisecondesParJour) {
    nTemps -= kMillisecondesParJour;
    ++nJours;
  }
  if (!bAjouteJours(nJours)) return false;
  m_nTemps = static_cast<uint32_t>(nTemps);
  return true;
}

int32_t CDateTime::nEcartMillisecondes(const CDateTime& autre, int64_t* pnEcart) const {
  if (!bEstDateValide() || !autre.bEstDateValide()) return kErreurDateInvalide;
  const int64_t nJours = int64_t{nNumeroJourDate(m_nJour, m_nMois, m_nAnnee)} -
                         nNumeroJourDate(autre.m_nJour, autre.m_nMois, autre.m_nAnnee);
  *pnEcart = nJours * kMillisecondesParJour + int64_t{m_nTemps} - int64_t{autre.m_nTemps};
  return 0;
}

int64_t CDateTime::llMillisecondesDepuis1970() const {
  return int64_t{nNumeroJourDate(m_nJour, m_nMois, m_nAnnee)} * kMillisecondesParJour + m_nTemps -
         kMillisecondes1970;
}

int32_t CDateTime::nNumeroJour(int32_t* pnNumero) const {
  if (!bEstDateValide()) return kErreurDateInvalide;
  *pnNumero = nNumeroJourDate(m_nJour, m_nMois, m_nAnnee);
  return 0;
}

int32_t CDateTime::nJourSemaine() const {
  if (!bEstDateValide()) return -1;
  return (nNumeroJourDate(m_nJour, m_nMois, m_nAnnee) + kDecalageJourSemaine) % 7;
}

int32_t CDateTime::nCompareDate(const CDateTime& autre) const {
  const uint32_t a = dwGetDateCompacte();
  const uint32_t b = autre.dwGetDateCompacte();
  return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t CDateTime::nCompare(const CDateTime& autre) const {
  const int32_t n = nCompareDate(autre);
  if (n != 0) return n;
  return m_nTemps < autre.m_nTemps ? -1 : (m_nTemps > autre.m_nTemps ? 1 : 0);
}

void CDateTime::SemaineISO(int32_t* pnAnnee, int32_t* pnSemaine, int32_t* pnJourSemaine) const {
  *pnAnnee = *pnSemaine = *pnJourSemaine = 0;
  if (!bEstDateValide()) return;
  const int32_t nNumero = nNumeroJourDate(m_nJour, m_nMois, m_nAnnee);
  const int32_t nJourSemaine = (nNumero + kDecalageJourSemaine) % 7;
  const int32_t nJourISO = nJourSemaine == 0 ? 7 : nJourSemaine;
  // The week belongs to the year that holds its Thursday.
  const int32_t nJeudi = nNumero - nJourISO + 4;
  int32_t nAnnee = m_nAnnee;
  if (nJeudi < nNumeroJourDate(1, 1, nAnnee)) {
    --nAnnee;
  } else if (nJeudi >= nNumeroJourDate(1, 1, nAnnee + 1)) {
    ++nAnnee;
  }
  *pnAnnee = nAnnee;
  *pnSemaine = (nJeudi - nNumeroJourDate(1, 1, nAnnee)) / 7 + 1;
  *pnJourSemaine = nJourISO;
}

int32_t CDateTime::nJourJulien() const {
  if (!bEstDateValide()) return 0;
  int32_t nJour = m_nJour;
  if (m_nAnnee == 1582 && m_nMois == 10 && nJour >= 5 && nJour <= 14) nJour = 15;
  // Counted from March so that the leap day ends the year.
  const int32_t a = (14 - m_nMois) / 12;
  const int32_t y = m_nAnnee + 4800 - a;
  const int32_t m = m_nMois + 12 * a - 3;
  const int32_t nJours = nJour + (153 * m + 2) / 5 + 365 * y + y / 4;
  if (bApresReforme(nJour, m_nMois, m_nAnnee)) return nJours - y / 100 + y / 400 - 32045;
  return nJours - 32083;
}

void CDateTime::SetDepuisHorloge(void (*pfnLit)(stDATEHEURESYSTEME*)) {
  stDATEHEURESYSTEME st = {};
  pfnLit(&st);
  if (st.nAnnee == 0) return;  // the clock could not be read
  Vide();
  bSetDepuisSystemTime(st);
}

void CDateTime::SetMaintenantLocal() { SetDepuisHorloge(LitDateHeureLocale); }

void CDateTime::InitMaintenant() { SetDepuisHorloge(LitDateHeureSysteme); }

bool CDateTime::bConvertit(bool (*pfnConvertit)(const stDATEHEURESYSTEME*, stDATEHEURESYSTEME*)) {
  if (!bEstDateValide() || m_nTemps >= kMillisecondesParJour) return false;
  stDATEHEURESYSTEME st = {};
  const stDATEHEURESYSTEME stSource = DateHeureDepuisValeur(*this);
  if (!pfnConvertit(&stSource, &st) || !bAnneeDansPlage(st.nAnnee)) return false;
  Vide();
  return bSetDepuisSystemTime(st);
}

bool CDateTime::bUTCVersLocal() { return bConvertit(bConvertitHeureUTCVersLocale); }

bool CDateTime::bLocalVersUTC() { return bConvertit(bConvertitHeureLocaleVersUTC); }

bool CDateTime::Ecrit(CZVBuffer& clBuffer) const {
  return clBuffer.bEcritValeur(dwGetDateCompacte()) && clBuffer.bEcritValeur(m_nTemps);
}

bool CDateTime::Lit(CZVBuffer& clBuffer) {
  uint32_t dwDate = 0;
  uint32_t nTemps = 0;
  if (clBuffer.nGetReste() < sizeof dwDate + sizeof nTemps) return false;
  clBuffer.bLitValeur(dwDate);
  clBuffer.bLitValeur(nTemps);
  SetDateCompacte(dwDate);
  m_nTemps = nTemps;
  return true;
}
