// Growable set of bits numbered from 0, small enough to live inside its
// owner: up to 96 bits in the object itself, more in an allocated array of
// exactly (count + 31) / 32 words. Bit n is bit n % 32 of word n / 32.
// Invariant: the bits at or above the count are 0, so shrinking and growing
// again never brings old bits back. Used by one thread at a time.
//
// Serialised form: the bit count (32-bit little-endian), then the words,
// ((count + 31) / 32) × 4 bytes.
#pragma once

#include <cstdint>

class CZVBuffer;

class CEnsembleBits {
 public:
  CEnsembleBits() = default;
  // Copies throw std::bad_alloc when the array cannot be allocated.
  CEnsembleBits(const CEnsembleBits& autre);
  CEnsembleBits& operator=(const CEnsembleBits& autre);
  ~CEnsembleBits();

  // False, and the set unchanged, when the array cannot be (re)allocated.
  bool SetTaille(uint32_t n);
  bool SetBit(uint32_t n);
  bool bTestBit(int64_t n) const;
  uint32_t nGetTaille() const { return m_nNbBits; }
  // The (count + 31) / 32 words, for word-wise algorithms of the owners.
  uint32_t* pGetMots() { return pMots(); }
  const uint32_t* pGetMots() const { return pMots(); }

  void EffaceBits();
  // Grows this set to the other's count when smaller, then ORs its bits in.
  bool OuBits(const CEnsembleBits& autre);
  // The lowest set bit, 0xFFFFFFFF when none.
  uint32_t nPremierBit() const;

  // The serialised form: its size, writing it, and reading it from
  // nDisponible bytes. The read answers the bytes it used, 0 (the set
  // unchanged) when the bytes are too few for the count they announce.
  uint64_t nTailleSerialisee() const;
  void EcritOctets(uint8_t* pDestination) const;
  uint64_t nLitOctets(const uint8_t* pSource, uint64_t nDisponible);
  // The same at a serialisation buffer's position; false (the set and the
  // position unchanged) when the buffer does not hold a whole set.
  bool EcritBuffer(CZVBuffer& clBuffer) const;
  bool LitBuffer(CZVBuffer& clBuffer);

 private:
  static constexpr uint32_t kMotsInternes = 3;
  static uint64_t nMots(uint64_t nBits) { return (nBits + 31) / 32; }
  static bool bInterne(uint32_t nBits) { return nMots(nBits) <= kMotsInternes; }

  uint32_t* pMots() { return bInterne(m_nNbBits) ? m_stockage.mots : m_stockage.pMots; }
  const uint32_t* pMots() const { return bInterne(m_nNbBits) ? m_stockage.mots : m_stockage.pMots; }
  // Clears the bits of the last word at or above the count.
  void MasqueDernierMot();
  // Frees the array when there is one and takes the new storage state.
  void Libere();

  union {
    uint32_t mots[kMotsInternes];
    uint32_t* pMots;
  } m_stockage = {};
  uint32_t m_nNbBits = 0;
};
