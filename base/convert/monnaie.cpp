#include "base/convert/monnaie.h"

#include <cstring>

#include "base/convert/nombre_c.h"

namespace {

using Entier128 = __int128;

// The largest magnitude whose high 16-bit part stays within 0x7FFF.
constexpr Entier128 kMagnitudeMax = (static_cast<Entier128>(0x8000) << 64) - 1;

}  // namespace

void CYVersTexte(wchar_t (&szTexte)[kTailleTexteMonnaie], const stMONNAIE& cy) {
  Entier128 n = nValeurMonnaie(cy);
  const bool bNegatif = n < 0;
  auto u = static_cast<unsigned __int128>(bNegatif ? -n : n);
  wchar_t szChiffres[kTailleTexteMonnaie];
  int nChiffres = 0;
  do {
    szChiffres[nChiffres++] = static_cast<wchar_t>(L'0' + static_cast<int>(u % 10));
    u /= 10;
  } while (u != 0);
  while (nChiffres < 7) szChiffres[nChiffres++] = L'0';  // "0." before a fraction alone
  wchar_t* p = szTexte;
  if (bNegatif) *p++ = L'-';
  for (int i = nChiffres - 1; i >= 6; --i) *p++ = szChiffres[i];
  *p++ = L'.';
  for (int i = 5; i >= 0; --i) *p++ = szChiffres[i];
  while (p[-1] == L'0') --p;
  if (p[-1] == L'.') --p;
  *p = 0;
}

stMONNAIE* CYDepuisTexte(stMONNAIE& cy, const wchar_t* pszTexte) {
  const wchar_t* p = pszTexte != nullptr ? pszTexte : L"";
  while (*p == L' ') ++p;
  bool bNegatif = false;
  if (*p == L'+' || *p == L'\uFF0B') {
    ++p;
  } else if (*p == L'-' || *p == L'\uFF0D') {
    bNegatif = true;
    ++p;
  }
  Entier128 n = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    n = n * 10 + (*p - L'0');
    if (n > kMagnitudeMax) return nullptr;
  }
  int nDecimales = 0;
  if (*p == L'.') {
    for (++p; nDecimales < 6 && *p >= L'0' && *p <= L'9'; ++p, ++nDecimales) {
      n = n * 10 + (*p - L'0');
      if (n > kMagnitudeMax) return nullptr;
    }
  }
  for (; nDecimales < 6; ++nDecimales) {
    n *= 10;
    if (n > kMagnitudeMax) return nullptr;
  }
  SetValeurMonnaie(cy, bNegatif ? -n : n);
  return &cy;
}

stMONNAIE* CYDepuisReel(stMONNAIE& cy, double dValeur) {
  char szTexte[400];
  const int n = nFormateReelC(szTexte, sizeof szTexte, "%.6f", dValeur);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof szTexte) return nullptr;
  wchar_t szLarge[sizeof szTexte];
  for (int i = 0; i <= n; ++i) szLarge[i] = static_cast<unsigned char>(szTexte[i]);
  if (szLarge[0] != L'-' && (szLarge[0] < L'0' || szLarge[0] > L'9')) return nullptr;  // inf, nan
  return CYDepuisTexte(cy, szLarge);
}

double dCYVersReel(const stMONNAIE& cy) {
  wchar_t szTexte[kTailleTexteMonnaie];
  CYVersTexte(szTexte, cy);
  return dLitReelC(szTexte);
}
