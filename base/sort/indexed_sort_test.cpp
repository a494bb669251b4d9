#include "base/sort/indexed_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

template <class T>
struct Collection {
  std::vector<T> valeurs;
  int64_t nComparaisons = 0;
  int64_t nEchanges = 0;

  static int Compare(void* p, int64_t i, int64_t j) {
    auto* c = static_cast<Collection*>(p);
    ++c->nComparaisons;
    const T& a = c->valeurs[static_cast<size_t>(i)];
    const T& b = c->valeurs[static_cast<size_t>(j)];
    return a < b ? -1 : (b < a ? 1 : 0);
  }
  static void Echange(void* p, int64_t i, int64_t j) {
    auto* c = static_cast<Collection*>(p);
    ++c->nEchanges;
    std::swap(c->valeurs[static_cast<size_t>(i)], c->valeurs[static_cast<size_t>(j)]);
  }
  void Trie() { TriIndexe(this, static_cast<int64_t>(valeurs.size()), Compare, Echange); }
};

TEST(TriIndexe, CountsBelowTwoCallNothing) {
  for (int64_t n : {0, 1}) {
    Collection<int> c;
    c.valeurs.assign(1, 5);
    TriIndexe(&c, n, Collection<int>::Compare, Collection<int>::Echange);
    EXPECT_EQ(c.nComparaisons, 0);
    EXPECT_EQ(c.nEchanges, 0);
  }
}

TEST(TriIndexe, SevenElementsSortByInsertionOnly) {
  // Insertion alone swaps exactly once per inversion; partitioning would
  // first move the middle element to the front.
  Collection<int> c;
  c.valeurs = {7, 3, 5, 1, 6, 2, 4};
  c.Trie();
  EXPECT_EQ(c.valeurs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(c.nEchanges, 13);  // one swap per inversion
}

TEST(TriIndexe, AgreesWithStdSortOnAssortedInputs) {
  std::mt19937_64 alea(12345);
  for (size_t n : {8u, 9u, 15u, 16u, 17u, 100u, 1000u, 100000u}) {
    for (int forme = 0; forme < 5; ++forme) {
      Collection<uint32_t> c;
      c.valeurs.resize(n);
      for (size_t k = 0; k < n; ++k) {
        switch (forme) {
          case 0: c.valeurs[k] = static_cast<uint32_t>(alea()); break;
          case 1: c.valeurs[k] = static_cast<uint32_t>(k); break;
          case 2: c.valeurs[k] = static_cast<uint32_t>(n - k); break;
          case 3: c.valeurs[k] = static_cast<uint32_t>(alea() % 3); break;
          default: c.valeurs[k] = 42; break;
        }
      }
      std::vector<uint32_t> attendu = c.valeurs;
      std::sort(attendu.begin(), attendu.end());
      c.Trie();
      EXPECT_EQ(c.valeurs, attendu) << "n " << n << " form " << forme;
    }
  }
}

TEST(TriIndexe, SortsMoreThanSixteenMillionPositions) {
  // Already sorted input splits every range in halves, which keeps the most
  // ranges pending: 2^24 positions leave 21 of them at once.
  Collection<uint16_t> c;
  c.valeurs.resize(size_t{1} << 24);
  for (size_t k = 0; k < c.valeurs.size(); ++k) c.valeurs[k] = static_cast<uint16_t>(k >> 9);
  c.valeurs[12345] = 0xFFFF;
  c.Trie();
  EXPECT_TRUE(std::is_sorted(c.valeurs.begin(), c.valeurs.end()));
  EXPECT_EQ(c.valeurs.back(), 0xFFFF);
}

}  // namespace
