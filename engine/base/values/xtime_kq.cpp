#include "engine/base/values/xtime_kq.h"

#include <cstring>
#include <cwchar>

#include "base/system/system_time.h"

namespace {

constexpr int kChiffresCle = 17;
// Position of the optional blank between date and time digits.
constexpr int kPositionBlanc = 8;

// Reads n digits from position nDebut of a text of nLongueur characters, the
// missing ones counting as 0; false on a non-digit.
template <class Car>
bool bLitChamp(const Car* psz, size_t nLongueur, size_t nDebut, size_t n, int32_t* pnValeur) {
  int32_t nValeur = 0;
  for (size_t k = nDebut; k < nDebut + n; ++k) {
    const Car c = k < nLongueur ? psz[k] : Car('0');
    if (c < Car('0') || c > Car('9')) return false;
    nValeur = nValeur * 10 + static_cast<int32_t>(c - Car('0'));
  }
  *pnValeur = nValeur;
  return true;
}

// Year, month and day of a key text; the month index is 0 for month 0 and
// the day at least 1.
template <class Car>
bool bLitDateCle(const Car* psz, size_t nLongueur, struct tm* t) {
  int32_t nAnnee, nMois = 0, nJour = 0;
  if (!bLitChamp(psz, nLongueur, 0, 4, &nAnnee)) return false;
  if (nLongueur > 4 && !bLitChamp(psz, nLongueur, 4, 2, &nMois)) return false;
  if (nLongueur > 6 && !bLitChamp(psz, nLongueur, 6, 2, &nJour)) return false;
  t->tm_year = nAnnee - 1900;
  t->tm_mon = nMois > 0 ? nMois - 1 : 0;
  t->tm_mday = nJour < 2 ? 1 : nJour;
  return true;
}

// Whether the digit at position p of a key text (the blank removed) can grow
// by one and still start some date-time; nJoursMois is the month's length.
bool bChiffrePeutCroitre(const wchar_t* psz, int p, int32_t nJoursMois) {
  const int c = psz[p] - L'0';
  const int nPrecedent = p > 0 ? psz[p - 1] - L'0' : 0;
  switch (p) {
    case 0: return c < 9;
    case 1: case 2: case 3: return c <= 8;
    case 4: return c == 0;
    case 5: return c < 2 || (nPrecedent == 0 && c <= 8);
    case 6: return c < nJoursMois / 10;
    case 7:
      return (nPrecedent < nJoursMois / 10 && c < 9) || (nPrecedent == nJoursMois / 10 && c < nJoursMois % 10);
    case 8: return c <= 1;
    case 9: return nPrecedent < 2 ? c <= 8 : c <= 2;
    case 10: case 12: return c <= 4;
    default: return c <= 8;  // minute and second units, milliseconds
  }
}

}  // namespace

CXTimeKQ::CXTimeKQ(time_t t) { SetDepuisTime(t, localtime_r); }

void CXTimeKQ::SetDepuisTimeUTC(time_t t) { SetDepuisTime(t, gmtime_r); }

void CXTimeKQ::SetDepuisTime(time_t t, struct tm* (*pfnConvertit)(const time_t*, struct tm*)) {
  Vide();
  struct tm resultat;
  if (t != -1 && pfnConvertit(&t, &resultat) != nullptr) m_tm = resultat;
}

time_t CXTimeKQ::tMkTime() { return mktime(&m_tm); }

bool CXTimeKQ::bVersFileTimeUTC(uint64_t* pnFileTime) const {
  stDATEHEURESYSTEME stLocale, stUTC;
  VersDateHeureSysteme(&stLocale);
  return bConvertitHeureLocaleVersUTC(&stLocale, &stUTC) && bDateHeureVersFileTime(&stUTC, pnFileTime);
}

void CXTimeKQ::FormateDate(wchar_t* pszTexte, size_t nTaille) const {
  if (nTaille > 0 && std::wcsftime(pszTexte, nTaille, L"%Y%m%d", &m_tm) == 0) pszTexte[0] = L'\0';
}

void CXTimeKQ::FormateHeure(wchar_t* pszTexte, size_t nTaille) const {
  if (nTaille > 0 && std::wcsftime(pszTexte, nTaille, L"%H%M%S", &m_tm) == 0) pszTexte[0] = L'\0';
}

void CXTimeKQ::FormateDateHeure(wchar_t* pszTexte, size_t nTaille) const {
  if (nTaille > 0 && std::wcsftime(pszTexte, nTaille, L"%Y%m%d %H%M%S", &m_tm) == 0) pszTexte[0] = L'\0';
}

bool CXTimeKQ::bSetDepuisTexteA(const char* pszTexte, int nHeureEte) {
  Vide();
  m_tm.tm_isdst = nHeureEte;
  const size_t nLongueur = pszTexte == nullptr ? 0 : std::strlen(pszTexte);
  if (nLongueur < 16) return false;
  const size_t nHeure = pszTexte[kPositionBlanc] == ' ' ? kPositionBlanc + 1 : kPositionBlanc;
  const size_t nFinSecondes = nHeure + 6;
  struct tm t = m_tm;
  int32_t nFraction = 0;
  const bool bLu = bLitDateCle(pszTexte, nLongueur, &t) && bLitChamp(pszTexte, nLongueur, nHeure, 2, &t.tm_hour) &&
                   bLitChamp(pszTexte, nLongueur, nHeure + 2, 2, &t.tm_min) &&
                   bLitChamp(pszTexte, nLongueur, nHeure + 4, 2, &t.tm_sec) &&
                   ((nLongueur != nFinSecondes + 2 && nLongueur != nFinSecondes + 3) ||
                    bLitChamp(pszTexte, nLongueur, nFinSecondes, nLongueur - nFinSecondes, &nFraction));
  if (!bLu) return false;
  m_tm = t;
  m_nMillisecondes = static_cast<uint32_t>(nLongueur == nFinSecondes + 2 ? nFraction * 10 : nFraction);
  return true;
}

bool CXTimeKQ::bSetDepuisTexte(const wchar_t* pszTexte, int nHeureEte) {
  Vide();
  m_tm.tm_isdst = nHeureEte;
  const size_t nLongueur = pszTexte == nullptr ? 0 : std::wcslen(pszTexte);
  if (nLongueur == 0) return true;
  struct tm t = m_tm;
  if (!bLitDateCle(pszTexte, nLongueur, &t)) return false;
  m_tm = t;
  if (nLongueur <= kPositionBlanc) return true;
  const size_t nHeure = pszTexte[kPositionBlanc] == L' ' ? kPositionBlanc + 1 : kPositionBlanc;
  if (bSetHeureDepuisTexte(pszTexte + nHeure, nHeureEte)) return true;
  Vide();
  return false;
}

bool CXTimeKQ::bSetHeureDepuisTexte(const wchar_t* pszTexte, int nHeureEte) {
  m_tm.tm_isdst = nHeureEte;
  const size_t nLongueur = pszTexte == nullptr ? 0 : std::wcslen(pszTexte);
  int32_t nHeure = 0, nMinute = 0, nSeconde = 0, nMillisecondes = 0;
  if (!bLitChamp(pszTexte, nLongueur, 0, 2, &nHeure) ||
      (nLongueur > 2 && !bLitChamp(pszTexte, nLongueur, 2, 2, &nMinute)) ||
      (nLongueur > 4 && !bLitChamp(pszTexte, nLongueur, 4, 2, &nSeconde)) ||
      (nLongueur > 6 && !bLitChamp(pszTexte, nLongueur, 6, 3, &nMillisecondes))) {
    return false;
  }
  m_tm.tm_hour = nHeure;
  m_tm.tm_min = nMinute;
  m_tm.tm_sec = nSeconde;
  m_nMillisecondes = static_cast<uint32_t>(nMillisecondes);
  return true;
}

bool CXTimeKQ::bSetBorneSuperieure(const wchar_t* pszTexte, int nHeureEte) {
  Vide();
  if (pszTexte == nullptr || *pszTexte == L'\0') return false;
  // One character more than a key with its blank can hold shows a text too long.
  wchar_t szCle[kChiffresCle + 3];
  int nLongueur = 0;
  for (; nLongueur < kChiffresCle + 2 && pszTexte[nLongueur] != L'\0'; ++nLongueur) {
    szCle[nLongueur] = pszTexte[nLongueur];
  }
  if (nLongueur > kPositionBlanc && szCle[kPositionBlanc] == L' ') {
    std::wmemmove(szCle + kPositionBlanc, szCle + kPositionBlanc + 1,
                  static_cast<size_t>(nLongueur - kPositionBlanc - 1));
    --nLongueur;
  }
  if (nLongueur > kChiffresCle) return false;
  for (int k = 0; k < nLongueur; ++k) {
    if (szCle[k] < L'0' || szCle[k] > L'9') return false;
  }
  szCle[nLongueur] = L'\0';
  const int32_t nJoursMois = nJoursDuMoisTexte(szCle);
  // The next prefix in key order: grow the rightmost digit that can grow and
  // drop everything after it.
  int p = nLongueur - 1;
  while (!bChiffrePeutCroitre(szCle, p, nJoursMois)) {
    if (p == 0) return false;
    --p;
  }
  ++szCle[p];
  szCle[p + 1] = L'\0';
  return bSetDepuisTexte(szCle, nHeureEte);
}

int CXTimeKQ::nCompare(const CXTime& autre) const {
  const struct tm& a = m_tm;
  const struct tm& b = *autre.pGetTm();
  const int champsA[] = {a.tm_year, a.tm_mon, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec};
  const int champsB[] = {b.tm_year, b.tm_mon, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec};
  for (size_t k = 0; k < sizeof champsA / sizeof champsA[0]; ++k) {
    if (champsA[k] != champsB[k]) return champsA[k] < champsB[k] ? -1 : 1;
  }
  if (m_nMillisecondes != autre.nGetMillisecondes()) return m_nMillisecondes < autre.nGetMillisecondes() ? -1 : 1;
  return 0;
}

bool CXTimeKQ::bPlusGrand(const CXTime& autre) const { return nCompare(autre) > 0; }

bool CXTimeKQ::bPlusGrandOuEgal(const CXTime& autre) const { return nCompare(autre) >= 0; }

int32_t nJoursDuMoisTexte(const wchar_t* pszTexte) {
  const size_t nLongueur = pszTexte == nullptr ? 0 : std::wcslen(pszTexte);
  if (nLongueur < 4) return 31;
  int32_t nAnnee, nMois = 0;
  if (!bLitChamp(pszTexte, nLongueur, 0, 4, &nAnnee) ||
      (nLongueur > 4 && !bLitChamp(pszTexte, nLongueur, 4, 2, &nMois))) {
    return -1;
  }
  if (nMois == 0) return 31;
  return nJoursDuMois(nAnnee, nMois);
}
