// Two reference counts of one shared object (engine holders and interface
// holders) kept in one atomic word, so that the object has one lifetime:
// exactly one release, the one that brings both counts to zero, is told to
// delete it, however the releases of the two counts race. A release on a
// count already at zero changes nothing and answers 0.
#pragma once

#include <atomic>
#include <cstdint>

class CCompteursPartages {
 public:
  // bSecond selects the second count (the low half of the word).
  int32_t nAjoute(bool bSecond) {
    const uint64_t n = m_nMot.fetch_add(nUn(bSecond), std::memory_order_relaxed) + nUn(bSecond);
    return nDemi(n, bSecond);
  }
  // Answers the new count; bDernier is set when both counts are now zero.
  int32_t nRelache(bool bSecond, bool& bDernier) {
    const uint64_t nU = nUn(bSecond);
    uint64_t n = m_nMot.load(std::memory_order_relaxed);
    for (;;) {
      bDernier = false;
      if (nDemi(n, bSecond) == 0) return 0;
      if (m_nMot.compare_exchange_weak(n, n - nU, std::memory_order_acq_rel, std::memory_order_relaxed)) {
        bDernier = n - nU == 0;
        return nDemi(n - nU, bSecond);
      }
    }
  }
  int32_t nGet(bool bSecond) const { return nDemi(m_nMot.load(std::memory_order_acquire), bSecond); }

 private:
  static uint64_t nUn(bool bSecond) { return bSecond ? 1 : uint64_t{1} << 32; }
  static int32_t nDemi(uint64_t n, bool bSecond) {
    return static_cast<int32_t>(bSecond ? n & 0xFFFFFFFFu : n >> 32);
  }

  std::atomic<uint64_t> m_nMot{0};
};
