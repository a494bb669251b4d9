#include "engine/base/keys/record_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/buffer/zv_buffer.h"
#include "base/hash/liste_noeuds.h"
#include "base/value/currency.h"

namespace {

TEST(RecordHelpers, SettingRecordRanges) {
  stReglageRubrique st;
  const struct {
    bool (*pfn)(stReglageRubrique&, uint32_t, CXError*);
    uint32_t n;
    bool bAccepte;
  } aCas[] = {
      {bSetReglagePremier, 2, true},     {bSetReglagePremier, 3, false},    {bSetReglageSecond, 4, true},
      {bSetReglageSecond, 0, false},     {bSetReglageTroisieme, 7, true},   {bSetReglageQuatrieme, 1000, true},
      {bSetReglageQuatrieme, 1024, true}, {bSetReglageQuatrieme, 1001, false}, {bSetReglageQuatrieme, 2056, false},
      {bSetReglageQuatrieme, 152, false}, {bSetReglageQuatrieme, 160, true},
  };
  for (const auto& c : aCas) EXPECT_EQ(c.pfn(st, c.n, nullptr), c.bAccepte) << c.n;
  EXPECT_EQ(st.nQuatrieme, 160u);
}

TEST(RecordHelpers, SettingRecordVersionedSection) {
  stReglageRubrique st{2, 3, 4, 1024};
  CZVBuffer b;
  b.EcritEnteteVersion(1, 1);
  {
    CFinBlocAuto bloc(b);
    EcritReglageRubrique(st, b);
  }
  b.PositionneDebut(0);
  stReglageRubrique stLu;
  ASSERT_TRUE(bLitReglageRubriqueVersionne(stLu, b));
  EXPECT_EQ(std::memcmp(&stLu, &st, sizeof st), 0);
  EXPECT_EQ(b.nGetReste(), 0u);

  // A section of version 2 for readers of version 2 only: zeros and false.
  CZVBuffer b2;
  b2.EcritEnteteVersion(2, 2);
  EcritReglageRubrique(st, b2);
  b2.PositionneDebut(0);
  EXPECT_FALSE(bLitReglageRubriqueVersionne(stLu, b2));
  EXPECT_EQ(stLu.nQuatrieme, 0u);
  // A block longer than the buffer.
  CZVBuffer b3;
  b3.EcritEnteteVersion(1, 1);
  b3.bEcritValeur<uint32_t>(0x1000);
  EcritReglageRubrique(st, b3);
  b3.PositionneDebut(0);
  EXPECT_FALSE(bLitReglageRubriqueVersionne(stLu, b3));
}

TEST(RecordHelpers, VersionedPair) {
  CZVBuffer b;
  const uint32_t an[2] = {7, 9};
  EcritPaireVersionnee(an, b);
  const uint8_t abAttendu[] = {16, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0};
  ASSERT_EQ(b.nGetTaille(), sizeof abAttendu);
  EXPECT_EQ(std::memcmp(b.pGetDonnees(), abAttendu, sizeof abAttendu), 0);
}

TEST(RecordHelpers, CurrencyKeysSortAsTheValues) {
  stMONNAIE aValeurs[5];
  MonetaireMinimum(aValeurs[0]);
  SetValeurMonnaie(aValeurs[1], -1);
  SetValeurMonnaie(aValeurs[2], 0);
  SetValeurMonnaie(aValeurs[3], 1);
  MonetaireMaximum(aValeurs[4]);
  for (int i = 0; i + 1 < 5; ++i) {
    uint8_t a[10], b[10];
    CleTriMonetaire(a, aValeurs[i]);
    CleTriMonetaire(b, aValeurs[i + 1]);
    EXPECT_LT(std::memcmp(a, b, 10), 0) << i;
  }
}

int32_t nElement(void* p) {
  int32_t n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

TEST(RecordHelpers, ListPositioningReachesEveryElementFromEveryCursor) {
  CListeNoeuds l(sizeof(int32_t));
  EXPECT_EQ(pPositionneElementListe(l, 0), nullptr);
  for (int32_t i = 0; i < 10; ++i) ASSERT_NE(l.pAjouteQueue(&i), nullptr);
  for (uint32_t nCurseur = 0; nCurseur < 10; ++nCurseur) {
    for (uint32_t n = 0; n < 10; ++n) {
      pPositionneElementListe(l, nCurseur);
      EXPECT_EQ(nElement(pPositionneElementListe(l, n)), static_cast<int32_t>(n)) << nCurseur << " " << n;
      EXPECT_EQ(l.nPositionCurseur, static_cast<int32_t>(n));
    }
  }
}

TEST(RecordHelpers, ListPositioningWalksFromTheNearestEnd) {
  CListeNoeuds l(sizeof(int32_t)), lAutre(sizeof(int32_t));
  for (int32_t i = 0; i < 10; ++i) {
    ASSERT_NE(l.pAjouteQueue(&i), nullptr);
    const int32_t nAutre = 100 + i;
    ASSERT_NE(lAutre.pAjouteQueue(&nAutre), nullptr);
  }
  CListeNoeuds::stNoeud* const pTete = l.pTete;
  CListeNoeuds::stNoeud* const pQueue = l.pQueue;
  // An end replaced by the other list's shows in the answer when the walk
  // starts from it.
  const struct {
    uint32_t nCurseur, n;
    bool bTeteFausse, bQueueFausse;
    int32_t nAttendu;
  } aCas[] = {{6, 7, true, true, 7},     // one step from the cursor
              {8, 1, false, true, 1},    // from the head
              {0, 9, true, false, 9},    // from the tail
              {0, 9, false, true, 109}}; // the tail is the origin indeed
  for (const auto& c : aCas) {
    l.pTete = pTete;
    l.pQueue = pQueue;
    pPositionneElementListe(l, c.nCurseur);
    if (c.bTeteFausse) l.pTete = lAutre.pTete;
    if (c.bQueueFausse) l.pQueue = lAutre.pQueue;
    EXPECT_EQ(nElement(pPositionneElementListe(l, c.n)), c.nAttendu) << c.nCurseur << " " << c.n;
  }
  l.pTete = pTete;
  l.pQueue = pQueue;
}

}  // namespace
