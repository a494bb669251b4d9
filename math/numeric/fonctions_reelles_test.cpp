#include "math/numeric/fonctions_reelles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "math/base/erreurs_math.h"

namespace {

struct stCas {
  const char* pszNom;
  std::function<double(uint32_t&)> f;
  double rAttendu;
  uint32_t nErreur;
};

TEST(FonctionsReelles, ValeursEtErreurs) {
  const double kNaN = std::nan("");
  const stCas cas[] = {
      {"exp 1", [](uint32_t& e) { return rExponentielle(1, e); }, std::exp(1.0), 0},
      {"exp overflow", [](uint32_t& e) { return rExponentielle(1000, e); }, -1, kErrFlottant},
      {"pow -8^2", [](uint32_t& e) { return rPuissance(-8, 2, e); }, 64, 0},
      {"pow -2^-1 is real", [](uint32_t& e) { return rPuissance(-2, -1, e); }, -0.5, 0},
      {"pow -8^(1/3)", [](uint32_t& e) { return rPuissance(-8, 1.0 / 3, e); }, -1, kErrNegatif},
      {"pow -8^1.5", [](uint32_t& e) { return rPuissance(-8, 1.5, e); }, -1, kErrFlottant},
      {"pow underflow", [](uint32_t& e) { return rPuissance(10, -400, e); }, -1, kErrFlottant},
      {"root -27,3", [](uint32_t& e) { return rRacine(-27, 3, e); }, -3, 0},
      {"root -16,2", [](uint32_t& e) { return rRacine(-16, 2, e); }, -1, kErrNegatif},
      {"root -16,70000 even", [](uint32_t& e) { return rRacine(-16, 70000, e); }, -1, kErrNegatif},
      {"root -16,2.5", [](uint32_t& e) { return rRacine(-16, 2.5, e); }, -1, kErrNegatif},
      {"root x,0", [](uint32_t& e) { return rRacine(5, 0, e); }, -1, kErrRacineZero},
      {"root 16", [](uint32_t& e) { return rRacine(16, 2, e); }, 4, 0},
      {"ln 0", [](uint32_t& e) { return rLogarithme(0, e); }, -HUGE_VAL, kErrLogarithme},
      {"log10 1000", [](uint32_t& e) { return rLogarithme10(1000, e); }, 3, 0},
      {"ln -1", [](uint32_t& e) { return rLogarithme(-1, e); }, kNaN, kErrLogarithme},
      {"tan 90", [](uint32_t& e) { return rTangente(90, e); }, -1, kErrTangente},
      {"tan -90", [](uint32_t& e) { return rTangente(-90, e); }, -1, kErrTangente},
      {"tan 270", [](uint32_t& e) { return rTangente(270, e); }, -1, kErrTangente},
      {"tan 1e300", [](uint32_t& e) { return rTangente(9e300, e); }, std::tan(9e300 * kPi / 180), 0},
      {"tan 180", [](uint32_t& e) { return rTangente(180, e); }, std::tan(kPi), 0},
      {"cot 0", [](uint32_t& e) { return rCotangente(0, e); }, -1, kErrCotangente},
      {"cot 360", [](uint32_t& e) { return rCotangente(360, e); }, -1, kErrCotangente},
      {"cot 90", [](uint32_t& e) { return rCotangente(90, e); }, 0, 0},
      {"cos 90", [](uint32_t& e) { e = 0; return rCosinus(90); }, 0, 0},
      {"sin 180", [](uint32_t& e) { e = 0; return rSinus(180); }, 0, 0},
      {"sin -90 by library", [](uint32_t& e) { e = 0; return rSinus(-90); }, std::sin(-90 * kPi / 180), 0},
      {"asin 2", [](uint32_t& e) { e = 0; return rArcSinus(2); }, kNaN, 0},
      {"atan2 1,1", [](uint32_t& e) { e = 0; return rArcTangente2(1, 1); }, 45, 0},
  };
  for (const auto& c : cas) {
    uint32_t nErreur = 99;
    const double r = c.f(nErreur);
    EXPECT_EQ(nErreur, c.nErreur) << c.pszNom;
    if (std::isnan(c.rAttendu)) {
      EXPECT_TRUE(std::isnan(r)) << c.pszNom;
    } else {
      EXPECT_EQ(r, c.rAttendu) << c.pszNom;
    }
  }
}

TEST(FonctionsReelles, ArrondisExacts) {
  EXPECT_EQ(rArrondiReel(2.5, 0), 3);
  EXPECT_EQ(rArrondiReel(-2.5, 0), -3);
  EXPECT_EQ(rArrondiReel(0.49999999999999994, 0), 0);  // y + 0.5 would round up
  EXPECT_EQ(rArrondiReel(4503599627370497.0, 0), 4503599627370497.0);
  EXPECT_EQ(rArrondiReel(1.23456, 12), rArrondiReel(1.23456, 10));
  EXPECT_EQ(rArrondiReel(1.23456, 2), 1.23);
  // The shortest decimal form is rounded: 1.1 stays 1.1 upwards, 2.3 down.
  EXPECT_EQ(rArrondiSensReel(1.1, 2, true), 1.1);
  EXPECT_EQ(rArrondiSensReel(2.3, 2, false), 2.3);
  EXPECT_EQ(rArrondiSensReel(2.0, 0, true), 2);
  EXPECT_EQ(rArrondiSensReel(1.234, 2, true), 1.24);
  EXPECT_EQ(rArrondiSensReel(-1.234, 2, true), -1.23);
  EXPECT_EQ(rArrondiSensReel(-1.234, 2, false), -1.24);
  EXPECT_EQ(rArrondiSensReel(0.0001, 2, true), 0.01);
  EXPECT_EQ(rArrondiSensReel(999.999, 0, true), 1000);
  EXPECT_EQ(rArrondiSensReel(1e300, 3, false), 1e300);
  EXPECT_EQ(rPartieEntiereReel(-2.25), -3);
  EXPECT_EQ(rPartieDecimaleReel(-2.25), 0.25);
}

TEST(FonctionsReelles, PartiesEtReduction) {
  uint32_t e = 0;
  EXPECT_EQ(llPartieHaute(0x80000000LL, 2, e), -32768);
  EXPECT_EQ(llPartieHaute(0x123456789ABCDEF0LL, 4, e), 0x12345678);
  EXPECT_EQ(llPartieHaute(0x1234, 1, e), 0x12);
  EXPECT_EQ(llPartieBasse(0x1234FFFF, 2, e), -1);
  EXPECT_EQ(llPartieBasse(-1, 4, e), 0xFFFFFFFFLL);
  EXPECT_EQ(e, 0u);
  EXPECT_EQ(llPartieHaute(1, 3, e), 0);
  EXPECT_EQ(e, kErrTaillePartie);
  EXPECT_EQ(nAssembleMots(-1, 0x12345), static_cast<int32_t>(0xFFFF2345));
  EXPECT_EQ(nReduit32((1ULL << 32) + 5, e), 5);
  EXPECT_EQ(e, kErrReduction);
  EXPECT_EQ(nReduit32(1ULL << 63, e), 0);  // above 2^63: still too large
  EXPECT_EQ(e, kErrReduction);
  EXPECT_EQ(nReduit32(0xFFFFFFFFu, e), -1);
  EXPECT_EQ(e, 0u);
}

}  // namespace
