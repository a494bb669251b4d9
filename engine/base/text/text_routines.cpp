#include "engine/base/text/text_routines.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

const void* pChercheOctets(const void* pMeule, size_t nMeule, const void* pMotif, size_t nMotif) {
  if (nMotif == 0 || nMotif > nMeule) return nullptr;
  if (nMotif == 1) return std::memchr(pMeule, *static_cast<const unsigned char*>(pMotif), nMeule);
  // The C library's search stays linear in the haystack whatever the pattern.
  return memmem(pMeule, nMeule, pMotif, nMotif);
}

wchar_t* pszMajusculesW(wchar_t* psz) {
  for (wchar_t* p = psz; *p != 0; ++p) *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
  return psz;
}

double dInverseOctets(double d) {
  uint64_t n;
  std::memcpy(&n, &d, sizeof n);
  n = __builtin_bswap64(n);
  std::memcpy(&d, &n, sizeof d);
  return d;
}

size_t nLongueurBorneeW(const wchar_t* psz, size_t nMaximum) { return wcsnlen(psz, nMaximum); }

bool bValeurDifferente(const int32_t* pnValeur, int32_t nValeur) { return *pnValeur != nValeur; }

int32_t nLitValeur(const int32_t* pnValeur) { return *pnValeur; }
