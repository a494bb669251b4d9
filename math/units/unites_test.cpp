#include "math/units/unites.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/value/value_test_vm.h"
#include "math/base/erreurs_math.h"
#include "math/base/pi_partage.h"

namespace {

class Unites : public ValeursVM {
 protected:
  void SetUp() override {
    ValeursVM::SetUp();
    CreePiPartage();
  }
  // The converted real, with the error of the conversion.
  static double rConvertit(double r, const wchar_t* a, const wchar_t* b, uint32_t& nErreur) {
    CAny v = clDe<double>(12, r), res;
    const wchar_t* psz = nullptr;
    int32_t nCode = 0;
    nErreur = nConvertitUnite(res, v, a, b, psz, nCode);
    double x = 0;
    res.nGetReelDirect(x);
    return x;
  }
};

TEST(TableUnites, NomsEtConversionsCoherents) {
  int32_t nParGrandeur[kNbGrandeurs] = {};
  for (const auto& u : gastUnites) {
    ASSERT_LT(u.nGrandeur, kNbGrandeurs);
    ASSERT_LT(u.nIndice, ganNbUnitesGrandeur[u.nGrandeur]) << u.pszNom;
    ++nParGrandeur[u.nGrandeur];
  }
  EXPECT_EQ(nParGrandeur[5], 65);  // the lengths
  for (const auto& c : gastConversions) {
    ASSERT_LT(c.nDe, ganNbUnitesGrandeur[c.nGrandeur]);
    ASSERT_LT(c.nVers, ganNbUnitesGrandeur[c.nGrandeur]);
  }
}

TEST_F(Unites, TousLesNomsSontTrouves) {
  for (const auto& u : gastUnites) EXPECT_EQ(pstChercheUnite(u.pszNom), &u) << u.pszNom;
  EXPECT_NE(pstChercheUnite(L"KM/H"), nullptr);
  EXPECT_EQ(pstChercheUnite(L"furlong"), nullptr);
}

TEST_F(Unites, CasDeConversion) {
  struct stCas {
    double r;
    const wchar_t *a, *b;
    double rAttendu;
  };
  const stCas cas[] = {
      {100, L"°C", L"°F", 212},
      {100, L"°C", L"°R", (100 + 273.15) * 1.8},  // through kelvin
      {10, L"degree centigrade", L"kelvin", 283.15},
      {10, L"degree Celsius", L"degree centigrade", 10},
      {1000, L"gram", L"ounce", 1000 * 0.001 * 16 / 0.45359237},
      {1, L"inch", L"computer pica", 6},
      {6, L"computer pica", L"inch", 1},
      {1, L"inch", L"m", 0.0254},
      {1, L"lb", L"kg", 0.45359237},
      {1, L"chain", L"m", 20.1168},
      {180, L"degre", L"rad", 180 * 3.141592653589793 / 180},
  };
  for (const auto& c : cas) {
    uint32_t e = 99;
    EXPECT_DOUBLE_EQ(rConvertit(c.r, c.a, c.b, e), c.rAttendu) << static_cast<const void*>(c.a);
    EXPECT_EQ(e, 0u);
  }
}

TEST_F(Unites, ErreursEtValeursGardees) {
  CAny v = clDe<int32_t>(8, 0), res;
  const wchar_t* psz = nullptr;
  int32_t nCode = 0;
  // mpg 0 gives the integer 0, no division.
  EXPECT_EQ(nConvertitUnite(res, v, L"mile per gallon", L"L/100 km", psz, nCode), 0u);
  EXPECT_EQ(res.nGetCode(), 8);
  EXPECT_EQ(nConvertitUnite(res, v, L"metre", L"kilogram", psz, nCode), kErrGrandeursDifferentes);
  EXPECT_EQ(nConvertitUnite(res, v, L"furlong", L"metre", psz, nCode), kErrUniteInconnue);
  EXPECT_STREQ(psz, L"furlong");
  CAny k = clDe<int32_t>(8, 5), r2;
  EXPECT_EQ(nConvertitUnite(r2, k, L"kilometre", L"km", psz, nCode), 0u);
  EXPECT_EQ(r2.nGetCode(), 8);
  EXPECT_EQ(r2.Noyau().tLit<int32_t>(), 5);
}

TEST_F(Unites, ToutesLesPairesOntUnChemin) {
  // Every pair within a quantity converts without a path error.
  for (const auto& a : gastUnites) {
    for (const auto& b : gastUnites) {
      if (a.nGrandeur != b.nGrandeur) continue;
      uint32_t e = 0;
      rConvertit(1, a.pszNom, b.pszNom, e);
      EXPECT_NE(e, kErrSansChemin) << a.nGrandeur << ":" << int(a.nIndice) << "->" << int(b.nIndice);
    }
  }
}

}  // namespace
