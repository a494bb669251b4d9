#include "engine/base/values/date_texts.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/datetime/date_digits.h"
#include "base/system/system_time.h"

namespace {

constexpr int64_t kTicksParSeconde = 10000000;

// Copies the characters [nDebut, nDebut + n) of the 17 digits, n clamped to
// 0..nMax, and a NUL.
void CopieChiffres(const CDateTime& dt, int32_t nDebut, int32_t nMax, char* pszTexte, int32_t n) {
  char szChiffres[kLongueurChiffresDateHeure + 1];
  ChiffresDateHeure(dt, szChiffres);
  n = std::clamp(n, 0, nMax);
  std::memcpy(pszTexte, szChiffres + nDebut, static_cast<size_t>(n));
  pszTexte[n] = '\0';
}

// Value of the decimal digits [p, p + n); false on a non-digit or beyond
// what 64 bits hold.
bool bLitNombre(const wchar_t* p, size_t n, int64_t* pnValeur) {
  int64_t nValeur = 0;
  for (size_t k = 0; k < n; ++k) {
    if (p[k] < L'0' || p[k] > L'9') return false;
    if (__builtin_mul_overflow(nValeur, 10, &nValeur) || __builtin_add_overflow(nValeur, p[k] - L'0', &nValeur)) {
      return false;
    }
  }
  *pnValeur = nValeur;
  return true;
}

}  // namespace

int64_t llFileTimeDepuisTimeT(time_t t) {
  int64_t nFileTime;
  if (__builtin_mul_overflow(static_cast<int64_t>(t), kTicksParSeconde, &nFileTime) ||
      __builtin_add_overflow(nFileTime, static_cast<int64_t>(kFileTimeEpoqueUnix), &nFileTime)) {
    return t < 0 ? INT64_MIN : INT64_MAX;
  }
  return nFileTime;
}

bool SystemTimeDepuisTimeT(time_t t, stDATEHEURESYSTEME* pstDateHeure) {
  const int64_t nFileTime = llFileTimeDepuisTimeT(t);
  if (nFileTime < 0 || nFileTime == INT64_MAX) return false;
  return bFileTimeVersDateHeure(static_cast<uint64_t>(nFileTime), pstDateHeure);
}

void HeureSystemeUTC(stDATEHEURESYSTEME* pstDateHeure) { LitDateHeureSysteme(pstDateHeure); }

int32_t nTempsSur32Bits(time_t t) { return t > 0x7FFFFFFF ? -1 : static_cast<int32_t>(t); }

int32_t tTempsActuel(int32_t* pnTemps) {
  const int32_t nTemps = nTempsSur32Bits(time(nullptr));
  if (pnTemps != nullptr) *pnTemps = nTemps;
  return nTemps;
}

void FormateDateChiffresA(const CDateTime& dt, char* pszTexte, int32_t n) {
  CopieChiffres(dt, 0, kLongueurChiffresDate, pszTexte, n);
}

void FormateHeureChiffresA(const CDateTime& dt, char* pszTexte, int32_t n) {
  CopieChiffres(dt, kLongueurChiffresDate, kLongueurChiffresHeure, pszTexte, n);
}

int32_t nDureeDepuisTexte(int64_t* pnMillisecondes, const wchar_t* pszTexte) {
  if (pszTexte == nullptr) return kErreurDureeInvalide;
  bool bNegatif = false;
  if (*pszTexte == L'+' || *pszTexte == L'\uFF0B') {
    ++pszTexte;
  } else if (*pszTexte == L'-' || *pszTexte == L'\uFF0D') {
    bNegatif = true;
    ++pszTexte;
  }
  const size_t nLongueur = std::wcslen(pszTexte);
  if (nLongueur < 10) return kErreurDureeInvalide;
  const wchar_t* pszHeures = pszTexte + nLongueur - 9;
  int64_t nJours, nHeures, nMinutes, nSecondes, nMillisecondes;
  if (!bLitNombre(pszTexte, nLongueur - 9, &nJours) || !bLitNombre(pszHeures, 2, &nHeures) ||
      !bLitNombre(pszHeures + 2, 2, &nMinutes) || !bLitNombre(pszHeures + 4, 2, &nSecondes) ||
      !bLitNombre(pszHeures + 6, 3, &nMillisecondes)) {
    return kErreurDureeInvalide;
  }
  int64_t nDuree;
  if (__builtin_mul_overflow(nJours, 24, &nDuree) || __builtin_add_overflow(nDuree, nHeures, &nDuree) ||
      __builtin_mul_overflow(nDuree, 60, &nDuree) || __builtin_add_overflow(nDuree, nMinutes, &nDuree) ||
      __builtin_mul_overflow(nDuree, 60000, &nDuree) ||
      __builtin_add_overflow(nDuree, nSecondes * 1000 + nMillisecondes, &nDuree)) {
    return kErreurDureeInvalide;
  }
  *pnMillisecondes = bNegatif ? -nDuree : nDuree;
  return 0;
}
