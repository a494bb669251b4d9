#include "engine/base/keys/key_value_buffers.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/errors/engine_error.h"

namespace {

constexpr uint32_t kSource = 177;
constexpr uint32_t kErreurBourrage = 75001;
constexpr uint32_t kVide = 0xFFFFFFFF;

uint8_t* pAlloue(size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<uint8_t*>(p);
}

uint8_t* pRealloue(uint8_t* p, size_t n) {
  void* q = std::realloc(p, n == 0 ? 1 : n);
  if (q == nullptr) throw std::bad_alloc();
  return static_cast<uint8_t*>(q);
}

uint8_t* pEcrit(const uint8_t* p) { return const_cast<uint8_t*>(p); }

int32_t nSigne(int n) { return (n > 0) - (n < 0); }

int32_t nCompareOctets(const uint8_t* a, const uint8_t* b, uint32_t n) {
  return n == 0 ? 0 : nSigne(std::memcmp(a, b, n));
}

void LibereBlocs(stValeurCle& v) {
  if ((v.bPropriete & stValeurCle::kPossedeDonnees) != 0) std::free(pEcrit(v.pOctets));
  if ((v.bPropriete & stValeurCle::kPossedeMasque) != 0) std::free(pEcrit(v.pMasque));
  v.bPropriete &= static_cast<uint8_t>(~(stValeurCle::kPossedeDonnees | stValeurCle::kPossedeMasque));
}

// A fresh mask of all 0xFF bytes: none, inline or a new block.
void PoseMasque(stValeurCle& v, uint16_t nComposantes) {
  v.nBitsMasque = nComposantes;
  if (nComposantes == 0) {
    v.pMasque = nullptr;
  } else if (nComposantes <= stValeurCle::kMasqueInterneMax) {
    v.pMasque = v.abMasque;
  } else {
    v.pMasque = pAlloue(nOctetsMasque(nComposantes));
    v.bPropriete |= stValeurCle::kPossedeMasque;
  }
  if (v.pMasque != nullptr) std::memset(pEcrit(v.pMasque), 0xFF, nOctetsMasque(nComposantes));
}

void Copie(stValeurCle& v, const stValeurCle& s, uint16_t nComposantes, bool bCompacte, bool bAlloue) {
  if (bCompacte && s.pMasque != nullptr) {
    const uint32_t nOctets = nOctetsMasque(s.nBitsMasque) + (s.nLongueur == kVide ? 0 : s.nLongueur);
    const uint32_t nActuel =
        (v.pMasque != nullptr ? nOctetsMasque(v.nBitsMasque) : 0) + (v.nLongueur == kVide ? 0 : v.nLongueur);
    uint8_t* p;
    if (bAlloue) {
      p = pAlloue(nOctets);
    } else {
      p = nActuel != nOctets || v.pOctets == nullptr ? pRealloue(pEcrit(v.pOctets), nOctets) : pEcrit(v.pOctets);
    }
    std::memcpy(p, s.pMasque, nOctets);
    v.pOctets = p;
    v.bPropriete |= stValeurCle::kPossedeDonnees;
  } else {
    if (bAlloue) {
      PoseMasque(v, nComposantes);
    }
    if (v.pMasque != nullptr && s.pMasque != nullptr) {
      const uint32_t nDisponible = nOctetsMasque(v.nBitsMasque);
      const uint32_t nSource = nOctetsMasque(s.nBitsMasque);
      std::memmove(pEcrit(v.pMasque), s.pMasque, nDisponible < nSource ? nDisponible : nSource);
    }
    const uint32_t nTaille = s.nLongueur == kVide ? 0 : s.nLongueur;
    uint8_t* p = bAlloue || v.pOctets == nullptr || v.nLongueur != s.nLongueur
                     ? (bAlloue ? pAlloue(nTaille) : pRealloue(pEcrit(v.pOctets), nTaille))
                     : pEcrit(v.pOctets);
    if (nTaille > 0) std::memcpy(p, s.pOctets, nTaille);
    v.pOctets = p;
    v.bPropriete |= stValeurCle::kPossedeDonnees;
  }
  v.nLongueur = s.nLongueur;
  v.nBitsMasque = s.nBitsMasque;
}

}  // namespace

void vLibereValeurCle(stValeurCle& v) {
  LibereBlocs(v);
  v.pOctets = nullptr;
  v.pMasque = nullptr;
  v.nLongueur = kVide;
  v.nBitsMasque = 0;
}

void vReinitValeurCle(stValeurCle& v) {
  vLibereValeurCle(v);
  std::memset(v.abMasque, 0xFF, sizeof v.abMasque);
}

void vInitValeurCle(stValeurCle& v, const uint8_t* pOctets, uint32_t nTaille, uint16_t nComposantes) {
  LibereBlocs(v);
  v.pOctets = pOctets;
  v.nLongueur = nTaille;
  PoseMasque(v, nComposantes);
}

void vAlloueValeurCle(stValeurCle& v, uint32_t nTaille, uint16_t nComposantes) {
  if (nComposantes <= stValeurCle::kMasqueInterneMax) {
    uint8_t* p = pAlloue(nTaille);
    LibereBlocs(v);
    v.pOctets = p;
    v.bPropriete |= stValeurCle::kPossedeDonnees;
    PoseMasque(v, nComposantes);
  } else {
    const uint32_t nMasque = nOctetsMasque(nComposantes);
    uint8_t* p = pAlloue(size_t{nMasque} + nTaille);
    LibereBlocs(v);
    std::memset(p, 0xFF, nMasque);
    v.pMasque = p;
    v.pOctets = p + nMasque;
    v.nBitsMasque = nComposantes;
    v.bPropriete |= stValeurCle::kPossedeMasque;
  }
  v.nLongueur = nTaille;
}

void vInitMasqueCle(stValeurCle& v, uint16_t nComposantes) {
  v.bPropriete &= static_cast<uint8_t>(~stValeurCle::kPossedeMasque);
  PoseMasque(v, nComposantes);
}

void vInitValeurCleDepuisTampon(stValeurCle& v, const stTamponValeur& t) {
  LibereBlocs(v);
  const uint32_t nMasque = nOctetsMasque(t.nComposantes);
  v.pMasque = t.nComposantes != 0 ? t.pDonnees : nullptr;
  v.pOctets = t.pDonnees == nullptr ? nullptr : t.pDonnees + nMasque;
  v.nLongueur = t.nTaille == 0 || t.nTaille == kVide ? t.nTaille : t.nTaille - nMasque;
  v.nBitsMasque = t.nComposantes;
}

void vInitValeurCleDepuisBloc(stValeurCle& v, const uint8_t* pBloc, uint32_t nTotal, uint16_t nComposantes) {
  LibereBlocs(v);
  const uint32_t nMasque = nOctetsMasque(nComposantes);
  v.pMasque = pBloc;
  v.pOctets = pBloc + nMasque;
  v.nLongueur = nTotal >= nMasque ? nTotal - nMasque : 0;
  v.nBitsMasque = nComposantes;
}

void vCopieValeurCle(stValeurCle& v, const stValeurCle& s, uint16_t n, bool bCompacte) {
  Copie(v, s, n, bCompacte, false);
}

void vDupliqueValeurCle(stValeurCle& v, const stValeurCle& s, uint16_t n, bool bCompacte) {
  Copie(v, s, n, bCompacte, true);
}

void vEcritDonneesCle(stValeurCle& v, const void* pSource, uint32_t nLongueur, uint32_t nDecalage) {
  std::memcpy(pEcrit(v.pOctets) + nDecalage, pSource, nLongueur);
}

void vVideDonneesCle(stValeurCle& v, uint32_t nLongueur) { std::memset(pEcrit(v.pOctets), 0, nLongueur); }

void vRemplitMasqueCle(stValeurCle& v, bool bNull, uint32_t nLongueur) {
  if (v.pMasque != nullptr) std::memset(pEcrit(v.pMasque), bNull ? 0x00 : 0xFF, nLongueur);
}

void vSetBitComposanteCle(stValeurCle& v, uint32_t n, bool bNull) {
  if (v.pMasque == nullptr) return;
  uint8_t& b = pEcrit(v.pMasque)[n / 8];
  const auto nBit = static_cast<uint8_t>(0x80u >> (n % 8));
  b = static_cast<uint8_t>(bNull ? b & ~nBit : b | nBit);
}

bool bComposanteNulleCle(const stValeurCle& v, uint32_t n) {
  return v.pMasque != nullptr && (v.pMasque[n / 8] & (0x80u >> (n % 8))) == 0;
}

void vVerifieBourrageMasqueCle(const stValeurCle& v, uint32_t nPremier) {
  if (v.pMasque == nullptr) return;
  const uint32_t nFin = 8 * nOctetsMasque(v.nBitsMasque);
  for (uint32_t n = nPremier; n < nFin; ++n) {
    if ((v.pMasque[n / 8] & (0x80u >> (n % 8))) != 0) vLeveErreurKQ(kSource, 1, kErreurBourrage);
  }
}

int32_t nCompareValeursCle(const stValeurCle& v, const stValeurCle& clAutre, uint32_t nLongueur) {
  if (v.pMasque != nullptr && v.nBitsMasque > 0 && clAutre.pMasque != nullptr) {
    const int32_t n = nCompareOctets(v.pMasque, clAutre.pMasque, nOctetsMasque(v.nBitsMasque));
    if (n != 0) return n;
  }
  return nCompareOctets(v.pOctets, clAutre.pOctets, nLongueur);
}

void vLibereTamponValeur(stTamponValeur& t) {
  if ((t.bPropriete & stTamponValeur::kPossedeDonnees) != 0) std::free(t.pDonnees);
}

void vVideTamponValeur(stTamponValeur& t) {
  vLibereTamponValeur(t);
  t = stTamponValeur{};
}

void vAlloueTamponValeur(stTamponValeur& t, uint32_t nTaille, uint16_t nComposantes) {
  if ((t.bPropriete & stTamponValeur::kPossedeDonnees) != 0 && t.nTaille != 0 && t.nTaille != kVide) {
    t.pDonnees = pRealloue(t.pDonnees, nTaille);
    std::memset(t.pDonnees, 0, nTaille);
  } else {
    t.pDonnees = pAlloue(nTaille);
  }
  t.nTaille = nTaille;
  t.nComposantes = nComposantes;
  t.bPropriete |= stTamponValeur::kPossedeDonnees;
}

void vRetailleTamponValeur(stTamponValeur& t, uint32_t nTaille) {
  t.pDonnees = pRealloue(t.pDonnees, nTaille);
  t.nTaille = nTaille;
}

void vTamponDepuisValeurCle(stTamponValeur& t, const stValeurCle& v) {
  const uint32_t nMasque = v.pMasque != nullptr ? nOctetsMasque(v.nBitsMasque) : 0;
  const uint32_t nCle = v.nLongueur == kVide ? 0 : v.nLongueur;
  vAlloueTamponValeur(t, nMasque + nCle, static_cast<uint16_t>(v.pMasque != nullptr ? v.nBitsMasque : 0));
  if (nMasque > 0) std::memcpy(t.pDonnees, v.pMasque, nMasque);
  if (nCle > 0) std::memcpy(t.pDonnees + nMasque, v.pOctets, nCle);
}

void vCopieTamponValeur(stTamponValeur& t, const stTamponValeur& clAutre) {
  const uint32_t n = clAutre.nTaille == kVide ? 0 : clAutre.nTaille;
  vAlloueTamponValeur(t, n, clAutre.nComposantes);
  if (n > 0) std::memcpy(t.pDonnees, clAutre.pDonnees, n);
}

void vEcritTamponValeur(stTamponValeur& t, const uint8_t* pOctets, const uint8_t* pMasque) {
  const uint32_t nMasque = nOctetsMasque(t.nComposantes);
  if (pMasque != nullptr && nMasque > 0) std::memcpy(t.pDonnees, pMasque, nMasque);
  const uint32_t nCle = t.nTaille == 0 || t.nTaille == kVide ? t.nTaille : t.nTaille - nMasque;
  if (pOctets != nullptr && nCle != kVide && nCle > 0) std::memcpy(t.pDonnees + nMasque, pOctets, nCle);
}

void vDeplaceTamponValeur(stTamponValeur& t, stTamponValeur& s) {
  t = s;
  s = stTamponValeur{};
}

int32_t nCompareTamponValeurCle(const stTamponValeur& t, const stValeurCle& v) {
  const uint32_t nMasque = nOctetsMasque(t.nComposantes);
  if (v.pMasque != nullptr && nMasque > 0) {
    // Sign of the buffer against the key, as memcmp(buffer, key).
    const int32_t n = nCompareOctets(t.pDonnees, v.pMasque, nMasque);
    if (n != 0) return n;
  }
  const uint32_t nStocke = t.nTaille == kVide || t.nTaille < nMasque ? 0 : t.nTaille - nMasque;
  const uint32_t nCle = v.nLongueur == kVide ? 0 : v.nLongueur;
  return nCompareOctets(t.pDonnees + nMasque, v.pOctets, nCle < nStocke ? nCle : nStocke);
}

bool bEgalTamponValeur(const stTamponValeur& t, const stTamponValeur& clAutre) {
  if (t.nTaille != clAutre.nTaille) return false;
  const uint32_t n = t.nTaille == kVide ? 0 : t.nTaille;
  return n == 0 || std::memcmp(t.pDonnees, clAutre.pDonnees, n) == 0;
}
