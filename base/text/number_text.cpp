#include "base/text/number_text.h"

namespace {

template <class C>
C* pszEcrit(uint64_t nMagnitude, bool bNegatif, C* pszDestination, int32_t nBase) {
  C aChiffres[64];
  int n = 0;
  const auto nRadix = static_cast<uint64_t>(nBase);
  do {
    const auto nChiffre = static_cast<int>(nMagnitude % nRadix);
    aChiffres[n++] = static_cast<C>(nChiffre < 10 ? '0' + nChiffre : 'a' + nChiffre - 10);
    nMagnitude /= nRadix;
  } while (nMagnitude != 0 && n < 64);
  C* p = pszDestination;
  if (bNegatif) *p++ = '-';
  while (n > 0) *p++ = aChiffres[--n];
  *p = 0;
  return pszDestination;
}

// The magnitude of the most negative value is taken as unsigned.
uint64_t nMagnitude(int64_t n) { return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n); }

}  // namespace

char* pszItoA(int32_t nValeur, char* pszDestination, int32_t nBase) {
  return pszEcrit(nMagnitude(nValeur), nValeur < 0, pszDestination, nBase);
}
wchar_t* pszItoW(int32_t nValeur, wchar_t* pszDestination, int32_t nBase) {
  return pszEcrit(nMagnitude(nValeur), nValeur < 0, pszDestination, nBase);
}
wchar_t* pszUI64ToW(uint64_t nValeur, wchar_t* pszDestination, int32_t nBase) {
  return pszEcrit(nValeur, false, pszDestination, nBase);
}
wchar_t* pszI64ToW(int64_t nValeur, wchar_t* pszDestination, int32_t nBase) {
  return pszEcrit(nMagnitude(nValeur), nValeur < 0, pszDestination, nBase);
}

uint64_t nHexVersEntierA(const char* pszTexte, int32_t* pnChiffres) {
  uint64_t n = 0;
  int32_t nChiffres = 0;
  for (const char* p = pszTexte; p != nullptr; ++p) {
    int nChiffre;
    if (*p >= '0' && *p <= '9') {
      nChiffre = *p - '0';
    } else if (*p >= 'a' && *p <= 'f') {
      nChiffre = *p - 'a' + 10;
    } else if (*p >= 'A' && *p <= 'F') {
      nChiffre = *p - 'A' + 10;
    } else {
      break;
    }
    n = n * 16 + static_cast<uint64_t>(nChiffre);
    ++nChiffres;
  }
  if (pnChiffres != nullptr) *pnChiffres = nChiffres;
  return n;
}
