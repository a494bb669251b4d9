#include "base/datetime/date_digits.h"

#include <algorithm>
#include <cstring>

#include "base/datetime/date_time.h"

namespace {

// Writes nChiffres digits of the value clamped to 0 .. 10^nChiffres - 1.
char* EcritChamp(char* p, int64_t nValeur, int nChiffres) {
  int64_t nMax = 1;
  for (int k = 0; k < nChiffres; ++k) nMax *= 10;
  nValeur = std::clamp<int64_t>(nValeur, 0, nMax - 1);
  for (int k = nChiffres - 1; k >= 0; --k) {
    p[k] = static_cast<char>('0' + nValeur % 10);
    nValeur /= 10;
  }
  return p + nChiffres;
}

bool bEstChiffre(char c) { return c >= '0' && c <= '9'; }

// Value of n digits that the caller has checked.
int32_t nLitChiffres(const char* p, int n) {
  int32_t nValeur = 0;
  for (int k = 0; k < n; ++k) nValeur = nValeur * 10 + (p[k] - '0');
  return nValeur;
}

}  // namespace

void ChiffresDateHeure(const CDateTime& dt, char (&szChiffres)[kLongueurChiffresDateHeure + 1]) {
  const uint32_t nTemps = dt.nGetTemps();
  char* p = szChiffres;
  p = EcritChamp(p, dt.nGetAnnee(), 4);
  p = EcritChamp(p, dt.nGetMois(), 2);
  p = EcritChamp(p, dt.nGetJour(), 2);
  p = EcritChamp(p, nTemps / 3600000, 2);
  p = EcritChamp(p, nTemps % 3600000 / 60000, 2);
  p = EcritChamp(p, nTemps % 60000 / 1000, 2);
  p = EcritChamp(p, nTemps % 1000, 3);
  *p = '\0';
}

void CDateTime::VersChiffres(wchar_t* pszBuffer, int32_t n) const {
  char szChiffres[kLongueurChiffresDateHeure + 1];
  ChiffresDateHeure(*this, szChiffres);
  n = std::clamp(n, 1, kLongueurChiffresDateHeure);
  for (int32_t k = 0; k < n; ++k) pszBuffer[k] = static_cast<wchar_t>(szChiffres[k]);
  pszBuffer[n] = L'\0';
}

bool bDateDepuisTexteAAAAMMJJ(const char* pszTexte, uint32_t* pdwDate) {
  if (pszTexte == nullptr) return false;
  for (int k = 0; k < kLongueurChiffresDate; ++k) {
    if (!bEstChiffre(pszTexte[k])) return false;  // also stops at the NUL of a short text
  }
  const int32_t nAnnee = nLitChiffres(pszTexte, 4);
  const int32_t nMois = nLitChiffres(pszTexte + 4, 2);
  const int32_t nJour = nLitChiffres(pszTexte + 6, 2);
  if (nAnnee < 1 || nJour < 1 || nJour > nJoursDansMois(nMois, nAnnee)) return false;
  *pdwDate = static_cast<uint32_t>(nJour) | static_cast<uint32_t>(nMois) << 8 | static_cast<uint32_t>(nAnnee) << 16;
  return true;
}

bool bHeureDepuisTexteHHMMSS(const char* pszTexte, uint32_t* pnTemps) {
  if (pszTexte == nullptr) pszTexte = "";
  size_t nLongueur = std::strlen(pszTexte);
  for (size_t k = 0; k < std::min<size_t>(nLongueur, 6); ++k) {
    if (!bEstChiffre(pszTexte[k])) return false;
  }
  if (nLongueur > 6) {
    size_t nFraction = 0;
    while (nFraction < 3 && bEstChiffre(pszTexte[6 + nFraction])) ++nFraction;
    nLongueur = 6 + nFraction;
  }
  if (nLongueur == 1 || nLongueur == 3 || nLongueur == 5) return false;
  const int32_t nHeure = nLongueur >= 2 ? nLitChiffres(pszTexte, 2) : 0;
  const int32_t nMinute = nLongueur >= 4 ? nLitChiffres(pszTexte + 2, 2) : 0;
  const int32_t nSeconde = nLongueur >= 6 ? nLitChiffres(pszTexte + 4, 2) : 0;
  int32_t nMillisecondes = 0;
  if (nLongueur > 6) {
    nMillisecondes = nLitChiffres(pszTexte + 6, static_cast<int>(nLongueur - 6));
    for (size_t k = nLongueur; k < 9; ++k) nMillisecondes *= 10;
  }
  if (nHeure > 23 || nMinute > 59 || nSeconde > 59) return false;
  *pnTemps = static_cast<uint32_t>(((nHeure * 60 + nMinute) * 60 + nSeconde) * 1000 + nMillisecondes);
  return true;
}
