#include "base/convert/nombre_c.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

locale_t lcLocaleC() {
  static const locale_t lc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return lc;
}

double dLitReelC(const wchar_t* psz) { return psz != nullptr ? wcstod_l(psz, nullptr, lcLocaleC()) : 0; }

double dLitReelCA(const char* psz) { return psz != nullptr ? strtod_l(psz, nullptr, lcLocaleC()) : 0; }

int nFormateReelC(char* pszTampon, size_t nTaille, const char* pszFormat, double dValeur) {
  // The thread's own locale for this one call: the process locale is left alone.
  const locale_t lcAvant = uselocale(lcLocaleC());
  const int n = std::snprintf(pszTampon, nTaille, pszFormat, dValeur);
  uselocale(lcAvant);
  return n;
}
