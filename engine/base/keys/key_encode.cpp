#include "engine/base/keys/key_encode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/component/vm_value_interfaces.h"
#include "base/value/currency.h"
#include "engine/base/text/engine_text_helpers.h"
#include "engine/base/keys/collation_weights.h"
#include "engine/base/keys/record_helpers.h"
#include "engine/base/keys/unicode_collation.h"

namespace {

uint64_t nLitLE(const uint8_t* p, uint32_t n) {
  uint64_t v = 0;
  for (uint32_t i = n; i-- > 0;) v = v << 8 | p[i];
  return v;
}

void EcritBE(uint8_t* p, uint32_t n, uint64_t v) {
  for (uint32_t i = n; i-- > 0; v >>= 8) p[i] = static_cast<uint8_t>(v);
}

// Reals: a positive value gets its sign bit set, a negative one every bit
// inverted. Equal values must give equal keys, so -0.0 takes the key of
// 0.0 and every NaN the key of one positive NaN (after +infinity).
uint64_t nBitsReel(uint64_t nBits, uint32_t nOctets) {
  const uint64_t nSigne = 1ull << (8 * nOctets - 1);
  const uint64_t nMasque = nOctets == 8 ? ~0ull : (1ull << 8 * nOctets) - 1;
  if (nOctets == 8) {
    double r;
    std::memcpy(&r, &nBits, 8);
    if (r == 0) nBits = 0;
    if (std::isnan(r)) nBits = 0x7FF8000000000000ull;
  } else {
    float r;
    const auto n32 = static_cast<uint32_t>(nBits);
    std::memcpy(&r, &n32, 4);
    if (r == 0) nBits = 0;
    if (std::isnan(r)) nBits = 0x7FC00000u;
  }
  return (nBits & nSigne) != 0 ? ~nBits & nMasque : nBits | nSigne;
}

// Fixed-size forms: bytes of the source, the key size, and how they turn.
enum class Forme { Signe, NonSigne, Reel, Copie };

struct stFixe {
  uint32_t nOctets;
  Forme eForme;
};

bool bFormeFixe(uint16_t nType, stFixe& st) {
  switch (nType) {
    case 2: case 19: st = {1, Forme::Signe}; return true;
    case 3: st = {2, Forme::Signe}; return true;
    case 4: st = {4, Forme::Signe}; return true;
    case 5: case 16: st = {8, Forme::Signe}; return true;
    case 6: st = {4, Forme::Reel}; return true;
    case 7: st = {8, Forme::Reel}; return true;
    case 8: case 18: st = {1, Forme::NonSigne}; return true;
    case 9: st = {2, Forme::NonSigne}; return true;
    case 10: case 23: st = {4, Forme::NonSigne}; return true;
    case 11: st = {8, Forme::NonSigne}; return true;
    case 25: st = {16, Forme::Copie}; return true;
    case 26: st = {32, Forme::Copie}; return true;
    default: return false;
  }
}

uint32_t nEncodeFixe(uint8_t* pDest, const uint8_t* pSource, const stFixe& st) {
  if (st.eForme == Forme::Copie) {
    std::memcpy(pDest, pSource, st.nOctets);
    return st.nOctets;
  }
  uint64_t v = nLitLE(pSource, st.nOctets);
  if (st.eForme == Forme::Signe) v ^= 1ull << (8 * st.nOctets - 1);
  if (st.eForme == Forme::Reel) v = nBitsReel(v, st.nOctets);
  EcritBE(pDest, st.nOctets, v);
  return st.nOctets;
}

uint32_t nEncodeHexa(uint8_t* pDest, uint32_t nLargeur, const uint8_t* pSource, uint32_t nLongueur) {
  static constexpr char kHexa[] = "0123456789abcdef";
  const uint32_t n = nLongueur < nLargeur / 2 ? nLongueur : nLargeur / 2;
  for (uint32_t i = 0; i < n; ++i) {
    pDest[2 * i] = static_cast<uint8_t>(kHexa[pSource[i] >> 4]);
    pDest[2 * i + 1] = static_cast<uint8_t>(kHexa[pSource[i] & 15]);
  }
  std::memset(pDest + 2 * n, '0', nLargeur - 2 * n);
  return 2 * n;
}

// Decimals: the virtual machine's numeric service holds the arithmetic; a
// decimal made from the value's exchange form writes its sortable form.
uint32_t nEncodeDecimalCle(uint8_t* pDest, uint32_t nLargeur, const uint8_t* pSource, uint32_t nLongueur) {
  if (pSource == nullptr || nLongueur < kTailleFormeDecimal || nLargeur < kTailleFormeTriableDecimal) return 0;
  IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
  IDecimalVM* pDecimal = pclRegistre != nullptr ? pclRegistre->pCreeDecimal(0) : nullptr;
  if (pDecimal == nullptr) return 0;
  pDecimal->LitForme(pSource);
  pDecimal->EcritFormeTriable(pDest);
  pclRegistre->LibereDecimal(pDecimal);
  return kTailleFormeTriableDecimal;
}

}  // namespace

uint32_t nEncodeTexteCle(uint8_t* pDest, uint32_t nLargeur, const uint8_t* pSource, uint32_t nLongueur,
                         uint16_t nOptions, int32_t nCollation) {
  if (pSource == nullptr || nLongueur == 0 || nLargeur == 0) return 0;
  // The locale service's mapping flags: 1 ignore case, 2 ignore marks,
  // 4 ignore symbols.
  const uint32_t nMode = ((nOptions & kCleSansCasse) != 0 ? 1 : 0) + ((nOptions & kCleSansAccents) != 0 ? 2 : 0) +
                         ((nOptions & kCleSansSymboles) != 0 ? 4 : 0);
  uint32_t n = 0;
  if (nMode != 0) {
    std::memset(pDest, 0, nLargeur);
    const int32_t nMappe =
        nConvertitChaineCharsetA(nCollation, nMode, reinterpret_cast<char*>(pDest), static_cast<int32_t>(nLargeur),
                                 reinterpret_cast<const char*>(pSource), static_cast<int32_t>(nLongueur));
    n = nMappe > 0 ? std::min(static_cast<uint32_t>(nMappe), nLargeur) : 0;
  }
  // Without a locale service the text keeps its bytes rather than
  // vanishing from the key.
  if (n == 0) {
    n = nLongueur < nLargeur ? nLongueur : nLargeur;
    std::memcpy(pDest, pSource, n);
    std::memset(pDest + n, 0, nLargeur - n);
    pDest[nLargeur - 1] = 0;
  }
  if (nCollation != 0) {
    TransformeChaineCharsetA(nCollation, reinterpret_cast<const char*>(pDest), static_cast<int32_t>(nLargeur),
                             reinterpret_cast<char*>(pDest), static_cast<int32_t>(nLargeur));
  }
  // A source that ends with the high value keeps it, so that a bound made
  // of 0xFF stays above every text that shares its prefix.
  for (uint32_t i = (nLongueur - 1 < nLargeur - 1 ? nLongueur - 1 : nLargeur - 1) + 1; i-- > 0;) {
    if (pSource[i] == 0 || pSource[i] == 0x20) continue;
    if (pSource[i] == 0xFF) pDest[i] = 0xFF;
    break;
  }
  return n;
}

uint32_t nEncodeTexteUnicodeCle(uint8_t* pDest, uint32_t nLargeur, const void* pSource, uint32_t nLongueur,
                                uint16_t nOptions, uint32_t nFormeSource) {
  const uint32_t nUnites = nLargeur / 2;
  if (pSource == nullptr || nLongueur == 0 || nUnites == 0) return 0;
  uint32_t nResultat;
  std::memset(pDest, 0, nLargeur);
  const bool bOrdre = (nOptions & 3) != 0;
  const bool bPliage = (nOptions & (kCleSansAccents | kCleSansSymboles)) != 0 || ((nOptions & kCleSansCasse) != 0 && bOrdre);
  int32_t nPlie = -1;
  if (bPliage) {
    // Keys are short: the folded units stay on the stack.
    uint16_t anPile[512];
    std::vector<uint16_t> vTas;
    uint16_t* pUnites = nUnites <= std::size(anPile) ? anPile : (vTas.resize(nUnites), vTas.data());
    nPlie = nPlieTexteCle(pUnites, nUnites, pSource, nLongueur, (nFormeSource & kSourceCaracteres32) != 0,
                          (nOptions & kCleSansSymboles) != 0, (nOptions & kCleSansAccents) != 0,
                          (nOptions & kCleSansCasse) != 0 && bOrdre);
    for (uint32_t u = 0; nPlie >= 0 && u < nUnites; ++u) {
      pDest[2 * u] = static_cast<uint8_t>(pUnites[u]);
      pDest[2 * u + 1] = static_cast<uint8_t>(pUnites[u] >> 8);
    }
  }
  if (nPlie >= 0) {
    nResultat = 2 * static_cast<uint32_t>(nPlie) < nLargeur ? 2 * static_cast<uint32_t>(nPlie) : nLargeur;
  } else if ((nFormeSource & kSourceCaracteres32) != 0) {
    const auto* p = static_cast<const uint8_t*>(pSource);
    uint32_t u = 0;
    for (uint32_t i = 0; i < nLongueur / 4 && u + 1 < nUnites; ++i) {
      const auto c = static_cast<uint32_t>(nLitLE(p + 4 * i, 4));
      const auto Ecrit = [&](uint32_t v) {
        pDest[2 * u] = static_cast<uint8_t>(v);
        pDest[2 * u + 1] = static_cast<uint8_t>(v >> 8);
        ++u;
      };
      if (c < 0x10000) {
        Ecrit(c);
      } else if (u + 2 < nUnites) {
        Ecrit(0xD800 + ((c - 0x10000) >> 10));
        Ecrit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        break;
      }
    }
    nResultat = 2 * (nLongueur / 4) < nLargeur ? 2 * (nLongueur / 4) : nLargeur;
  } else {
    nResultat = nLongueur < nLargeur ? nLongueur : nLargeur;
    std::memcpy(pDest, pSource, nResultat);
  }
  pDest[2 * nUnites - 2] = 0;
  pDest[2 * nUnites - 1] = 0;
  if ((nOptions & kCleUnicodeLinguistique) != 0) {
    const uint16_t* pPoids = pTablePoidsCollation();
    for (uint32_t u = 0; u + 1 < nUnites; ++u) {
      std::memcpy(pDest + 2 * u, &pPoids[pDest[2 * u] | pDest[2 * u + 1] << 8], 2);
    }
  } else if ((nOptions & kCleUnicodeBinaire) != 0) {
    for (uint32_t u = 0; u + 1 < nUnites; ++u) std::swap(pDest[2 * u], pDest[2 * u + 1]);
  }
  return nResultat;
}

uint32_t nEncodeComposanteCle(uint8_t* pDest, uint32_t nLargeur, const void* pSource, uint32_t nLongueur,
                              uint16_t nType, uint16_t nOptions, int32_t nCollation, uint32_t nFormeSource) {
  const auto* p = static_cast<const uint8_t*>(pSource);
  stFixe st;
  if (bFormeFixe(nType, st)) {
    if (p == nullptr || nLongueur < st.nOctets || nLargeur < st.nOctets) return 0;
    return nEncodeFixe(pDest, p, st);
  }
  switch (nType) {
    case 1: case 12: case 27: return nEncodeTexteCle(pDest, nLargeur, p, nLongueur, nOptions, nCollation);
    case 20: case 21: return nEncodeTexteUnicodeCle(pDest, nLargeur, p, nLongueur, nOptions, nFormeSource);
    case 17: return p == nullptr ? 0 : nEncodeHexa(pDest, nLargeur, p, nLongueur);
    case 14: {
      if (p == nullptr || nLongueur < kTailleMonnaie || nLargeur < kTailleMonnaie) return 0;
      stMONNAIE stValeur;
      std::memcpy(stValeur.abOctets, p, kTailleMonnaie);
      CleTriMonetaire(pDest, stValeur);
      return kTailleMonnaie;
    }
    case 22: return nEncodeDecimalCle(pDest, nLargeur, p, nLongueur);
    case 15: {
      if (p == nullptr || nLongueur < 8 || nLargeur < 8) return 0;
      EcritBE(pDest, 4, nLitLE(p, 4));
      EcritBE(pDest + 4, 4, nLitLE(p + 4, 4));
      return 8;
    }
    case 24: {
      // The width is the key; a shorter source leaves zeros, never the
      // bytes past it.
      const uint32_t n = p == nullptr ? 0 : nLongueur < nLargeur ? nLongueur : nLargeur;
      if (n > 0) std::memcpy(pDest, p, n);
      std::memset(pDest + n, 0, nLargeur - n);
      return nLargeur;
    }
    default: return 0;
  }
}

void ComplementeCle(uint8_t* p, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(~p[i]);
}

namespace {

int nChiffreHexa(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint32_t nDecodeComposanteCle(uint8_t* pValeur, uint32_t nPlace, const uint8_t* pCle, uint32_t nLongueur,
                              uint16_t nType) {
  stFixe st;
  if (bFormeFixe(nType, st)) {
    if (nLongueur < st.nOctets || nPlace < st.nOctets) return 0;
    if (st.eForme == Forme::Copie) {
      std::memcpy(pValeur, pCle, st.nOctets);
      return st.nOctets;
    }
    uint64_t v = 0;
    for (uint32_t i = 0; i < st.nOctets; ++i) v = v << 8 | pCle[i];
    if (st.eForme == Forme::Signe) v ^= 1ull << (8 * st.nOctets - 1);
    if (st.eForme == Forme::Reel) {
      const uint64_t nSigne = 1ull << (8 * st.nOctets - 1);
      const uint64_t nMasque = st.nOctets == 8 ? ~0ull : (1ull << 8 * st.nOctets) - 1;
      v = (v & nSigne) != 0 ? v & ~nSigne : ~v & nMasque;
    }
    for (uint32_t i = 0; i < st.nOctets; ++i, v >>= 8) pValeur[i] = static_cast<uint8_t>(v);
    return st.nOctets;
  }
  switch (nType) {
    case 1: case 12: case 24: case 27: {
      const uint32_t n = nLongueur < nPlace ? nLongueur : nPlace;
      std::memcpy(pValeur, pCle, n);
      return n;
    }
    case 14: {
      if (nLongueur < kTailleMonnaie || nPlace < kTailleMonnaie) return 0;
      pValeur[9] = static_cast<uint8_t>(pCle[0] ^ 0x80);
      pValeur[8] = pCle[1];
      for (int i = 0; i < 8; ++i) pValeur[7 - i] = pCle[2 + i];
      return kTailleMonnaie;
    }
    case 15: {
      if (nLongueur < 8 || nPlace < 8) return 0;
      for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < 4; ++i) pValeur[4 * h + i] = pCle[4 * h + 3 - i];
      }
      return 8;
    }
    case 17: {
      // Two digits a byte; the length is the key's, the filler never read.
      if (nPlace < 2) return 0;
      uint32_t n = 0;
      for (; 2 * n + 1 < nLongueur && 2 + n < nPlace && n < 0xFFFF; ++n) {
        const int h = nChiffreHexa(pCle[2 * n]);
        const int l = nChiffreHexa(pCle[2 * n + 1]);
        if (h < 0 || l < 0) break;
        pValeur[2 + n] = static_cast<uint8_t>(h << 4 | l);
      }
      pValeur[0] = static_cast<uint8_t>(n);
      pValeur[1] = static_cast<uint8_t>(n >> 8);
      return n + 2;
    }
    default: return 0;
  }
}
