#include "base/value/currency_operations.h"

#include <gtest/gtest.h>

namespace {

stMONNAIE stDe(__int128 n) {
  stMONNAIE st;
  SetValeurMonnaie(st, n);
  return st;
}

struct stCas {
  int64_t nAvant;  // millionths
  int32_t n;
  int64_t nArrondi, nHaut, nBas;
};

TEST(OperationsMonnaie, ArrondisAuxDecimalesDemandees) {
  const stCas cas[] = {
      {2500000, 0, 3000000, 3000000, 2000000},
      {-2500000, 0, -3000000, -2000000, -3000000},
      {1234567, 2, 1230000, 1240000, 1230000},
      {1235000, 2, 1240000, 1240000, 1230000},
      {-1235000, 2, -1240000, -1230000, -1240000},
      {1234567, 5, 1234570, 1234570, 1234560},
      {2000000, 0, 2000000, 2000000, 2000000},
      {1234567, 6, 1234567, 1234567, 1234567},  // beyond 5: unchanged
      {1234567, -1, 1234567, 1234567, 1234567},
  };
  for (const auto& c : cas) {
    stMONNAIE a = stDe(c.nAvant), h = stDe(c.nAvant), b = stDe(c.nAvant);
    CYArrondi(a, c.n);
    CYArrondiSens(h, c.n, kArrondiHaut);
    CYArrondiSens(b, c.n, kArrondiBas);
    EXPECT_EQ(static_cast<int64_t>(nValeurMonnaie(a)), c.nArrondi) << c.nAvant << " " << c.n;
    EXPECT_EQ(static_cast<int64_t>(nValeurMonnaie(h)), c.nHaut) << c.nAvant << " " << c.n;
    EXPECT_EQ(static_cast<int64_t>(nValeurMonnaie(b)), c.nBas) << c.nAvant << " " << c.n;
  }
}

TEST(OperationsMonnaie, PartiesEtValeurAbsolue) {
  stMONNAIE e = stDe(-2250000), d = stDe(-2250000), a = stDe(-2250000);
  CYPartieEntiere(e);
  CYPartieDecimale(d);
  CYValeurAbsolue(a);
  EXPECT_EQ(static_cast<int64_t>(nValeurMonnaie(e)), -3000000);
  EXPECT_EQ(static_cast<int64_t>(nValeurMonnaie(d)), 250000);
  EXPECT_EQ(static_cast<int64_t>(nValeurMonnaie(a)), 2250000);
}

TEST(OperationsMonnaie, LesExtremesNeDebordentPas) {
  stMONNAIE m = stDe(kMonnaieMin);
  CYValeurAbsolue(m);
  EXPECT_TRUE(nValeurMonnaie(m) == kMonnaieMin);
  stMONNAIE x = stDe(kMonnaieMax);
  CYArrondiSens(x, 0, kArrondiHaut);  // the next whole unit lies outside
  EXPECT_TRUE(nValeurMonnaie(x) == kMonnaieMax);
}

}  // namespace
