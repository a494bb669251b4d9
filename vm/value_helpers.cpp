// The value helpers of the stand-in virtual machine, looked up by name by the
// components. The stand-in's rules cover the numeric and boolean types; any
// other type answers 105 (operation not available for the type).
//
// Codes: 0 success, 105 type not handled, 106 value out of the destination's
// range, 107 division by zero.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "vm/zvvm.h"

namespace {

constexpr int32_t kOk = 0;
constexpr int32_t kTypeNonGere = 105;
constexpr int32_t kDepassement = 106;
constexpr int32_t kDivisionParZero = 107;

// A numeric value read from a value area, held exactly when it is integral.
struct stNombre {
  bool bReel;
  bool bSigne;
  int64_t n;
  uint64_t u;
  double r;
};

template <class T>
T tLit(const void* p) {
  T t;
  std::memcpy(&t, p, sizeof t);
  return t;
}

bool bLit(const void* p, int32_t nType, stNombre& st) {
  st = {};
  switch (nType & 0xFF) {
    case 1: st.n = tLit<int32_t>(p) != 0; st.bSigne = true; return true;
    case 2: st.u = tLit<uint8_t>(p); return true;
    case 3: st.u = tLit<uint16_t>(p); return true;
    case 4: st.u = tLit<uint32_t>(p); return true;
    case 5: case 14: st.u = tLit<uint64_t>(p); return true;
    case 6: st.n = tLit<int8_t>(p); st.bSigne = true; return true;
    case 7: st.n = tLit<int16_t>(p); st.bSigne = true; return true;
    case 8: st.n = tLit<int32_t>(p); st.bSigne = true; return true;
    case 9: case 15: st.n = tLit<int64_t>(p); st.bSigne = true; return true;
    case 11: st.r = tLit<float>(p); st.bReel = true; return true;
    case 12: st.r = tLit<double>(p); st.bReel = true; return true;
    default: return false;
  }
}

double rValeur(const stNombre& st) {
  if (st.bReel) return st.r;
  return st.bSigne ? static_cast<double>(st.n) : static_cast<double>(st.u);
}

template <class T>
int32_t nEcritEntier(const stNombre& st, void* p) {
  T t;
  if (st.bReel) {
    if (!std::isfinite(st.r) || st.r < static_cast<double>(std::numeric_limits<T>::min()) ||
        st.r >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
      return kDepassement;
    }
    t = static_cast<T>(st.r);
  } else if (st.bSigne) {
    if (st.n < 0 ? !std::numeric_limits<T>::is_signed || st.n < static_cast<int64_t>(std::numeric_limits<T>::min())
                 : static_cast<uint64_t>(st.n) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
      return kDepassement;
    }
    t = static_cast<T>(st.n);
  } else {
    if (st.u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return kDepassement;
    t = static_cast<T>(st.u);
  }
  std::memcpy(p, &t, sizeof t);
  return kOk;
}

int32_t nEcrit(const stNombre& st, void* p, uint16_t nType) {
  switch (nType & 0xFF) {
    case 1: {
      const int32_t b = rValeur(st) != 0 || st.u != 0 || st.n != 0;
      std::memcpy(p, &b, sizeof b);
      return kOk;
    }
    case 2: return nEcritEntier<uint8_t>(st, p);
    case 3: return nEcritEntier<uint16_t>(st, p);
    case 4: return nEcritEntier<uint32_t>(st, p);
    case 5: case 14: return nEcritEntier<uint64_t>(st, p);
    case 6: return nEcritEntier<int8_t>(st, p);
    case 7: return nEcritEntier<int16_t>(st, p);
    case 8: return nEcritEntier<int32_t>(st, p);
    case 9: case 15: return nEcritEntier<int64_t>(st, p);
    case 11: {
      const double r = rValeur(st);
      if (std::isfinite(r) && std::fabs(r) > std::numeric_limits<float>::max()) return kDepassement;
      const float f = static_cast<float>(r);
      std::memcpy(p, &f, sizeof f);
      return kOk;
    }
    case 12: {
      const double r = rValeur(st);
      std::memcpy(p, &r, sizeof r);
      return kOk;
    }
    default: return kTypeNonGere;
  }
}

enum class EOperation { Addition, Soustraction, Multiplication, Division, Modulo };

// Integers stay 64-bit integers (overflow checked); anything real is double.
int32_t nCalcule(EOperation e, const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, void* pResultat,
                 uint16_t* pnType) {
  stNombre a, b;
  if (!bLit(pA, nTypeA, a) || !bLit(pB, nTypeB, b)) return kTypeNonGere;
  std::memset(pResultat, 0, 40);
  if (a.bReel || b.bReel || e == EOperation::Division) {
    const double x = rValeur(a), y = rValeur(b);
    double r = 0;
    switch (e) {
      case EOperation::Addition: r = x + y; break;
      case EOperation::Soustraction: r = x - y; break;
      case EOperation::Multiplication: r = x * y; break;
      case EOperation::Division: if (y == 0) return kDivisionParZero; r = x / y; break;
      case EOperation::Modulo: if (y == 0) return kDivisionParZero; r = std::fmod(x, y); break;
    }
    std::memcpy(pResultat, &r, sizeof r);
    *pnType = 12;
    return kOk;
  }
  stNombre sa = a, sb = b;
  if (nEcritEntier<int64_t>(a, &sa.n) != kOk || nEcritEntier<int64_t>(b, &sb.n) != kOk) return kDepassement;
  int64_t r = 0;
  bool bDepasse = false;
  switch (e) {
    case EOperation::Addition: bDepasse = __builtin_add_overflow(sa.n, sb.n, &r); break;
    case EOperation::Soustraction: bDepasse = __builtin_sub_overflow(sa.n, sb.n, &r); break;
    case EOperation::Multiplication: bDepasse = __builtin_mul_overflow(sa.n, sb.n, &r); break;
    case EOperation::Modulo:
      if (sb.n == 0) return kDivisionParZero;
      r = sb.n == -1 ? 0 : sa.n % sb.n;
      break;
    case EOperation::Division: break;
  }
  if (bDepasse) return kDepassement;
  std::memcpy(pResultat, &r, sizeof r);
  *pnType = 9;
  return kOk;
}

// Three-way comparison of two numbers; false when either is not numeric.
bool bCompare(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, int& nOrdre) {
  stNombre a, b;
  if (!bLit(pA, nTypeA, a) || !bLit(pB, nTypeB, b)) return false;
  if (!a.bReel && !b.bReel) {
    // Exact comparison of integers of any sign and width.
    const bool bANeg = a.bSigne && a.n < 0, bBNeg = b.bSigne && b.n < 0;
    if (bANeg != bBNeg) {
      nOrdre = bANeg ? -1 : 1;
      return true;
    }
    const uint64_t x = a.bSigne ? static_cast<uint64_t>(a.n) : a.u;
    const uint64_t y = b.bSigne ? static_cast<uint64_t>(b.n) : b.u;
    nOrdre = x < y ? -1 : (x > y ? 1 : 0);
    return true;
  }
  const double x = rValeur(a), y = rValeur(b);
  nOrdre = x < y ? -1 : (x > y ? 1 : 0);
  return true;
}

}  // namespace

#define ZVVM_HELPER extern "C" ZVVM_API

ZVVM_HELPER int32_t nConversionDepassementExt(const void* pSource, int32_t nTypeSource, void* pDestination,
                                              uint16_t nTypeDestination, int32_t, const void*) {
  stNombre st;
  if (!bLit(pSource, nTypeSource, st)) return kTypeNonGere;
  std::memset(pDestination, 0, 40);
  return nEcrit(st, pDestination, nTypeDestination);
}

// Numeric results own nothing.
ZVVM_HELPER void FinConversion(void*, uint16_t) {}

#define ZVVM_OPERATION(nom, operation)                                                                  \
  ZVVM_HELPER int32_t nom(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, void* pResultat, \
                          uint16_t* pnType, int32_t, int32_t) {                                        \
    return nCalcule(EOperation::operation, pA, nTypeA, pB, nTypeB, pResultat, pnType);                  \
  }
ZVVM_OPERATION(nAdditionEx, Addition)
ZVVM_OPERATION(nSoustractionEx, Soustraction)
ZVVM_OPERATION(nMultiplicationEx, Multiplication)
ZVVM_OPERATION(nDivisionEx, Division)
ZVVM_OPERATION(nModuloEx, Modulo)
ZVVM_OPERATION(wAjouteEx, Addition)
ZVVM_OPERATION(wSoustraitEx, Soustraction)
ZVVM_OPERATION(wMultiplieEx, Multiplication)
ZVVM_OPERATION(wDiviseEx, Division)
ZVVM_OPERATION(wModuloEx, Modulo)

#define ZVVM_TEST(nom, expression)                                                                       \
  ZVVM_HELPER int32_t nom(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, int32_t* pnResultat, \
                          int32_t, int32_t) {                                                            \
    int nOrdre;                                                                                          \
    if (!bCompare(pA, nTypeA, pB, nTypeB, nOrdre)) return kTypeNonGere;                                  \
    *pnResultat = (expression);                                                                          \
    return kOk;                                                                                          \
  }
ZVVM_TEST(nComparaisonEx, nOrdre)
ZVVM_TEST(nEgaliteEx, nOrdre == 0)
ZVVM_TEST(nSuperieurEx, nOrdre > 0)
ZVVM_TEST(nInferieurEx, nOrdre < 0)
ZVVM_TEST(nPresqueEgalEx, nOrdre == 0)
ZVVM_TEST(nSoupleEgalEx, nOrdre == 0)
ZVVM_TEST(bCanCompareEx, 1)

// Text and logical operations are not part of the stand-in's rules yet.
#define ZVVM_NON_GERE(nom) \
  ZVVM_HELPER int32_t nom(const void*, int32_t, const void*, int32_t, void*, int32_t, int32_t) { return kTypeNonGere; }
ZVVM_NON_GERE(nCommenceParEx)
ZVVM_NON_GERE(nCommenceParSoupleEx)
ZVVM_NON_GERE(nCommenceParTresSoupleEx)
ZVVM_NON_GERE(nContientEx)
ZVVM_NON_GERE(nContientSoupleEx)
ZVVM_NON_GERE(nContientTresSoupleEx)
ZVVM_NON_GERE(nTermineParEx)
ZVVM_NON_GERE(nTermineParSoupleEx)
ZVVM_NON_GERE(nTermineParTresSoupleEx)
ZVVM_NON_GERE(nETLogiqueEx)
ZVVM_NON_GERE(nOULogiqueEx)
ZVVM_NON_GERE(nNONLogiqueEx)
ZVVM_NON_GERE(nNegationEx)
