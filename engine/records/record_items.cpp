// Item values inside a record's buffer.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "engine/items/item.h"
#include "engine/records/record.h"

namespace {

constexpr int32_t kStockageTexte8 = 1;
constexpr int32_t kStockageTexte16 = 20;
constexpr int32_t kStockageLongueur = 17;

size_t nLongueur16(const uint16_t* p) {
  size_t n = 0;
  while (p[n] != 0) ++n;
  return n;
}

}  // namespace

const uint8_t* CRecord::pGetAdresseElement(const CItem& r, uint32_t nElement) const {
  return vpGetAdresseLecture(r.nPosition + nElement * r.nTaille);
}

void CRecord::EcritRubrique(const CItem& r, int32_t nEncodage, const void* pSource, uint32_t nLongueur,
                            uint32_t nElement) {
  uint8_t* p = vpGetAdresseEcriture(r.nPosition + nElement * r.nTaille);
  const uint32_t nTaille = r.nTaille;
  switch (r.nStockage) {
    case kStockageTexte8: {
      std::memset(p, 0, nTaille);
      if (pSource == nullptr || nTaille == 0) break;
      const size_t n = nLongueur != 0 ? nLongueur : std::strlen(static_cast<const char*>(pSource));
      std::memcpy(p, pSource, std::min<size_t>(n, nTaille - 1));
      break;
    }
    case kStockageTexte16: {
      std::memset(p, 0, nTaille);
      if (pSource == nullptr || nTaille < 2) break;
      const size_t nUnites = nTaille / 2 - 1;
      auto* q = reinterpret_cast<uint16_t*>(p);
      if (nEncodage == 1) {
        const auto* s = static_cast<const uint16_t*>(pSource);
        const size_t n = nLongueur != 0 ? nLongueur / 2 : nLongueur16(s);
        std::memcpy(q, s, std::min(n, nUnites) * 2);
      } else {
        const auto* s = static_cast<const wchar_t*>(pSource);
        const size_t n = nLongueur != 0 ? nLongueur / sizeof(wchar_t) : std::wcslen(s);
        size_t k = 0;
        for (size_t i = 0; i < n && k < nUnites; ++i) {
          const auto c = static_cast<uint32_t>(s[i]);
          if (c >= 0x10000) {
            if (k + 2 > nUnites) break;
            q[k++] = static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10));
            q[k++] = static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
          } else {
            q[k++] = static_cast<uint16_t>(c);
          }
        }
      }
      break;
    }
    case kStockageLongueur: {
      if (nTaille < 2) break;
      const uint32_t n = pSource != nullptr ? std::min(nLongueur, nTaille - 2) : 0;
      const auto nMot = static_cast<uint16_t>(n);
      std::memcpy(p, &nMot, 2);
      if (n > 0) std::memcpy(p + 2, pSource, n);
      std::memset(p + 2 + n, 0, nTaille - 2 - n);
      break;
    }
    default: {
      // Only the bytes the source has are copied; the rest of the element
      // is cleared rather than read from past the source.
      const uint32_t n = pSource != nullptr ? std::min(nLongueur, nTaille) : 0;
      if (n > 0) std::memcpy(p, pSource, n);
      std::memset(p + n, 0, nTaille - n);
      break;
    }
  }
  vInvalideValeursCalculees();
  vInvalideBoites();
}

void CRecord::vEcritOctetsRubrique(const CItem& r, const void* pOctets) {
  std::memcpy(vpGetAdresseEcriture(r.nPosition), pOctets, static_cast<size_t>(r.nDimension) * r.nTaille);
}

uint32_t CRecord::vnLitOctetsRubrique(const CItem& r, void* pDestination, uint32_t* pnLongueur,
                                      int32_t nElement) const {
  const uint32_t n = nElement < 0 ? r.nDimension * r.nTaille : r.nTaille;
  const uint8_t* p = pGetAdresseElement(r, nElement < 0 ? 0 : static_cast<uint32_t>(nElement));
  std::memcpy(pDestination, p, n);
  if (pnLongueur != nullptr) *pnLongueur = n;
  return n;
}

uint32_t CRecord::LitOctetsRubriqueAvecLongueur(void* pDestination, const CItem& r, int32_t nElement) const {
  if (r.nStockage != kStockageLongueur || (nElement < 0 && r.nDimension != 1))
    return vnLitOctetsRubrique(r, pDestination, nullptr, nElement);
  const uint8_t* p = pGetAdresseElement(r, nElement < 0 ? 0 : static_cast<uint32_t>(nElement));
  uint16_t nMot = 0;
  std::memcpy(&nMot, p, 2);
  const uint32_t n = 2u + std::min<uint32_t>(nMot, r.nTaille >= 2 ? r.nTaille - 2 : 0);
  std::memcpy(pDestination, p, n);
  return n;
}

void CRecord::vSetRubriqueUns(const CItem& r) {
  static const uint8_t kUns[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EcritRubrique(r, 0, kUns, sizeof kUns, 0);
}
