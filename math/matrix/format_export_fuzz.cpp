// Fuzz entry of the text export of a matrix row: any format text (UTF-8
// bytes) is refused or gives one bounded text per element, whatever the
// element's value (the largest reals, not-a-number, values past 32 bits in
// an integer format).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>

#include "math/matrix/registre_matrices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  std::wstring sFormat;
  for (size_t i = 0; i < nTaille && i < 64; ++i) sFormat += static_cast<wchar_t>(pDonnees[i]);
  static CRegistreMatrices* pRegistre = [] {
    auto* p = new CRegistreMatrices;
    stERREURMATH e;
    p->bCree(L"M", e);
    const double av[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), std::nan(""),
                         1e12, -1e12, 0.1, -HUGE_VAL};
    for (int j = 0; j < 7; ++j) p->bEcritElement(L"M", av[j], 1, j + 1, e);
    return p;
  }();
  stERREURMATH e;
  const CXYString<wchar_t> s = pRegistre->sEnTexte(L"M", 1, sFormat.c_str(), true, e);
  const size_t nLongueur = s.pGetTexte() != nullptr ? std::wcslen(s.pGetTexte()) : 0;
  if (e.nErreur != 0 && nLongueur != 0) __builtin_trap();
  if (nLongueur > 7 * 1100) __builtin_trap();
  return 0;
}
