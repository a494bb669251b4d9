#include "sql/model/dynamic_bitset.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

CDynamicBitSet Ensemble(uint32_t nTaille, std::initializer_list<uint32_t> bits) {
  CDynamicBitSet cl;
  cl.SetTaille(nTaille);
  for (uint32_t n : bits) cl.SetBit(n);
  return cl;
}

std::vector<int32_t> Bits(const CDynamicBitSet& cl) {
  std::vector<int32_t> v;
  for (CDynamicBitSetIterateur it(cl); it.nGetIndice() >= 0; it.Suivant()) v.push_back(it.nGetIndice());
  return v;
}

TEST(DynamicBitSet, GrowsAcrossTheInlineLimitAndBack) {
  CDynamicBitSet cl = Ensemble(96, {0, 40, 95});
  cl.SetBit(96);
  EXPECT_EQ(cl.nGetTaille(), 97u);
  EXPECT_EQ(Bits(cl), (std::vector<int32_t>{0, 40, 95, 96}));
  cl.SetTaille(10);
  EXPECT_EQ(Bits(cl), (std::vector<int32_t>{0}));
  // Growing again brings back no old bit.
  cl.SetTaille(300);
  EXPECT_EQ(Bits(cl), (std::vector<int32_t>{0}));
  CDynamicBitSet clGrand = Ensemble(10, {200});
  EXPECT_EQ(clGrand.nGetTaille(), 201u);
  EXPECT_FALSE(Ensemble(64, {}).bGetBit(200));
  EXPECT_FALSE(clGrand.bGetBit(-1));
  CDynamicBitSet clCopie(clGrand);
  EXPECT_TRUE(clCopie.bEgal(clGrand));
}

TEST(DynamicBitSet, RangesOfBits) {
  struct Cas {
    uint32_t nDebut, nNombre;
  };
  for (const Cas& c : {Cas{0, 0}, Cas{3, 5}, Cas{30, 4}, Cas{5, 100}, Cas{32, 64}, Cas{95, 200}}) {
    CDynamicBitSet cl;
    cl.SetBits(c.nDebut, c.nNombre);
    EXPECT_EQ(cl.nCompte(), c.nNombre) << c.nDebut << "+" << c.nNombre;
    EXPECT_EQ(cl.nPremierBit(), c.nNombre == 0 ? -1 : static_cast<int32_t>(c.nDebut));
    if (c.nNombre != 0) {
      EXPECT_TRUE(cl.bGetBit(c.nDebut + c.nNombre - 1));
      EXPECT_EQ(cl.nGetTaille(), c.nDebut + c.nNombre);
    }
  }
  CDynamicBitSet cl;
  EXPECT_THROW(cl.SetBits(UINT32_MAX - 2, 10), std::bad_alloc);
  EXPECT_EQ(cl.nGetTaille(), 0u);
}

TEST(DynamicBitSet, ComparisonsPadTheShorterSet) {
  const CDynamicBitSet a = Ensemble(10, {1, 3});
  const CDynamicBitSet b = Ensemble(300, {1, 3});
  const CDynamicBitSet c = Ensemble(300, {1, 3, 299});
  const CDynamicBitSet vide;
  struct Cas {
    const CDynamicBitSet& x;
    const CDynamicBitSet& y;
    bool bEgal, bInclus, bIntersecte;
  };
  const Cas aCas[] = {{a, b, true, true, true},         {b, a, true, true, true},
                      {a, c, false, true, true},        {c, a, false, false, true},
                      {vide, c, false, true, false},    {vide, Ensemble(0, {}), true, true, false},
                      {Ensemble(0, {5}), Ensemble(3, {}), false, false, false},
                      {Ensemble(0, {0, 40}), Ensemble(0, {40}), false, false, true}};
  for (size_t i = 0; i < std::size(aCas); ++i) {
    const Cas& k = aCas[i];
    EXPECT_EQ(k.x.bEgal(k.y), k.bEgal) << i;
    EXPECT_EQ(k.x.bEstInclusDans(k.y), k.bInclus) << i;
    EXPECT_EQ(k.x.bIntersecte(k.y), k.bIntersecte) << i;
  }
  EXPECT_EQ(a.nHash(), b.nHash());
  EXPECT_EQ(vide.nHash(), 5381u);
  EXPECT_NE(a.nHash(), c.nHash());
}

TEST(DynamicBitSet, CountsAndFirstBit) {
  struct Cas {
    CDynamicBitSet cl;
    int32_t nCardinal, nPremier;
    uint32_t nCompte;
  };
  const Cas aCas[] = {{Ensemble(0, {}), 0, -1, 0},        {Ensemble(64, {}), 0, -1, 0},
                      {Ensemble(0, {33}), 1, 33, 1},      {Ensemble(0, {0, 40}), 2, 0, 2},
                      {Ensemble(0, {0, 1}), 2, 0, 2},     {Ensemble(0, {299, 130, 7}), 2, 7, 3}};
  for (size_t i = 0; i < std::size(aCas); ++i) {
    EXPECT_EQ(aCas[i].cl.nCardinalMax2(), aCas[i].nCardinal) << i;
    EXPECT_EQ(aCas[i].cl.nPremierBit(), aCas[i].nPremier) << i;
    EXPECT_EQ(aCas[i].cl.nCompte(), aCas[i].nCompte) << i;
    EXPECT_EQ(aCas[i].cl.bEstVide(), aCas[i].nCompte == 0) << i;
  }
}

TEST(DynamicBitSet, Algebra) {
  const CDynamicBitSet a = Ensemble(0, {1, 40, 200});
  const CDynamicBitSet b = Ensemble(0, {1, 2, 41});
  CDynamicBitSet u = Ensemble(400, {399});
  u.Union(a, b);
  EXPECT_EQ(Bits(u), (std::vector<int32_t>{1, 2, 40, 41, 200}));
  EXPECT_EQ(u.nGetTaille(), 400u);
  // Into a larger set: its words beyond the smaller operand are cleared.
  CDynamicBitSet n = Ensemble(400, {300, 1});
  n.Intersection(a, b);
  EXPECT_EQ(Bits(n), (std::vector<int32_t>{1}));
  CDynamicBitSet x = b;
  x |= a;
  EXPECT_TRUE(x.bEgal(u));
  EXPECT_EQ(x.nGetTaille(), 201u);
  x &= Ensemble(0, {2, 40});
  EXPECT_EQ(Bits(x), (std::vector<int32_t>{2, 40}));
  // An operand may be the set itself.
  CDynamicBitSet y = a;
  y.Union(y, Ensemble(500, {499}));
  EXPECT_EQ(Bits(y), (std::vector<int32_t>{1, 40, 200, 499}));
  y.Intersection(y, a);
  EXPECT_TRUE(y.bEgal(a));
  y.Vide();
  EXPECT_TRUE(y.bEstVide());
  EXPECT_EQ(y.nGetTaille(), 500u);
}

}  // namespace
