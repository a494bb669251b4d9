#include "engine/context/masked_text.h"

#include <cstring>
#include <new>
#include <utility>

void vCopieChaineDemasquee(CXYString<wchar_t>& sDestination, const CXYString<wchar_t>& sMasquee) {
  const int32_t n = sMasquee.nLongueur();
  CXYString<wchar_t> sClair;
  if (n > 0) {
    if (!bSucces(sClair.nSetTaille(n))) throw std::bad_alloc();
    const auto* pSource = reinterpret_cast<const uint8_t*>(sMasquee.pGetTexte());
    auto* pCible = reinterpret_cast<uint8_t*>(sClair.pGetTampon());
    const size_t nOctets = static_cast<size_t>(n) * sizeof(wchar_t);
    for (size_t i = 0; i < nOctets; ++i) {
      pCible[i] = static_cast<uint8_t>(pSource[i] ^ static_cast<uint8_t>(reinterpret_cast<uintptr_t>(pSource + i)));
    }
    sClair.SetFlags(sClair.nGetFlags() | kFlagChaineSensible);
  }
  sDestination = std::move(sClair);
}
