#include "engine/context/masked_text.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

namespace {

// Each byte of n characters XOR the low 8 bits of its destination address:
// the same step masks and unmasks.
void Masque(uint8_t* pCible, const uint8_t* pSource, int32_t n) {
  const size_t nOctets = static_cast<size_t>(n) * sizeof(wchar_t);
  for (size_t i = 0; i < nOctets; ++i) {
    pCible[i] = static_cast<uint8_t>(pSource[i] ^ static_cast<uint8_t>(reinterpret_cast<uintptr_t>(pCible + i)));
  }
}

}  // namespace

void vAffecteChaineMasquee(CXYString<wchar_t>& sDestination, const wchar_t* pszClair, int32_t nLongueur) {
  const int32_t n = pszClair == nullptr ? 0 : nLongueur < 0 ? static_cast<int32_t>(std::wcslen(pszClair)) : nLongueur;
  CXYString<wchar_t> sMasquee;
  if (n > 0) {
    if (!bSucces(sMasquee.nSetTaille(n))) throw std::bad_alloc();
    Masque(reinterpret_cast<uint8_t*>(sMasquee.pGetTampon()), reinterpret_cast<const uint8_t*>(pszClair), n);
  }
  sDestination = std::move(sMasquee);
}

void vEffaceChaineClaire(CXYString<wchar_t>& sClair) {
  if (sClair.pGetTexte() != nullptr && sClair.nGetRef() <= 1) {
    volatile uint8_t* p = reinterpret_cast<volatile uint8_t*>(sClair.pGetTampon());
    const size_t nOctets = static_cast<size_t>(sClair.nLongueur()) * sizeof(wchar_t);
    for (size_t i = 0; i < nOctets; ++i) p[i] = 0;
  }
  sClair.Vide();
}

void vCopieChaineDemasquee(CXYString<wchar_t>& sDestination, const CXYString<wchar_t>& sMasquee) {
  const int32_t n = sMasquee.nLongueur();
  CXYString<wchar_t> sClair;
  if (n > 0) {
    if (!bSucces(sClair.nSetTaille(n))) throw std::bad_alloc();
    // The mask of the masked bytes is that of their own addresses: unmask
    // in place order, byte for byte, against the source's addresses.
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
