#include "engine/base/containers/containers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/base/containers/engine_alloc.h"

namespace {

TEST(EngineAlloc, ThrowingAllocation) {
  void* p = pAlloueOuException(0);
  EXPECT_NE(p, nullptr);
  p = pRealloueOuException(p, 64);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(pRealloueOuException(p, 0), nullptr);  // frees
  p = pRealloueOuException(nullptr, 8);
  EXPECT_NE(p, nullptr);
  std::free(p);
  EXPECT_THROW(nTailleTableauOuException(SIZE_MAX / 2, 3), std::bad_alloc);
  EXPECT_EQ(nTailleTableauOuException(12, 3), 36u);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator aborts instead of failing a huge request.
  EXPECT_THROW(pAlloueOuException(SIZE_MAX - 64), std::bad_alloc);
  void* pBloc = pAlloueOuException(16);
  EXPECT_THROW(pRealloueOuException(pBloc, SIZE_MAX - 64), std::bad_alloc);
  std::free(pBloc);  // still the caller's after a failed reallocation
#endif
}

TEST(TableauBrut, InitialiseAndRemove) {
  STTableauBrut st;
  st.Initialise(sizeof(int32_t), 0);
  EXPECT_EQ(st.pDonnees, nullptr);
  EXPECT_EQ(st.nCapacite, 0u);

  st.Initialise(sizeof(int32_t), 4);
  ASSERT_NE(st.pDonnees, nullptr);
  EXPECT_EQ(st.nNombre, 4u);
  EXPECT_EQ(st.nCapacite, 4u);
  auto* p = static_cast<int32_t*>(st.pDonnees);
  for (int i = 0; i < 4; ++i) p[i] = 10 + i;
  st.Supprime(sizeof(int32_t), 1);
  EXPECT_EQ(st.nNombre, 3u);
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 12);
  EXPECT_EQ(p[2], 13);
  st.Supprime(sizeof(int32_t), 2);
  st.Supprime(sizeof(int32_t), 0);
  EXPECT_EQ(st.nNombre, 1u);
  EXPECT_EQ(static_cast<int32_t*>(st.pDonnees)[0], 12);
  st.Supprime(sizeof(int32_t), 0);  // the last one: the record is zeroed
  EXPECT_EQ(st.pDonnees, nullptr);
  EXPECT_EQ(st.nNombre, 0u);
  EXPECT_EQ(st.nCapacite, 0u);
}

TEST(TableauBrut, Resize) {
  STTableauBrut st;
  st.Initialise(sizeof(int64_t), 0);
  st.Redimensionne(sizeof(int64_t), 3, true);
  ASSERT_EQ(st.nNombre, 3u);
  auto* p = static_cast<int64_t*>(st.pDonnees);
  EXPECT_EQ(p[0] | p[1] | p[2], 0);
  p[2] = 42;
  void* pAvant = st.pDonnees;
  st.Redimensionne(sizeof(int64_t), 3, true);  // same count: nothing
  EXPECT_EQ(st.pDonnees, pAvant);
  EXPECT_EQ(static_cast<int64_t*>(st.pDonnees)[2], 42);

  // One-element growths reallocate only now and then.
  int nReallocations = 0;
  for (uint32_t n = 4; n <= 1000; ++n) {
    const uint32_t nCapaciteAvant = st.nCapacite;
    st.Redimensionne(sizeof(int64_t), n, true);
    if (st.nCapacite != nCapaciteAvant) ++nReallocations;
    ASSERT_GE(st.nCapacite, n);
    ASSERT_EQ(static_cast<int64_t*>(st.pDonnees)[n - 1], 0);
  }
  EXPECT_LT(nReallocations, 20);
  EXPECT_EQ(static_cast<int64_t*>(st.pDonnees)[2], 42);

  st.Redimensionne(sizeof(int64_t), 5, false);
  EXPECT_EQ(st.nNombre, 5u);
  EXPECT_EQ(st.nCapacite, 5u);
  EXPECT_EQ(static_cast<int64_t*>(st.pDonnees)[2], 42);

  // A size that cannot be had throws and leaves the record as it was.
  pAvant = st.pDonnees;
  EXPECT_THROW(st.Redimensionne(SIZE_MAX / 4, 8, false), std::bad_alloc);
  EXPECT_EQ(st.pDonnees, pAvant);
  EXPECT_EQ(st.nNombre, 5u);

  st.Redimensionne(sizeof(int64_t), 0, false);
  EXPECT_EQ(st.pDonnees, nullptr);
  EXPECT_EQ(st.nCapacite, 0u);
}

TEST(FileNoeuds, EnqueueAnswersTheHead) {
  STFileNoeuds stFile(sizeof(int32_t));
  int32_t nValeur = 1;
  auto* pTete = static_cast<int32_t*>(stFile.pEnfile(&nValeur));
  EXPECT_EQ(*pTete, 1);  // on an empty queue: the new element
  nValeur = 2;
  EXPECT_EQ(stFile.pEnfile(&nValeur), pTete);  // then the old head
  EXPECT_EQ(stFile.nNombre, 2u);

  int32_t nSortie = 0;
  EXPECT_TRUE(stFile.bDefile(&nSortie));
  EXPECT_EQ(nSortie, 1);
  EXPECT_TRUE(stFile.bDefile(&nSortie));
  EXPECT_EQ(nSortie, 2);
  nSortie = -1;
  EXPECT_FALSE(stFile.bDefile(&nSortie));
  EXPECT_EQ(nSortie, -1);
  EXPECT_EQ(stFile.nNombre, 0u);

  nValeur = 3;
  EXPECT_EQ(*static_cast<int32_t*>(stFile.pEnfile(&nValeur)), 3);  // usable again once drained
}

TEST(FileNoeuds, OrderAddressesAndFewBlocks) {
  struct Element {
    uint64_t n;
    char aRemplissage[24];
  };
  STFileNoeuds stFile(sizeof(Element));
  Element e{};
  uint64_t nSuivantSortant = 0;
  uint64_t nSuivantEntrant = 0;
  // Interleaved: two in, one out, so the head moves through many blocks.
  for (int nTour = 0; nTour < 30000; ++nTour) {
    for (int k = 0; k < 2; ++k) {
      e.n = nSuivantEntrant++;
      const auto* pTete = static_cast<const Element*>(stFile.pEnfile(&e));
      ASSERT_EQ(pTete->n, nSuivantSortant);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(pTete) % 16, 0u);
    }
    Element s;
    ASSERT_TRUE(stFile.bDefile(&s));
    ASSERT_EQ(s.n, nSuivantSortant++);
  }
  EXPECT_EQ(stFile.nNombre, 30000u);
  int nBlocs = 0;
  for (auto* p = stFile.pTete; p != nullptr; p = p->pSuivant) ++nBlocs;
  EXPECT_LT(nBlocs, 30);  // 30000 elements of 32 bytes: blocks, not nodes

  Element s;
  while (stFile.bDefile(&s)) ASSERT_EQ(s.n, nSuivantSortant++);
  EXPECT_EQ(nSuivantSortant, nSuivantEntrant);
  stFile.LibereFile();
  EXPECT_EQ(stFile.pTete, nullptr);
  EXPECT_EQ(stFile.pQueue, nullptr);
}

TEST(FileNoeuds, ElementsLargerThanABlockBound) {
  struct Gros {
    char a[100000];
  };
  auto pGros = std::make_unique<Gros>();
  STFileNoeuds stFile(sizeof(Gros));
  for (int i = 0; i < 3; ++i) {
    pGros->a[0] = static_cast<char>(i);
    pGros->a[sizeof(Gros) - 1] = static_cast<char>(i + 10);
    stFile.pEnfile(pGros.get());
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(stFile.bDefile(pGros.get()));
    EXPECT_EQ(pGros->a[0], i);
    EXPECT_EQ(pGros->a[sizeof(Gros) - 1], i + 10);
  }
}

}  // namespace
