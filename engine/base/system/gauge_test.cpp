#include "engine/base/system/gauge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the refreshes and remembers the positions they saw.
class CGaugeTemoin : public CGaugeControl {
 public:
  void vRafraichit() override { vPositions.push_back(m_dPosition); }
  std::vector<double> vPositions;
};

class CProgressionTemoin : public IProgressionExterne {
 public:
  void vSetMinimum(uint32_t n) override { nMinimum = n; }
  void vSetMaximum(uint32_t n) override { nMaximum = n; }
  void vSetPosition(uint32_t n) override { vPositions.push_back(n); }
  void* pGetValeurUtilisateur() override { return &nMinimum; }
  uint32_t nMinimum = 999;
  uint32_t nMaximum = 999;
  std::vector<uint32_t> vPositions;
};

TEST(Gauge, DefaultsAndPositions) {
  CGaugeTemoin g;
  EXPECT_EQ(g.pGetValeurUtilisateur(), nullptr);
  EXPECT_EQ(g.dGetPas(), 1.0);
  EXPECT_EQ(g.nGetMinimum(), 0u);
  EXPECT_EQ(g.nGetMaximum(), 100u);
  EXPECT_EQ(g.dGetPosition(), 0.0);
  g.vSetPosition(10);
  g.vSetPosition(10);
  EXPECT_EQ(g.vPositions.size(), 1u);
  g.vSetPositionReelle(10.7);
  g.vSetPosition(10);
  EXPECT_EQ(g.vPositions.size(), 2u);
}

TEST(Gauge, AdvanceBySteps) {
  CGaugeTemoin g;
  g.vSetPas(5);
  for (int i = 0; i < 16; ++i) g.vAvanceDe(1);
  EXPECT_EQ(g.vPositions, (std::vector<double>{5, 10, 15}));
  g.vAvanceDe(150);
  EXPECT_EQ(g.dGetPosition(), 100.0);
  g.vAvanceDe(-1000);
  EXPECT_EQ(g.dGetPosition(), 0.0);

  CGaugeTemoin h;
  h.vSetPas(0);
  h.vAvance();
  h.vAvanceDe(50);
  EXPECT_TRUE(h.vPositions.empty());
  EXPECT_EQ(h.dGetPosition(), 50.0);
  h.vSetPas(2);
  h.vAvance();
  h.vAvance();
  EXPECT_EQ(h.vPositions, (std::vector<double>{52, 54}));  // no clamping for vAvance
}

TEST(GaugeSteps, SplitAndReport) {
  CGaugeControl parent;
  parent.vInitialise(nullptr, 0, 200, 1);
  int32_t nPourcent = -1;
  int32_t nPourMille = -1;
  CGaugeEtapes etapes;
  etapes.Initialise(&parent);
  etapes.SetCompteurs(&nPourcent, &nPourMille);
  etapes.Decoupe(3);
  ASSERT_EQ(etapes.nGetNombreEtapes(), 3);
  EXPECT_DOUBLE_EQ(etapes.dGetPart(0), 1.0 / 3);
  EXPECT_DOUBLE_EQ(etapes.dGetDebut(1), 1.0 / 3);
  EXPECT_DOUBLE_EQ(etapes.dGetDebut(2), 2.0 / 3);
  EXPECT_DOUBLE_EQ(etapes.dGetDebut(2) + etapes.dGetPart(2), 1.0);

  etapes.pEtapeSuivante();
  CGaugeFils* pFils = etapes.pEtapeSuivante();
  pFils->vSetPosition(50);
  EXPECT_DOUBLE_EQ(parent.dGetPosition(), 100.0);
  EXPECT_EQ(nPourcent, 50);
  EXPECT_EQ(nPourMille, 500);

  etapes.MetAJour(3, 1.0);
  EXPECT_DOUBLE_EQ(parent.dGetPosition(), 100.0);

  // The per-mille counter makes the child report at every thousandth.
  pFils->vAvanceDe(0.2);
  EXPECT_EQ(nPourMille, 500);
  pFils->vAvanceDe(0.2);
  EXPECT_EQ(nPourMille, 501);

  // A step past the split reports nothing.
  etapes.pEtapeSuivante();
  CGaugeFils* pHors = etapes.pEtapeSuivante();
  pHors->vSetPosition(100);
  EXPECT_EQ(nPourMille, 501);
}

TEST(GaugeSteps, EmptyRangeDoesNotDivideByZero) {
  CGaugeControl parent;
  CGaugeEtapes etapes;
  int32_t nPourcent = -1;
  etapes.Initialise(&parent);
  etapes.SetCompteurs(&nPourcent, nullptr);
  etapes.Decoupe(2);
  CGaugeFils* pFils = etapes.pEtapeSuivante();
  pFils->vInitialise(nullptr, 7, 7, 1);
  pFils->vAvanceDe(3);
  pFils->vRafraichit();
  EXPECT_EQ(nPourcent, 0);
  EXPECT_EQ(pFils->dGetPosition(), 7.0);
}

TEST(GaugeEx, ForwardsToParentUntilUserValueIsSet) {
  CProgressionTemoin externe;
  CGaugeControlEx g(&externe, 0, 100, 1.0);
  EXPECT_EQ(externe.nMinimum, 0u);
  EXPECT_EQ(externe.nMaximum, 100u);
  EXPECT_EQ(g.pGetValeurUtilisateur(), &externe.nMinimum);
  g.vSetPosition(42);
  g.vSetPositionReelle(43.9);
  EXPECT_EQ(externe.vPositions, (std::vector<uint32_t>{42, 43}));
  int nValeur = 0;
  g.vSetValeurUtilisateur(&nValeur);
  g.vSetPosition(60);
  g.vSetMaximum(10);
  EXPECT_EQ(externe.vPositions.size(), 2u);
  EXPECT_EQ(externe.nMaximum, 100u);
  EXPECT_EQ(g.pGetValeurUtilisateur(), &nValeur);

  CProgressionTemoin autre;
  g.Rattache(&autre, 5, 50, 1.0);
  EXPECT_EQ(autre.nMinimum, 5u);
  EXPECT_EQ(autre.nMaximum, 50u);
  EXPECT_EQ(autre.vPositions, (std::vector<uint32_t>{5}));

  CGaugeControlEx seule(nullptr, 0, 10, 1.0);
  seule.vSetPosition(3);
  EXPECT_EQ(seule.dGetPosition(), 3.0);
}

}  // namespace
