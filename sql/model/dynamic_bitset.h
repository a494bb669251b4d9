// CDynamicBitSet: the growable set of small non-negative integers with which
// the planner names sets of tables (join records keyed by the tables they
// join, the tables a sub-plan covers). Up to 96 bits live in the object.
// Sets of different bit counts compare as if the shorter were padded with
// zero words; bits above the count are always 0, so equal sets hash alike
// whatever their counts. Growing throws std::bad_alloc, the set unchanged.
// Used by one thread at a time.
#pragma once

#include <cstdint>

#include "base/bitset/ensemble_bits.h"

class CDynamicBitSet {
 public:
  CDynamicBitSet() = default;

  uint32_t nGetTaille() const { return m_clBits.nGetTaille(); }
  // The bit count becomes n; bits below it are kept, new ones are 0.
  void SetTaille(uint32_t n);
  // The same; callers use it when they overwrite every word next.
  void Redimensionne(uint32_t n) { SetTaille(n); }
  void Agrandit(uint32_t n) {
    if (nGetTaille() < n) SetTaille(n);
  }

  void SetBit(uint32_t i);
  void SetBits(uint32_t nDebut, uint32_t nNombre);
  bool bGetBit(int64_t i) const { return m_clBits.bTestBit(i); }
  void Vide() { m_clBits.EffaceBits(); }

  CDynamicBitSet& operator|=(const CDynamicBitSet& autre);
  CDynamicBitSet& operator&=(const CDynamicBitSet& autre);
  // This set becomes a ∪ b (a ∩ b), growing to the larger (smaller) of
  // their counts when smaller; a or b may be this set.
  void Union(const CDynamicBitSet& a, const CDynamicBitSet& b);
  void Intersection(const CDynamicBitSet& a, const CDynamicBitSet& b);

  bool bEgal(const CDynamicBitSet& autre) const;
  bool bEstInclusDans(const CDynamicBitSet& autre) const;
  bool bIntersecte(const CDynamicBitSet& autre) const;

  bool bEstVide() const;
  // 0, 1, or 2 for two bits or more.
  int32_t nCardinalMax2() const;
  // The lowest set bit at or above i, −1 when none.
  int32_t nBitSuivant(int64_t i) const;
  int32_t nPremierBit() const { return nBitSuivant(0); }
  uint32_t nCompte() const;
  uint32_t nHash() const;

 private:
  uint32_t nMots() const { return (nGetTaille() + 31) / 32; }
  const uint32_t* pMots() const { return m_clBits.pGetMots(); }
  uint32_t* pMots() { return m_clBits.pGetMots(); }

  CEnsembleBits m_clBits;
};

// Walks the set bits of a set upward; the index is −1 when none is left.
class CDynamicBitSetIterateur {
 public:
  explicit CDynamicBitSetIterateur(const CDynamicBitSet& clEnsemble)
      : m_pclEnsemble(&clEnsemble), m_nIndice(clEnsemble.nPremierBit()) {}
  int32_t nGetIndice() const { return m_nIndice; }
  void Suivant() { m_nIndice = m_pclEnsemble->nBitSuivant(static_cast<int64_t>(m_nIndice) + 1); }

 private:
  const CDynamicBitSet* m_pclEnsemble;
  int32_t m_nIndice;
};
