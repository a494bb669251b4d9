#include "base/bitset/ensemble_bits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Octets = std::vector<uint8_t>;

Octets Serialise(const CEnsembleBits& e) {
  Octets o(e.nTailleSerialisee());
  e.EcritOctets(o.data());
  return o;
}

void VerifieEgal(const CEnsembleBits& e, const std::vector<bool>& modele) {
  ASSERT_EQ(e.nGetTaille(), modele.size());
  for (size_t i = 0; i < modele.size(); ++i) ASSERT_EQ(e.bTestBit(static_cast<int64_t>(i)), modele[i]) << i;
  ASSERT_FALSE(e.bTestBit(static_cast<int64_t>(modele.size())));
}

TEST(EnsembleBits, EnsembleVide) {
  CEnsembleBits e;
  EXPECT_FALSE(e.bTestBit(0));
  EXPECT_FALSE(e.bTestBit(-1));
  EXPECT_EQ(Serialise(e), Octets(4, 0));
  EXPECT_EQ(e.nPremierBit(), 0xFFFFFFFFu);
}

TEST(EnsembleBits, PassageAuTableauEtRetour) {
  CEnsembleBits e;
  ASSERT_TRUE(e.SetBit(96));
  EXPECT_EQ(e.nGetTaille(), 97u);
  for (int i = 0; i < 96; ++i) EXPECT_FALSE(e.bTestBit(i));
  EXPECT_TRUE(e.bTestBit(96));
  EXPECT_EQ(e.nPremierBit(), 96u);

  ASSERT_TRUE(e.SetBit(5));
  ASSERT_TRUE(e.SetTaille(200));
  ASSERT_TRUE(e.SetTaille(50));
  EXPECT_TRUE(e.bTestBit(5));
  EXPECT_FALSE(e.bTestBit(96));
}

// Bits dropped by a shrink stay dropped when the set grows again, on every
// path: inside one word, across inline words, from the array back inline.
TEST(EnsembleBits, AgrandirNeRameneRien) {
  struct Cas {
    uint32_t nTaille, nReduite, nBit;
  };
  for (const Cas c : {Cas{64, 41, 50}, Cas{96, 10, 70}, Cas{200, 50, 60}, Cas{200, 50, 150}, Cas{300, 130, 140}}) {
    CEnsembleBits e;
    ASSERT_TRUE(e.SetTaille(c.nTaille));
    ASSERT_TRUE(e.SetBit(c.nBit));
    ASSERT_TRUE(e.SetBit(0));
    ASSERT_TRUE(e.SetTaille(c.nReduite));
    ASSERT_TRUE(e.SetTaille(c.nTaille));
    EXPECT_FALSE(e.bTestBit(c.nBit)) << c.nTaille << " " << c.nReduite << " " << c.nBit;
    EXPECT_TRUE(e.bTestBit(0));
    EXPECT_EQ(e.nPremierBit(), 0u);
  }
}

TEST(EnsembleBits, AleatoireContreLeModele) {
  std::mt19937 gen(3);
  CEnsembleBits e;
  std::vector<bool> modele;
  for (int i = 0; i < 3000; ++i) {
    switch (gen() % 4) {
      case 0: {
        const uint32_t n = gen() % 400;
        ASSERT_TRUE(e.SetTaille(n));
        modele.resize(n, false);
        break;
      }
      default: {
        const uint32_t n = gen() % 400;
        ASSERT_TRUE(e.SetBit(n));
        if (n >= modele.size()) modele.resize(n + 1, false);
        modele[n] = true;
      }
    }
    if (i % 50 == 0) VerifieEgal(e, modele);
  }
  VerifieEgal(e, modele);
}

TEST(EnsembleBits, SerialisationAllerRetour) {
  CEnsembleBits source;
  for (uint32_t n : {0u, 31u, 32u, 63u, 96u}) ASSERT_TRUE(source.SetBit(n));
  const Octets octets = Serialise(source);
  ASSERT_EQ(octets.size(), 4u + 16u);

  CEnsembleBits lu;
  ASSERT_TRUE(lu.SetBit(3));
  ASSERT_TRUE(lu.SetTaille(10));
  EXPECT_EQ(lu.nLitOctets(octets.data(), octets.size()), octets.size());
  EXPECT_EQ(lu.nGetTaille(), 97u);
  for (int i = 0; i < 97; ++i) EXPECT_EQ(lu.bTestBit(i), source.bTestBit(i)) << i;

  // Read back into a set that already has an array, and into a small one.
  CEnsembleBits grand;
  ASSERT_TRUE(grand.SetTaille(500));
  EXPECT_EQ(grand.nLitOctets(octets.data(), octets.size()), octets.size());
  EXPECT_TRUE(grand.bTestBit(96));
  const Octets petit = {5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(grand.nLitOctets(petit.data(), petit.size()), 8u);
  EXPECT_EQ(grand.nGetTaille(), 5u);
  // Bits above the count in the stored word are dropped.
  ASSERT_TRUE(grand.SetTaille(32));
  EXPECT_EQ(grand.nPremierBit(), 0u);
  EXPECT_FALSE(grand.bTestBit(5));
}

TEST(EnsembleBits, LectureTronqueeRefusee) {
  CEnsembleBits source;
  ASSERT_TRUE(source.SetBit(130));
  const Octets octets = Serialise(source);
  for (size_t n = 0; n < octets.size(); ++n) {
    CEnsembleBits lu;
    ASSERT_TRUE(lu.SetBit(7));
    const Octets tronque(octets.begin(), octets.begin() + static_cast<long>(n));
    EXPECT_EQ(lu.nLitOctets(tronque.data(), tronque.size()), 0u) << n;
    EXPECT_EQ(lu.nGetTaille(), 8u);
    EXPECT_TRUE(lu.bTestBit(7));
  }
  // An announced count far beyond the bytes present allocates nothing.
  const Octets enorme = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
  CEnsembleBits lu;
  EXPECT_EQ(lu.nLitOctets(enorme.data(), enorme.size()), 0u);
  EXPECT_EQ(lu.nGetTaille(), 0u);
}

TEST(EnsembleBits, CopieUnionEffacement) {
  CEnsembleBits a;
  ASSERT_TRUE(a.SetBit(40));
  CEnsembleBits b;
  ASSERT_TRUE(b.SetBit(200));
  ASSERT_TRUE(b.SetBit(3));

  CEnsembleBits c = a;
  EXPECT_EQ(c.nPremierBit(), 40u);
  c = b;
  EXPECT_EQ(c.nGetTaille(), 201u);
  EXPECT_TRUE(c.bTestBit(200));
  const CEnsembleBits& meme = c;
  c = meme;
  EXPECT_TRUE(c.bTestBit(3));
  c = a;
  EXPECT_EQ(c.nGetTaille(), 41u);
  EXPECT_FALSE(c.bTestBit(3));

  ASSERT_TRUE(a.OuBits(b));
  EXPECT_EQ(a.nGetTaille(), 201u);
  EXPECT_TRUE(a.bTestBit(3));
  EXPECT_TRUE(a.bTestBit(40));
  EXPECT_TRUE(a.bTestBit(200));
  EXPECT_EQ(a.nPremierBit(), 3u);

  a.EffaceBits();
  EXPECT_EQ(a.nGetTaille(), 201u);
  EXPECT_EQ(a.nPremierBit(), 0xFFFFFFFFu);
}

}  // namespace

#include "base/buffer/zv_buffer.h"

namespace {

TEST(EnsembleBitsBuffer, RoundTripAndTruncatedForms) {
  CEnsembleBits bits;
  CZVBuffer vide;
  ASSERT_TRUE(bits.EcritBuffer(vide));
  EXPECT_EQ(vide.nGetTaille(), 4u);

  ASSERT_TRUE(bits.SetTaille(100));
  bits.SetBit(3);
  bits.SetBit(99);
  CZVBuffer b;
  ASSERT_TRUE(bits.EcritBuffer(b));
  EXPECT_EQ(b.nGetTaille(), 4u + 16u);
  for (uint64_t n = 0; n < b.nGetTaille(); ++n) {
    CZVBuffer court(b.pGetDonnees(), n);
    CEnsembleBits lu;
    EXPECT_FALSE(lu.LitBuffer(court)) << n;
    EXPECT_EQ(court.nGetPosition(), 0u);
  }
  b.PositionneDebut(0);
  CEnsembleBits lu;
  ASSERT_TRUE(lu.LitBuffer(b));
  EXPECT_EQ(lu.nGetTaille(), 100u);
  EXPECT_TRUE(lu.bTestBit(99));
  EXPECT_FALSE(lu.bTestBit(98));
  EXPECT_EQ(b.nGetReste(), 0u);
}

}  // namespace
