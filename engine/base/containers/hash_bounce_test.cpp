#include "engine/base/containers/hash_bounce.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <unordered_map>

namespace {

int nCompareEntiers(uint64_t a, uint64_t b) { return a == b ? 0 : 1; }
uint32_t nHacheEntier(uint64_t n) { return static_cast<uint32_t>((n >> 32) ^ n); }
uint32_t nHacheConstant(uint64_t) { return 5; }
int nJamaisEgal(uint64_t, uint64_t) { return 1; }

class TableEntiers : public CHashTableBounce {
 public:
  explicit TableEntiers(uint32_t nTaille = 0, CHashTableBounce::PFNHACHAGE pfnHachage = nHacheEntier)
      : CHashTableBounce(nTaille) {
    SetFonctionCompare(nCompareEntiers);
    SetFonctionHachage(pfnHachage);
  }
};

TEST(HashTableBounce, GrowsThroughThePrimes) {
  TableEntiers cl;
  EXPECT_EQ(cl.nGetCapacite(), 0u);
  EXPECT_FALSE(cl.bCherche(1));
  cl.Ajoute(1, 10);
  EXPECT_EQ(cl.nGetNombreSeaux(), 17u);
  EXPECT_EQ(cl.nGetCapacite(), 8u);
  for (uint64_t k = 2; k <= 8; ++k) cl.Ajoute(k, k * 10);
  EXPECT_EQ(cl.nGetCapacite(), 8u);
  cl.Ajoute(9, 90);
  EXPECT_EQ(cl.nGetNombreSeaux(), 53u);
  EXPECT_EQ(cl.nGetCapacite(), 26u);
  for (uint64_t k = 1; k <= 9; ++k) {
    uint64_t nValeur = 0, nCle = 0;
    ASSERT_TRUE(cl.bCherche(k, &nValeur, &nCle));
    EXPECT_EQ(nValeur, k * 10);
    EXPECT_EQ(nCle, k);
  }
  EXPECT_EQ(cl.pGetFonctionCompare(), &nCompareEntiers);
  EXPECT_EQ(cl.pGetFonctionHachage(), &nHacheEntier);
}

TEST(HashTableBounce, ShrinksBelowAQuarterOfThePreviousPrime) {
  TableEntiers cl;
  for (uint64_t k = 0; k < 27; ++k) cl.Ajoute(k, k);
  ASSERT_EQ(cl.nGetNombreSeaux(), 97u);
  uint64_t k = 0;
  while (cl.nGetNombre() > 13) ASSERT_TRUE(cl.bSupprime(k++));
  EXPECT_EQ(cl.nGetNombreSeaux(), 97u);  // 13 is not below 53 / 4
  uint64_t nValeur = 0;
  ASSERT_TRUE(cl.bSupprime(k++, &nValeur));
  EXPECT_EQ(nValeur, k - 1);
  EXPECT_EQ(cl.nGetNombreSeaux(), 53u);
  EXPECT_EQ(cl.nGetCapacite(), 26u);
  for (; k < 27; ++k) {
    ASSERT_TRUE(cl.bCherche(k, &nValeur)) << k;  // entries moved by the compaction are still found
    EXPECT_EQ(nValeur, k);
  }
}

TEST(HashTableBounce, NoShrinkDuringAWalk) {
  TableEntiers cl;
  for (uint64_t k = 0; k < 40; ++k) cl.Ajoute(k, k);
  const uint32_t nSeaux = cl.nGetNombreSeaux();
  uint32_t nPosition = 0;
  std::set<uint64_t> vus;
  uint64_t nCle;
  while (cl.bEnumere(nPosition, true, nullptr, &nCle)) {
    vus.insert(nCle);
    if (nCle % 2 == 0) cl.bSupprime(nCle + 1);  // another entry, removed mid-walk
  }
  EXPECT_EQ(cl.nGetNombre(), 0u);
  EXPECT_EQ(cl.nGetNombreSeaux(), nSeaux);
  EXPECT_EQ(vus.size(), 20u);

  // A walk left early keeps the table from shrinking until it is ended.
  for (uint64_t k = 0; k < 40; ++k) cl.Ajoute(k, k);
  nPosition = 0;
  ASSERT_TRUE(cl.bEnumere(nPosition, false));
  for (uint64_t k = 0; k < 39; ++k) cl.bSupprime(k);
  EXPECT_EQ(cl.nGetNombreSeaux(), nSeaux);
  cl.FinEnumeration();
  cl.bSupprime(39);
  EXPECT_EQ(cl.nGetNombreSeaux(), 17u);
}

TEST(HashTableBounce, ComparisonDecides) {
  TableEntiers cl;
  cl.Ajoute(3, 30);
  cl.SetFonctionCompare(nJamaisEgal);
  EXPECT_FALSE(cl.bCherche(3));
  EXPECT_FALSE(cl.bSupprime(3));
  EXPECT_FALSE(cl.bChercheEntree(3));
}

TEST(HashTableBounce, WritesByPlace) {
  TableEntiers cl(10);
  EXPECT_EQ(cl.nGetCapacite(), 26u);
  cl.Ajoute(7, 70);
  uint32_t nPlace = 0;
  ASSERT_TRUE(cl.bChercheEntree(7, &nPlace));
  uint64_t nAncienne = 0;
  EXPECT_TRUE(cl.bLitValeurIndice(nPlace, 71, &nAncienne));
  EXPECT_EQ(nAncienne, 70u);
  uint64_t nValeur = 0;
  ASSERT_TRUE(cl.bCherche(7, &nValeur));
  EXPECT_EQ(nValeur, 71u);
  EXPECT_TRUE(cl.bLitCleIndice(nPlace, 7, &nAncienne));
  EXPECT_EQ(nAncienne, 7u);
  EXPECT_FALSE(cl.bLitValeurIndice(0, 1));
  EXPECT_FALSE(cl.bLitValeurIndice(cl.nGetCapacite() + 1, 1));
  EXPECT_FALSE(cl.bLitCleIndice(0, 1));
  EXPECT_TRUE(cl.bLitCleIndice(cl.nGetCapacite(), 1));
}

TEST(HashTableBounce, InitialiseAndReinitialise) {
  TableEntiers cl;
  cl.Initialise(0, false);
  EXPECT_EQ(cl.nGetCapacite(), 0u);
  cl.Reinitialise(100);  // empty: nothing
  EXPECT_EQ(cl.nGetCapacite(), 0u);
  cl.Ajoute(1, 1);
  EXPECT_EQ(cl.nGetCapacite(), 8u);
  for (uint64_t k = 2; k < 100; ++k) cl.Ajoute(k, k);
  cl.Reinitialise(0);
  EXPECT_EQ(cl.nGetNombre(), 0u);
  EXPECT_EQ(cl.nGetCapacite(), 8u);  // sized for 7
  EXPECT_FALSE(cl.bCherche(5));
  cl.Ajoute(5, 50);
  EXPECT_TRUE(cl.bCherche(5));
  cl.Initialise(30, false);  // never smaller than it is
  EXPECT_EQ(cl.nGetCapacite(), 48u);
}

TEST(HashTableBounce, AgreesWithAReferenceMap) {
  for (auto pfnHachage : {nHacheEntier, nHacheConstant}) {
    TableEntiers cl(0, pfnHachage);
    std::unordered_map<uint64_t, uint64_t> reference;
    std::mt19937_64 clAlea(11);
    const int nOperations = pfnHachage == nHacheConstant ? 3000 : 60000;
    for (int i = 0; i < nOperations; ++i) {
      const uint64_t nCle = clAlea() % 2000 + (clAlea() % 2 ? 0x100000000ull : 0);
      // Growth then decline, so that shrinks and compactions happen.
      const bool bAjout = (i < nOperations / 2) ? clAlea() % 3 != 0 : clAlea() % 3 == 0;
      if (bAjout) {
        if (reference.count(nCle) != 0) continue;
        cl.Ajoute(nCle, nCle * 3);
        reference[nCle] = nCle * 3;
      } else {
        uint64_t nValeur = 0;
        const bool bTrouve = cl.bSupprime(nCle, &nValeur);
        ASSERT_EQ(bTrouve, reference.erase(nCle) == 1);
        if (bTrouve) {
          ASSERT_EQ(nValeur, nCle * 3);
        }
      }
      ASSERT_EQ(cl.nGetNombre(), reference.size());
    }
    for (const auto& [nCle, nValeur] : reference) {
      uint64_t n = 0;
      ASSERT_TRUE(cl.bCherche(nCle, &n));
      ASSERT_EQ(n, nValeur);
    }
    uint32_t nPosition = 0;
    size_t nVus = 0;
    while (cl.bEnumere(nPosition, false)) ++nVus;
    EXPECT_EQ(nVus, reference.size());
  }
}

}  // namespace
