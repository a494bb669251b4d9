#include "base/bitset/ensemble_bits.h"

#include <vector>

#include "base/buffer/zv_buffer.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

CEnsembleBits::CEnsembleBits(const CEnsembleBits& autre) { *this = autre; }

CEnsembleBits::~CEnsembleBits() { Libere(); }

void CEnsembleBits::Libere() {
  if (!bInterne(m_nNbBits)) std::free(m_stockage.pMots);
}

void CEnsembleBits::MasqueDernierMot() {
  if (m_nNbBits % 32 != 0) pMots()[m_nNbBits / 32] &= (1u << (m_nNbBits % 32)) - 1;
}

CEnsembleBits& CEnsembleBits::operator=(const CEnsembleBits& autre) {
  if (this == &autre) return *this;
  const uint64_t v = nMots(autre.m_nNbBits);
  if (bInterne(autre.m_nNbBits)) {
    Libere();
  } else if (nMots(m_nNbBits) != v) {
    auto* p = static_cast<uint32_t*>(std::malloc(v * sizeof(uint32_t)));
    if (p == nullptr) throw std::bad_alloc();
    Libere();
    m_stockage.pMots = p;
  }
  m_nNbBits = autre.m_nNbBits;
  if (v != 0) std::memcpy(pMots(), autre.pMots(), v * sizeof(uint32_t));
  return *this;
}

bool CEnsembleBits::SetTaille(uint32_t n) {
  const uint64_t w = nMots(m_nNbBits);
  const uint64_t v = nMots(n);
  if (w > kMotsInternes && v > kMotsInternes) {
    if (v != w) {
      void* p = std::realloc(m_stockage.pMots, v * sizeof(uint32_t));
      if (p == nullptr) return false;
      m_stockage.pMots = static_cast<uint32_t*>(p);
    }
  } else if (w > kMotsInternes) {
    uint32_t* pTableau = m_stockage.pMots;
    std::memcpy(m_stockage.mots, pTableau, sizeof m_stockage.mots);
    std::free(pTableau);
  } else if (v > kMotsInternes) {
    auto* p = static_cast<uint32_t*>(std::malloc(v * sizeof(uint32_t)));
    if (p == nullptr) return false;
    std::memcpy(p, m_stockage.mots, sizeof m_stockage.mots);
    m_stockage.pMots = p;
  }
  m_nNbBits = n;
  if (v > w) std::memset(pMots() + w, 0, (v - w) * sizeof(uint32_t));
  MasqueDernierMot();
  return true;
}

bool CEnsembleBits::SetBit(uint32_t n) {
  if (n >= m_nNbBits) {
    if (n == UINT32_MAX || !SetTaille(n + 1)) return false;
  }
  pMots()[n / 32] |= 1u << (n % 32);
  return true;
}

bool CEnsembleBits::bTestBit(int64_t n) const {
  if (n < 0 || n >= m_nNbBits) return false;
  return (pMots()[n / 32] >> (n % 32)) & 1;
}

void CEnsembleBits::EffaceBits() {
  const uint64_t v = nMots(m_nNbBits);
  if (v != 0) std::memset(pMots(), 0, v * sizeof(uint32_t));
}

bool CEnsembleBits::OuBits(const CEnsembleBits& autre) {
  if (m_nNbBits < autre.m_nNbBits && !SetTaille(autre.m_nNbBits)) return false;
  uint32_t* pCible = pMots();
  const uint32_t* pSource = autre.pMots();
  for (uint64_t i = 0, v = nMots(autre.m_nNbBits); i < v; ++i) pCible[i] |= pSource[i];
  return true;
}

uint32_t CEnsembleBits::nPremierBit() const {
  const uint32_t* p = pMots();
  for (uint64_t i = 0, v = nMots(m_nNbBits); i < v; ++i) {
    if (p[i] != 0) return static_cast<uint32_t>(i * 32 + std::countr_zero(p[i]));
  }
  return UINT32_MAX;
}

uint64_t CEnsembleBits::nTailleSerialisee() const { return sizeof(uint32_t) * (1 + nMots(m_nNbBits)); }

void CEnsembleBits::EcritOctets(uint8_t* pDestination) const {
  static_assert(std::endian::native == std::endian::little, "the form is the words as they lie in memory");
  std::memcpy(pDestination, &m_nNbBits, sizeof m_nNbBits);
  const uint64_t v = nMots(m_nNbBits);
  if (v != 0) std::memcpy(pDestination + sizeof m_nNbBits, pMots(), v * sizeof(uint32_t));
}

uint64_t CEnsembleBits::nLitOctets(const uint8_t* pSource, uint64_t nDisponible) {
  uint32_t nNbBits;
  if (nDisponible < sizeof nNbBits) return 0;
  std::memcpy(&nNbBits, pSource, sizeof nNbBits);
  const uint64_t v = nMots(nNbBits);
  const uint64_t nTaille = sizeof nNbBits + v * sizeof(uint32_t);
  // The words must be present before anything is allocated for them.
  if (nDisponible < nTaille) return 0;

  if (nMots(m_nNbBits) != v) {
    uint32_t* pNouveau = nullptr;
    if (!bInterne(nNbBits)) {
      pNouveau = static_cast<uint32_t*>(std::malloc(v * sizeof(uint32_t)));
      if (pNouveau == nullptr) return 0;
    }
    Libere();
    if (pNouveau != nullptr) m_stockage.pMots = pNouveau;
  }
  m_nNbBits = nNbBits;
  if (v != 0) std::memcpy(pMots(), pSource + sizeof nNbBits, v * sizeof(uint32_t));
  MasqueDernierMot();
  return nTaille;
}

bool CEnsembleBits::EcritBuffer(CZVBuffer& clBuffer) const {
  std::vector<uint8_t> octets(nTailleSerialisee());
  EcritOctets(octets.data());
  return clBuffer.bEcrit(octets.data(), octets.size());
}

bool CEnsembleBits::LitBuffer(CZVBuffer& clBuffer) {
  const uint64_t nDebut = clBuffer.nGetPosition();
  uint32_t nBits = 0;
  if (!clBuffer.bLitValeur(nBits)) return false;
  clBuffer.PositionneDebut(nDebut);
  // The count read from the data is checked against what remains.
  const uint64_t nTaille = sizeof nBits + (uint64_t{nBits} + 31) / 32 * 4;
  if (nTaille > clBuffer.nGetReste()) return false;
  const uint64_t nLus = nLitOctets(clBuffer.pGetDonnees() + nDebut, nTaille);
  if (nLus == 0) return false;
  clBuffer.PositionneDebut(nDebut + nLus);
  return true;
}
