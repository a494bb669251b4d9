// Fuzz entry of the unit lookup: any two names (UTF-8 bytes split at the
// first NUL) are found or not without reading outside the table, and a
// found pair of one quantity always has a descriptor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text/utf.h"
#include "math/units/unites.h"

namespace {

std::wstring sLarge(const uint8_t* p, size_t n) {
  std::wstring s(n + 1, 0);
  const int32_t nEcrits = nUTF8VersUTF32(s.data(), static_cast<int32_t>(s.size()), reinterpret_cast<const char*>(p),
                                         static_cast<int32_t>(n));
  s.resize(nEcrits > 0 ? static_cast<size_t>(nEcrits) : 0);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  size_t nCoupure = 0;
  while (nCoupure < nTaille && pDonnees[nCoupure] != 0) ++nCoupure;
  const std::wstring a = sLarge(pDonnees, nCoupure);
  const std::wstring b = nCoupure < nTaille ? sLarge(pDonnees + nCoupure + 1, nTaille - nCoupure - 1) : L"";
  const stUNITE* pa = pstChercheUnite(a.c_str());
  const stUNITE* pb = pstChercheUnite(b.c_str());
  for (const stUNITE* p : {pa, pb}) {
    if (p != nullptr && (p < gastUnites || p >= gastUnites + kNbUnites)) __builtin_trap();
  }
  if (pa != nullptr && pb != nullptr && pa->nGrandeur == pb->nGrandeur) {
    uint64_t n = 0;
    if (!bDescripteurConversion(n, pa->nGrandeur, pa->nIndice, pb->nIndice)) __builtin_trap();
  }
  return 0;
}
