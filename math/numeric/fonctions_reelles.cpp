#include "math/numeric/fonctions_reelles.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "math/base/erreurs_math.h"

namespace {

constexpr double kDeuxPuissance52 = 4503599627370496.0;
constexpr int kExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

// The library function with the floating-point exception flags checked:
// any of the four gives 30005 and -1. The operands pass through volatile
// so that the computation happens between the clearing and the test.
template <class F>
double rSousSurveillance(F f, double a, double b, uint32_t& nErreur) {
  volatile double va = a, vb = b;
  std::feclearexcept(kExceptions);
  volatile double r = f(va, vb);
  if (std::fetestexcept(kExceptions) != 0) {
    nErreur = kErrFlottant;
    return -1;
  }
  return r;
}

double rDegres(double r) { return r * 180 / kPi; }
double rRadians(double x) { return x * kPi / 180; }

bool bEntier(double y) { return std::isfinite(y) && std::trunc(y) == y; }

}  // namespace

double rExponentielle(double x, uint32_t& nErreur) {
  nErreur = 0;
  return rSousSurveillance([](double a, double) { return std::exp(a); }, x, 0, nErreur);
}

double rPuissance(double x, double y, uint32_t& nErreur) {
  nErreur = 0;
  // A negative base has a real power only for integer exponents; exponents
  // of 1 and more that are not integers are left to the library, which
  // signals an invalid operation.
  if (y != 0 && x < 0 && y < 1 && !bEntier(y)) {
    nErreur = kErrNegatif;
    return -1;
  }
  return rSousSurveillance([](double a, double b) { return std::pow(a, b); }, x, y, nErreur);
}

double rRacine(double x, double k, uint32_t& nErreur) {
  nErreur = 0;
  if (k == 0) {
    nErreur = kErrRacineZero;
    return -1;
  }
  double rSigne = 1;
  if (x < 0) {
    if (!bEntier(k) || std::fmod(k, 2) == 0) {
      nErreur = kErrNegatif;
      return -1;
    }
    rSigne = -1;
  }
  const double r = rSousSurveillance([](double a, double b) { return std::pow(a, 1 / b); }, std::fabs(x), k, nErreur);
  return nErreur != 0 ? r : rSigne * r;
}

double rLogarithme(double x, uint32_t& nErreur) {
  nErreur = x <= 0 ? kErrLogarithme : 0;
  return std::log(x);
}

double rLogarithme10(double x, uint32_t& nErreur) {
  nErreur = x <= 0 ? kErrLogarithme : 0;
  return std::log10(x);
}

double rCosinus(double x) {
  if (x == 90 || x == 270) return 0;
  if (x == 180) return -1;
  if (x == 360) return 1;
  return std::cos(rRadians(x));
}

double rSinus(double x) {
  if (x == 90) return 1;
  if (x == 180 || x == 360) return 0;
  if (x == 270) return -1;
  return std::sin(rRadians(x));
}

// The tests of whole multiples use the remainder, which no magnitude of x
// can overflow.
double rTangente(double x, uint32_t& nErreur) {
  nErreur = 0;
  if (std::fmod(x, 90) == 0 && std::fmod(x, 180) != 0) {
    nErreur = kErrTangente;
    return -1;
  }
  return std::tan(rRadians(x));
}

double rCotangente(double x, uint32_t& nErreur) {
  nErreur = 0;
  if (std::fmod(x, 90) != 0) return 1 / std::tan(rRadians(x));
  if (std::fmod(x, 180) != 0) return 0;
  nErreur = kErrCotangente;
  return -1;
}

double rArcSinus(double x) { return rDegres(std::asin(x)); }
double rArcCosinus(double x) { return rDegres(std::acos(x)); }
double rArcTangente(double x) { return rDegres(std::atan(x)); }
double rArcTangente2(double y, double x) { return rDegres(std::atan2(y, x)); }

double rArrondiReel(double x, int32_t n) {
  double m = 1;
  for (int32_t i = 0; i < n && i < kDecimalesReellesMax; ++i) m *= 10;
  const double y = x * m;
  if (!(std::fabs(y) < kDeuxPuissance52)) return x;
  return std::round(y) / m;
}

double rArrondiSensReel(double x, int32_t n, bool bHaut) {
  if (!std::isfinite(x)) return x;
  if (n > kDecimalesReellesMax) n = kDecimalesReellesMax;
  // The shortest form that reads back as x: digits and a decimal exponent.
  char ac[64];
  const auto res = std::to_chars(ac, ac + sizeof ac, x, std::chars_format::scientific);
  *res.ptr = 0;
  const bool bNegatif = ac[0] == '-';
  char* pE = std::strchr(ac, 'e');
  const int nExposant = std::atoi(pE + 1);
  std::string sChiffres;
  for (char* p = ac + (bNegatif ? 1 : 0); p < pE; ++p) {
    if (*p != '.') sChiffres += *p;
  }
  // Value = 0.d1d2...dk × 10^(nExposant + 1); keep the digits up to the
  // n-th decimal.
  const int nGardes = nExposant + 1 + n;
  if (nGardes >= static_cast<int>(sChiffres.size())) return x;
  std::string sGardes = nGardes > 0 ? sChiffres.substr(0, static_cast<size_t>(nGardes)) : std::string();
  const bool bReste = sChiffres.find_first_not_of('0', nGardes > 0 ? static_cast<size_t>(nGardes) : 0) !=
                      std::string::npos;
  // Away from zero when the direction and the sign agree.
  const bool bAugmente = bReste && (bHaut != bNegatif);
  if (sGardes.empty()) sGardes = "0";
  if (bAugmente) {
    int i = static_cast<int>(sGardes.size()) - 1;
    while (i >= 0 && sGardes[static_cast<size_t>(i)] == '9') sGardes[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      sGardes.insert(sGardes.begin(), '1');
    } else {
      ++sGardes[static_cast<size_t>(i)];
    }
  }
  const std::string sTexte = std::string(bNegatif ? "-" : "") + sGardes + "e" + std::to_string(-n);
  double r = 0;
  std::from_chars(sTexte.data(), sTexte.data() + sTexte.size(), r);
  return r == 0 ? 0.0 * (bNegatif ? -1 : 1) : r;
}

double rPartieEntiereReel(double x) { return std::floor(x); }

double rPartieDecimaleReel(double x) { return std::fabs(x) - std::floor(std::fabs(x)); }

int64_t llPartieHaute(int64_t v, int32_t nTaille, uint32_t& nErreur) {
  nErreur = 0;
  const auto u = static_cast<uint64_t>(v);
  switch (nTaille) {
    case 1: return static_cast<int64_t>((u >> 8) & 0xFF);
    case 2: return static_cast<int16_t>(static_cast<uint16_t>(u >> 16));
    case 4: return static_cast<int64_t>(u >> 32);
    default: nErreur = kErrTaillePartie; return 0;
  }
}

int64_t llPartieBasse(int64_t v, int32_t nTaille, uint32_t& nErreur) {
  nErreur = 0;
  const auto u = static_cast<uint64_t>(v);
  switch (nTaille) {
    case 1: return static_cast<int64_t>(u & 0xFF);
    case 2: return static_cast<int16_t>(static_cast<uint16_t>(u));
    case 4: return static_cast<int64_t>(u & 0xFFFFFFFF);
    default: nErreur = kErrTaillePartie; return 0;
  }
}

int32_t nAssembleMots(int32_t nHaut, int32_t nBas) {
  return static_cast<int32_t>((static_cast<uint32_t>(nHaut) << 16) | (static_cast<uint32_t>(nBas) & 0xFFFF));
}

int32_t nReduit32(uint64_t v, uint32_t& nErreur) {
  nErreur = v > 0xFFFFFFFFu ? kErrReduction : 0;
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}
