#include "sql/model/dynamic_bitset.h"

#include <algorithm>
#include <bit>
#include <new>

void CDynamicBitSet::SetTaille(uint32_t n) {
  if (!m_clBits.SetTaille(n)) throw std::bad_alloc();
}

void CDynamicBitSet::SetBit(uint32_t i) {
  if (i == UINT32_MAX) throw std::bad_alloc();  // a count of 2^32 bits cannot be held
  Agrandit(i + 1);
  pMots()[i / 32] |= 1u << (i % 32);
}

void CDynamicBitSet::SetBits(uint32_t nDebut, uint32_t nNombre) {
  if (nNombre == 0) return;
  const uint64_t nFin = static_cast<uint64_t>(nDebut) + nNombre;
  if (nFin > UINT32_MAX) throw std::bad_alloc();
  Agrandit(static_cast<uint32_t>(nFin));
  uint32_t* p = pMots();
  uint64_t i = nDebut;
  // The partial first word, whole words, then the partial last word.
  for (; i < nFin && i % 32 != 0; ++i) p[i / 32] |= 1u << (i % 32);
  for (; i + 32 <= nFin; i += 32) p[i / 32] = UINT32_MAX;
  for (; i < nFin; ++i) p[i / 32] |= 1u << (i % 32);
}

CDynamicBitSet& CDynamicBitSet::operator|=(const CDynamicBitSet& autre) {
  Agrandit(autre.nGetTaille());
  const uint32_t* pAutre = autre.pMots();
  uint32_t* p = pMots();
  for (uint32_t i = 0, n = autre.nMots(); i < n; ++i) p[i] |= pAutre[i];
  return *this;
}

CDynamicBitSet& CDynamicBitSet::operator&=(const CDynamicBitSet& autre) {
  const uint32_t nCommuns = std::min(nMots(), autre.nMots());
  const uint32_t* pAutre = autre.pMots();
  uint32_t* p = pMots();
  for (uint32_t i = 0; i < nCommuns; ++i) p[i] &= pAutre[i];
  std::fill(p + nCommuns, p + nMots(), 0u);
  return *this;
}

void CDynamicBitSet::Union(const CDynamicBitSet& a, const CDynamicBitSet& b) {
  // Read before growing: a or b may be this set.
  const uint32_t na = a.nMots(), nb = b.nMots();
  Agrandit(std::max(a.nGetTaille(), b.nGetTaille()));
  const uint32_t* pa = a.pMots();
  const uint32_t* pb = b.pMots();
  uint32_t* p = pMots();
  const uint32_t nCommuns = std::min(na, nb);
  const uint32_t nLong = std::max(na, nb);
  const uint32_t* pLong = na >= nb ? pa : pb;
  for (uint32_t i = 0; i < nCommuns; ++i) p[i] = pa[i] | pb[i];
  for (uint32_t i = nCommuns; i < nLong; ++i) p[i] = pLong[i];
  std::fill(p + nLong, p + nMots(), 0u);
}

void CDynamicBitSet::Intersection(const CDynamicBitSet& a, const CDynamicBitSet& b) {
  const uint32_t nCommuns = std::min(a.nMots(), b.nMots());
  Agrandit(std::min(a.nGetTaille(), b.nGetTaille()));
  const uint32_t* pa = a.pMots();
  const uint32_t* pb = b.pMots();
  uint32_t* p = pMots();
  for (uint32_t i = 0; i < nCommuns; ++i) p[i] = pa[i] & pb[i];
  std::fill(p + nCommuns, p + nMots(), 0u);
}

namespace {

bool bMotsNuls(const uint32_t* p, uint32_t nDebut, uint32_t nFin) {
  return std::all_of(p + nDebut, p + nFin, [](uint32_t n) { return n == 0; });
}

}  // namespace

bool CDynamicBitSet::bEgal(const CDynamicBitSet& autre) const {
  const uint32_t nCommuns = std::min(nMots(), autre.nMots());
  return std::equal(pMots(), pMots() + nCommuns, autre.pMots()) && bMotsNuls(pMots(), nCommuns, nMots()) &&
         bMotsNuls(autre.pMots(), nCommuns, autre.nMots());
}

bool CDynamicBitSet::bEstInclusDans(const CDynamicBitSet& autre) const {
  const uint32_t nCommuns = std::min(nMots(), autre.nMots());
  const uint32_t* p = pMots();
  const uint32_t* pAutre = autre.pMots();
  for (uint32_t i = 0; i < nCommuns; ++i) {
    if ((p[i] & ~pAutre[i]) != 0) return false;
  }
  return bMotsNuls(p, nCommuns, nMots());
}

bool CDynamicBitSet::bIntersecte(const CDynamicBitSet& autre) const {
  const uint32_t nCommuns = std::min(nMots(), autre.nMots());
  const uint32_t* p = pMots();
  const uint32_t* pAutre = autre.pMots();
  for (uint32_t i = 0; i < nCommuns; ++i) {
    if ((p[i] & pAutre[i]) != 0) return true;
  }
  return false;
}

bool CDynamicBitSet::bEstVide() const { return bMotsNuls(pMots(), 0, nMots()); }

int32_t CDynamicBitSet::nCardinalMax2() const {
  int32_t n = 0;
  const uint32_t* p = pMots();
  for (uint32_t i = 0, nFin = nMots(); i < nFin && n < 2; ++i) {
    if (p[i] != 0) n += (p[i] & (p[i] - 1)) != 0 ? 2 : 1;
  }
  return std::min(n, 2);
}

int32_t CDynamicBitSet::nBitSuivant(int64_t i) const {
  if (i < 0) i = 0;
  if (i >= nGetTaille()) return -1;
  const uint32_t* p = pMots();
  uint32_t nMot = static_cast<uint32_t>(i / 32);
  uint32_t n = p[nMot] & (UINT32_MAX << (i % 32));
  while (n == 0) {
    if (++nMot >= nMots()) return -1;
    n = p[nMot];
  }
  return static_cast<int32_t>(nMot * 32 + static_cast<uint32_t>(std::countr_zero(n)));
}

uint32_t CDynamicBitSet::nCompte() const {
  uint32_t n = 0;
  const uint32_t* p = pMots();
  for (uint32_t i = 0, nFin = nMots(); i < nFin; ++i) n += static_cast<uint32_t>(std::popcount(p[i]));
  return n;
}

uint32_t CDynamicBitSet::nHash() const {
  const uint32_t* p = pMots();
  uint32_t nFin = nMots();
  while (nFin > 0 && p[nFin - 1] == 0) --nFin;
  uint32_t h = 5381;
  for (uint32_t i = 0; i < nFin; ++i) h = h * 33 + p[i];
  return h;
}
