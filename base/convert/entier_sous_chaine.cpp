#include "base/convert/entier_sous_chaine.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

long nLit(const wchar_t* psz) { return std::wcstol(psz, nullptr, 10); }
long nLit(const char* psz) { return std::strtol(psz, nullptr, 10); }

template <class Car>
int32_t nLitSousChaine(const Car* pszTexte, int32_t nDebut, int32_t nChiffres, bool bComplete) {
  if (pszTexte == nullptr || *pszTexte == 0 || nDebut < 0 || nChiffres <= 0) return 0;
  // Only as far as the run needs: the text may be long.
  const int64_t nFin = int64_t{nDebut} + nChiffres;
  int64_t nPresents = 0;
  while (nPresents < nFin && pszTexte[nPresents] != 0) ++nPresents;
  int64_t nManquants = 0;
  if (nPresents < nFin) {
    if (!bComplete || nDebut >= nPresents) return 0;
    nManquants = nFin - nPresents;
  }
  const std::basic_string<Car> s(pszTexte + nDebut, static_cast<size_t>(nChiffres - nManquants));
  // Saturated at the 32-bit limits rather than wrapped.
  long n = nLit(s.c_str());
  for (int64_t i = 0; i < nManquants && n != 0 && n > INT32_MIN && n < INT32_MAX; ++i) n *= 10;
  return static_cast<int32_t>(n < INT32_MIN ? INT32_MIN : (n > INT32_MAX ? INT32_MAX : n));
}

}  // namespace

int32_t nLitEntierSousChaine(const wchar_t* pszTexte, int32_t nDebut, int32_t nChiffres, bool bComplete) {
  return nLitSousChaine(pszTexte, nDebut, nChiffres, bComplete);
}

int32_t nLitEntierSousChaineA(const char* pszTexte, int32_t nDebut, int32_t nChiffres, bool bComplete) {
  return nLitSousChaine(pszTexte, nDebut, nChiffres, bComplete);
}
