#include "math/matrix/matrice_creuse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "math/base/erreurs_math.h"

namespace {

std::unique_ptr<CMatriceCreuse> pMatrice(const std::vector<std::vector<double>>& lignes) {
  auto p = std::make_unique<CMatriceCreuse>(L"M");
  for (uint32_t i = 0; i < lignes.size(); ++i) {
    for (uint32_t j = 0; j < lignes[i].size(); ++j) p->SetElement(i, j, lignes[i][j]);
  }
  return p;
}

TEST(MatriceCreuse, EcrituresLecturesEtCroissance) {
  CMatriceCreuse m(L"A");
  m.SetElement(5, 7, 0);
  EXPECT_EQ(m.nGetLignes(), 6u);
  EXPECT_EQ(m.nGetColonnes(), 8u);
  EXPECT_EQ(m.nGetUtilisees(), 1u);
  m.SetElement(2, 3, 3);
  m.SetElement(2, 3, 0);
  const uint32_t nUtilisees = m.nGetUtilisees();
  m.SetElement(4, 4, 9);  // reuses the freed cell
  EXPECT_EQ(m.nGetUtilisees(), nUtilisees);
  EXPECT_EQ(m.dGetElement(4, 4), 9);
  EXPECT_EQ(m.dGetElement(2, 3), 0);
  EXPECT_EQ(m.nGetErreur(), 0);
  EXPECT_EQ(m.dGetElement(6, 0), 0);
  EXPECT_EQ(m.nGetErreur(), kErrPosition);
  // Many cells in one row, read back from both directions of the list.
  for (uint32_t j = 0; j < 250; ++j) m.SetElement(1, j, j + 1.0);
  for (uint32_t j = 0; j < 250; ++j) ASSERT_EQ(m.dGetElement(1, j), j + 1.0);
  for (uint32_t j = 0; j < 250; j += 2) m.SetElement(1, j, 0);
  for (uint32_t j = 0; j < 250; ++j) ASSERT_EQ(m.dGetElement(1, j), j % 2 ? j + 1.0 : 0);
}

TEST(MatriceCreuse, TaillesDemesurees) {
  CMatriceCreuse m(L"A");
  m.SetElement(1000000000, 0, 1);  // a billion rows are not asked for
  EXPECT_EQ(m.nGetErreur(), kErrMemoire);
  EXPECT_EQ(m.nGetLignes(), 0u);
  m.SetElement(69999, 69999, 1);  // 70000² elements do not fit a dense copy in 32 bits
  EXPECT_EQ(m.nGetErreur(), 0);
  EXPECT_EQ(m.dGetElement(69999, 69999), 1);
}

TEST(MatriceCreuse, DeterminantsEtInverses) {
  EXPECT_EQ(dDeterminant(*pMatrice({{0, 1}, {1, 0}})), -1);
  auto s = pMatrice({{1, 2}, {2, 4}});
  EXPECT_EQ(dDeterminant(*s), 0);
  EXPECT_EQ(s->nGetErreur(), 0);
  EXPECT_EQ(pclInverseMatrice(*s), nullptr);
  EXPECT_EQ(s->nGetErreur(), kErrNonInversible);
  auto z = pMatrice({{0, 0}, {1, 1}});
  EXPECT_EQ(dDeterminant(*z), 0);
  EXPECT_EQ(z->nGetErreur(), 0);
  auto r = pMatrice({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(pclInverseMatrice(*r), nullptr);
  EXPECT_EQ(r->nGetErreur(), kErrDimensions);
  EXPECT_EQ(dDeterminant(*r), 0);
  EXPECT_EQ(r->nGetErreur(), kErrDimensions);
  auto a = pMatrice({{4, 7}, {2, 6}});
  std::unique_ptr<CMatriceCreuse> inv(pclInverseMatrice(*a));
  ASSERT_NE(inv, nullptr);
  EXPECT_DOUBLE_EQ(inv->dGetElement(0, 0), 0.6);
  EXPECT_DOUBLE_EQ(inv->dGetElement(0, 1), -0.7);
  EXPECT_DOUBLE_EQ(inv->dGetElement(1, 0), -0.2);
  EXPECT_DOUBLE_EQ(inv->dGetElement(1, 1), 0.4);
}

TEST(MatriceCreuse, ProduitSommeTransposeeCopie) {
  auto a = pMatrice({{1, 2, 3}, {4, 5, 6}});
  auto b = pMatrice({{7, 8}, {9, 10}, {11, 12}});
  std::unique_ptr<CMatriceCreuse> p(pclProduitMatrices(*a, *b));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nGetLignes(), 2u);
  EXPECT_EQ(p->nGetColonnes(), 2u);
  EXPECT_EQ(p->dGetElement(0, 0), 58);
  EXPECT_EQ(p->dGetElement(1, 1), 154);
  std::unique_ptr<CMatriceCreuse> t(pclTransposeMatrice(*a));
  EXPECT_EQ(t->nGetLignes(), 3u);
  EXPECT_EQ(t->dGetElement(2, 1), 6);
  EXPECT_EQ(pclSommeMatrices(*a, *b), nullptr);
  EXPECT_EQ(a->nGetErreur(), kErrDimensions);
  std::unique_ptr<CMatriceCreuse> s(pclSommeMatrices(*a, *a));
  EXPECT_EQ(s->dGetElement(1, 2), 12);
  a->SetElement(0, 1, 0);
  a->SetElement(1, 5, 0);  // the copy keeps the counts of a matrix of zeros
  std::unique_ptr<CMatriceCreuse> c(pclCopieMatrice(*a));
  EXPECT_EQ(c->nGetColonnes(), 6u);
  EXPECT_EQ(c->dGetElement(0, 1), 0);
  EXPECT_EQ(c->dGetElement(1, 2), 6);
}

// The inverse of a random well-conditioned matrix times the matrix is the
// identity.
TEST(MatriceCreuse, InverseAleatoire) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> d(-1, 1);
  const uint32_t n = 60;
  CMatriceCreuse m(L"R");
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < n; ++j) m.SetElement(i, j, d(gen) + (i == j ? n : 0));
  }
  std::unique_ptr<CMatriceCreuse> inv(pclInverseMatrice(m));
  ASSERT_NE(inv, nullptr);
  std::unique_ptr<CMatriceCreuse> p(pclProduitMatrices(m, *inv));
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < n; ++j) ASSERT_NEAR(p->dGetElement(i, j), i == j ? 1 : 0, 1e-12);
  }
}

}  // namespace
