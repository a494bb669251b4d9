#include "engine/base/record_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/buffer/zv_buffer.h"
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

}  // namespace
