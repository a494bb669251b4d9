#include "engine/base/containers/linguistic_keys.h"

#include <cstdlib>
#include <cwchar>

#include "base/string/text_helpers.h"
#include "engine/base/containers/engine_alloc.h"

int nCompareCleLinguistique(uint64_t nCleA, uint64_t nCleB) {
  return nCompareChainesLocale(reinterpret_cast<const wchar_t*>(nCleA), reinterpret_cast<const wchar_t*>(nCleB),
                               kMapSansCasseNiAccent);
}

uint32_t nHacheCleLinguistique(uint64_t nCle) {
  const auto* psz = reinterpret_cast<const wchar_t*>(nCle);
  const size_t nLongueur = std::wcslen(psz);
  constexpr size_t kLocal = 1024 / sizeof(wchar_t);
  wchar_t aszLocal[kLocal];
  wchar_t* pszPlie =
      nLongueur + 1 <= kLocal ? aszLocal : static_cast<wchar_t*>(pAlloueOuException(sizeof(wchar_t) * (nLongueur + 1)));
  const int32_t nPlies = nConvertitChaineLocaleW(kMapSansCasseNiAccent, pszPlie, static_cast<int32_t>(nLongueur + 1),
                                                 psz, static_cast<int32_t>(nLongueur));
  uint32_t h = 5381;
  for (int32_t i = 0; i < nPlies && pszPlie[i] != 0; ++i) h = h * 33 + static_cast<uint32_t>(pszPlie[i]);
  if (pszPlie != aszLocal) std::free(pszPlie);
  return h;
}
