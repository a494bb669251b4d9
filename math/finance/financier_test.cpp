#include "math/finance/financier.h"

#include <gtest/gtest.h>

#include "math/matrix/registre_matrices.h"

namespace {

class Financier : public ::testing::Test {
 protected:
  CRegistreMatrices r;
  CFinancier f{r};
  int32_t nCode = -1;
  stERREURMATH e;
};

TEST_F(Financier, AnnuitesEtAmortissements) {
  EXPECT_NEAR(f.rPaiement(1000, 12, 1, nCode), -88.84878867834166, 1e-10);
  EXPECT_EQ(nCode, 0);
  EXPECT_EQ(f.rPaiement(1000, 0, 0, nCode), 0);
  EXPECT_EQ(nCode, kFinPaiementSansPeriode);
  EXPECT_NEAR(f.rValeurFuture(0, -100, 10, 5, 0, nCode), 1257.789253554883, 1e-9);
  EXPECT_NEAR(f.rValeurFuture(0, -100, 10, 5, 1, nCode), 1320.678716232627, 1e-9);
  EXPECT_EQ(f.rValeurActuelle(10, 5, 3, 0, 1, nCode), -35);
  EXPECT_EQ(f.rAmortissementDegressif(10000, 1000, 5, 1, 12, nCode), 3690);
  EXPECT_EQ(f.rAmortissementDegressif(10000, 1000, 5, 1, 13, nCode), 0);
  EXPECT_EQ(nCode, kFinMois);
  EXPECT_EQ(f.rTauxInteret(12, 0, 1, nCode), 0);
  EXPECT_EQ(nCode, kFinMontantNul);
  EXPECT_EQ(f.rNombrePeriodes(0, 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kFinMontantNul);
  EXPECT_EQ(f.rPartInterets(1000, 1, 1, 12, nCode), -10);
  EXPECT_EQ(f.rValeurActuelleNette(5, L"X", 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kFinMatriceInconnue);
}

// A rate just below the one at which the payment only covers the interest
// is found; the interest part of a late payment keeps its precision.
TEST_F(Financier, TauxProcheDeLaLimiteEtInteretsTardifs) {
  EXPECT_NEAR(f.rTauxInteret(114, -6450.77329791374, 47943.29, nCode), 13.455, 1e-5);
  EXPECT_EQ(nCode, 0);
  EXPECT_NEAR(f.rPartInterets(23029.08, 16.002, 257, 349, nCode), -3685.10965629793, 1e-9);
  EXPECT_EQ(f.rTauxInteret(12, 100, 1000, nCode), 0);  // h below 0 from the first rate on
  EXPECT_EQ(nCode, kFinLogarithme);
}

// The closed forms past a million periods continue the recurrences.
TEST_F(Financier, FormesCloses) {
  const double a = f.rPartInterets(1000, 0.0001, 999999, 2e6, nCode);
  const double b = f.rPartInterets(1000, 0.0001, 1000002, 2e6, nCode);
  const double c = f.rPartInterets(1000, 0.0001, 1000001, 2e6, nCode);
  EXPECT_LT(a, c);
  EXPECT_NEAR(c, (a + b) / 2, 1e-9);
  EXPECT_FALSE(f.bTableauAmortissement(L"T", 2, 1000, 1, 1e12, nCode));
  EXPECT_EQ(nCode, kFinPeriodesNulles);
}

TEST_F(Financier, TableauxAmortissement) {
  ASSERT_TRUE(f.bTableauAmortissement(L"T", 2, 1000, 1, 12, nCode));
  EXPECT_EQ(r.nLignes(L"T", e), 12);
  EXPECT_NEAR(r.rLitElement(L"T", 1, 2, e), 921.1512113216583, 1e-9);
  EXPECT_NEAR(r.rLitElement(L"T", 1, 3, e), 10, 1e-12);
  EXPECT_NEAR(r.rLitElement(L"T", 12, 2, e), 0, 1e-9);
  ASSERT_TRUE(f.bTableauAmortissement(L"T", 0, 1000, 5, 3, nCode));
  EXPECT_EQ(r.rLitElement(L"T", 2, 4, e), 0);
  EXPECT_EQ(r.rLitElement(L"T", 3, 4, e), 1000);
  EXPECT_EQ(r.rLitElement(L"T", 3, 5, e), 1050);
  ASSERT_TRUE(f.bTableauAmortissement(L"T", 1, 1000, 5, 4, nCode));
  EXPECT_EQ(r.rLitElement(L"T", 2, 2, e), 750);
  ASSERT_TRUE(f.bTableauAmortissement(L"T", 2, 1000, 0, 12, nCode));
  EXPECT_FALSE(r.bExiste(L"T"));
  EXPECT_FALSE(f.bTableauAmortissement(L"T", 3, 1000, 1, 12, nCode));
  EXPECT_EQ(nCode, kFinTypeTableau);
}

}  // namespace
