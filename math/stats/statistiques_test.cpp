#include "math/stats/statistiques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/matrix/registre_matrices.h"

namespace {

class Statistiques : public ::testing::Test {
 protected:
  // Column 1 of matrix "C" holds the values, column 2 the second series.
  void Colonne(const std::vector<double>& a, const std::vector<double>& b = {}) {
    stERREURMATH e;
    r.bCree(L"C", e);
    for (size_t i = 0; i < a.size(); ++i) r.bEcritElement(L"C", a[i], static_cast<int32_t>(i + 1), 1, e);
    for (size_t i = 0; i < b.size(); ++i) r.bEcritElement(L"C", b[i], static_cast<int32_t>(i + 1), 2, e);
  }
  CRegistreMatrices r;
  CStatistiques s{r};
  int32_t nCode = -1;
};

TEST_F(Statistiques, MoyennesVariancesEcarts) {
  Colonne({2, 4, 4, 4, 5, 5, 7, 9});
  EXPECT_EQ(s.rVariance(L"C", 1, 1, false, nCode), 4);
  EXPECT_DOUBLE_EQ(s.rVariance(L"C", 1, 1, true, nCode), 32.0 / 7);
  EXPECT_EQ(s.rEcartType(L"C", 1, 1, false, nCode), 2);
  EXPECT_DOUBLE_EQ(s.rEcartType(L"C", 1, 1, true, nCode), std::sqrt(32.0 / 7));
  EXPECT_EQ(s.rMoyenne(L"C", 0, 1, 1, nCode), 5);
  EXPECT_EQ(s.rSomme(L"C", 1, 1, nCode), 40);
  EXPECT_EQ(s.rMinimum(L"C", 1, 1, nCode), 2);
  EXPECT_EQ(s.rMaximum(L"C", 1, 1, nCode), 9);
  EXPECT_EQ(nCode, 0);
  Colonne({1, 2, 3, 4});
  EXPECT_EQ(s.rEcartMoyen(L"C", 1, 1, nCode), 1);
}

TEST_F(Statistiques, GrandesValeursPeuDispersees) {
  Colonne({1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16});
  EXPECT_EQ(s.rVariance(L"C", 1, 1, true, nCode), 30);
  EXPECT_EQ(nCode, 0);
}

TEST_F(Statistiques, Codes) {
  EXPECT_EQ(s.rSomme(L"X", 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatInconnueOuDepassement);
  Colonne({3, 0, 2});
  EXPECT_EQ(s.rMoyenne(L"C", kMoyenneGeometrique, 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatNonPositif);
  EXPECT_EQ(s.rMoyenne(L"C", kMoyenneHarmonique, 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatZero);
  EXPECT_EQ(s.rMoyenne(L"C", kMoyenneGeometriqueProduit, 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatNonPositif);
  EXPECT_EQ(s.rSomme(L"C", 9, 1, nCode), 0);  // a column outside reads zeros
  EXPECT_EQ(nCode, 0);
  Colonne({5});
  EXPECT_EQ(s.rVariance(L"C", 1, 1, true, nCode), 0);
  EXPECT_EQ(nCode, kStatUnSeul);
  stERREURMATH e;
  r.bCree(L"V", e);
  EXPECT_EQ(s.rSomme(L"V", 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatSerieVide);
  Colonne({1, 2, 3}, {4, 4, 4});
  EXPECT_EQ(s.rCorrelation(L"C", 1, 2, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatZero);
  Colonne({1e300, 1e300, 1e300});
  EXPECT_EQ(s.rMoyenne(L"C", kMoyenneGeometriqueProduit, 1, 1, nCode), 0);
  EXPECT_EQ(nCode, kStatInconnueOuDepassement);
}

TEST_F(Statistiques, LignesEtCovariance) {
  stERREURMATH e;
  r.bCree(L"M", e);
  r.bRemplit(L"M", 1, 3, 4, e);
  r.bEcritElement(L"M", 5, 2, 4, e);
  EXPECT_EQ(s.rSomme(L"M", 2, 0, nCode), 8);  // the 4 elements of row 2
  EXPECT_EQ(s.rSomme(L"M", 4, 1, nCode), 7);  // the 3 elements of column 4
  Colonne({1, 2, 3, 4}, {2, 4, 6, 9});
  EXPECT_DOUBLE_EQ(s.rCovariance(L"C", 1, 2, 1, nCode), 2.875);
  EXPECT_NEAR(s.rCorrelation(L"C", 1, 2, 1, nCode), 0.9943767126843689, 1e-14);
}

}  // namespace
