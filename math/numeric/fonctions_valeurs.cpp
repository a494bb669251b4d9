#include "math/numeric/fonctions_valeurs.h"

#include <cmath>
#include <limits>

#include "base/component/vm_value_interfaces.h"
#include "base/value/any_vm_calls.h"
#include "base/value/currency_operations.h"
#include "math/base/erreurs_math.h"
#include "math/numeric/fonctions_reelles.h"

namespace {

constexpr uint16_t kTypeEntier = 8;
constexpr uint16_t kTypeEntier64 = 9;
constexpr uint16_t kTypeMonnaie = 10;
constexpr uint16_t kTypeReel = 12;
constexpr uint16_t kTypeDecimal = 13;
// Decimal places a decimal rounding takes; beyond, the value stays.
constexpr int32_t kPlacesDecimalesMax = 37;
constexpr int32_t kPrecisionFactorielle = 38;
constexpr int32_t kFactorielleDecimaleMax = 33;
// From 171 on the real product is infinite: the loop stops there.
constexpr int32_t kFactorielleFinie = 170;
constexpr int64_t kJour = kMillisecondesParJour;

template <class T>
CAny clDeType(uint16_t nType, const T& t) {
  CAny cl;
  cl.ChangeType(nType);
  cl.Noyau().Ecrit(t);
  return cl;
}

// A decimal value worked on in place by f, from a copy of the argument.
template <class F>
CAny clSurDecimal(IDecimalVM* pDecimal, F f) {
  CAny cl = clDecimal(pDecimal);
  if (IDecimalVM* p = pDecimalDe(cl)) f(*p);
  return cl;
}

template <class F>
CAny clSurMonnaie(stMONNAIE st, F f) {
  f(st);
  return clMonnaie(st);
}

bool bDecimalesNegatives(int32_t nDecimales, uint32_t& nErreur) {
  nErreur = nDecimales < 0 ? kErrDecimales : 0;
  return nErreur != 0;
}

}  // namespace

CAny clEntier(int32_t n) { return clDeType(kTypeEntier, n); }
CAny clEntier64(int64_t n) { return clDeType(kTypeEntier64, n); }
CAny clReel(double r) { return clDeType(kTypeReel, r); }
CAny clMonnaie(const stMONNAIE& st) { return clDeType(kTypeMonnaie, st); }

CAny clDecimal(IDecimalVM* pDecimal) {
  CAny cl;
  cl.ChangeType(kTypeDecimal);
  if (pDecimal != nullptr) cl.Noyau().vSetDonnee(pDecimal);
  return cl;
}

IDecimalVM* pDecimalDe(CAny& cl) {
  if (cl.nGetCode() != kTypeDecimal) return nullptr;
  IDecimalVM* p = nullptr;
  cl.Noyau().vnGetValeur(&p);
  return p;
}

CAny clValeurAbsolue(int32_t n) { return clEntier(n == std::numeric_limits<int32_t>::min() || n >= 0 ? n : -n); }
CAny clValeurAbsolue(int64_t n) { return clEntier64(n == std::numeric_limits<int64_t>::min() || n >= 0 ? n : -n); }
CAny clValeurAbsolue(double r) { return clReel(std::fabs(r)); }
CAny clValeurAbsolue(const stMONNAIE& st) { return clSurMonnaie(st, CYValeurAbsolue); }
CAny clValeurAbsolue(IDecimalVM* pDecimal) {
  return clSurDecimal(pDecimal, [](IDecimalVM& d) { d.ValeurAbsolue(); });
}
int64_t llValeurAbsolueDuree(int64_t d) { return d == std::numeric_limits<int64_t>::min() || d >= 0 ? d : -d; }

CAny clArrondi(int32_t n, int32_t, uint32_t& nErreur) {
  nErreur = 0;
  return clEntier(n);
}

CAny clArrondi(double r, int32_t nDecimales, uint32_t& nErreur) {
  if (bDecimalesNegatives(nDecimales, nErreur)) return clEntier(0);
  return clReel(rArrondiReel(r, nDecimales));
}

CAny clArrondi(const stMONNAIE& st, int32_t nDecimales, uint32_t& nErreur) {
  if (bDecimalesNegatives(nDecimales, nErreur)) return clEntier(0);
  return clSurMonnaie(st, [&](stMONNAIE& m) { CYArrondi(m, nDecimales); });
}

CAny clArrondi(IDecimalVM* pDecimal, int32_t nDecimales, uint32_t& nErreur) {
  if (bDecimalesNegatives(nDecimales, nErreur)) return clEntier(0);
  return clSurDecimal(pDecimal, [&](IDecimalVM& d) {
    if (nDecimales <= kPlacesDecimalesMax) d.Arrondit(nDecimales);
  });
}

CAny clArrondiSens(int64_t n, int32_t, bool, uint32_t& nErreur) {
  nErreur = 0;
  return clEntier64(n);
}

CAny clArrondiSens(double r, int32_t nDecimales, bool bHaut, uint32_t& nErreur) {
  if (bDecimalesNegatives(nDecimales, nErreur)) return clEntier(0);
  return clReel(rArrondiSensReel(r, nDecimales, bHaut));
}

CAny clArrondiSens(const stMONNAIE& st, int32_t nDecimales, bool bHaut, uint32_t& nErreur) {
  if (bDecimalesNegatives(nDecimales, nErreur)) return clEntier(0);
  return clSurMonnaie(st, [&](stMONNAIE& m) { CYArrondiSens(m, nDecimales, bHaut ? kArrondiHaut : kArrondiBas); });
}

CAny clArrondiSens(IDecimalVM* pDecimal, int32_t nDecimales, bool bHaut, uint32_t& nErreur) {
  if (bDecimalesNegatives(nDecimales, nErreur)) return clEntier(0);
  constexpr int32_t kBas = 1, kHaut = 2;
  return clSurDecimal(pDecimal, [&](IDecimalVM& d) {
    if (nDecimales <= kPlacesDecimalesMax) d.ArrondiSens(nDecimales, bHaut ? kHaut : kBas);
  });
}

CAny clPartieEntiere(int32_t n) { return clEntier(n); }
CAny clPartieEntiere(double r) { return clReel(rPartieEntiereReel(r)); }
CAny clPartieEntiere(const stMONNAIE& st) { return clSurMonnaie(st, CYPartieEntiere); }
CAny clPartieEntiere(IDecimalVM* pDecimal) {
  return clSurDecimal(pDecimal, [](IDecimalVM& d) { d.PartieEntiere(); });
}
CAny clPartieDecimale(int32_t) { return clEntier(0); }
CAny clPartieDecimale(double r) { return clReel(rPartieDecimaleReel(r)); }
CAny clPartieDecimale(const stMONNAIE& st) { return clSurMonnaie(st, CYPartieDecimale); }
CAny clPartieDecimale(IDecimalVM* pDecimal) {
  return clSurDecimal(pDecimal, [](IDecimalVM& d) { d.PartieDecimale(); });
}

// The products wrap instead of overflowing: durations that large are not
// met, and no value may be undefined.
int64_t llArrondiDuree(int64_t d, int64_t nPas, bool bHaut, uint32_t& nErreur) {
  nErreur = 0;
  if (nPas <= 0) {
    nErreur = kErrDecimales;
    return d;
  }
  auto llProduit = [](int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
  };
  if (nPas < kJour) return bHaut ? llProduit(d / nPas + 1, nPas) : d - d % nPas;
  const int64_t c = d / kJour, q = nPas / kJour;
  return llProduit(llProduit(q, bHaut ? c / q + 1 : c / q), kJour);
}

CDateTime dtArrondiDateHeure(const CDateTime& dt, int64_t nPas, bool bHaut, uint32_t& nErreur) {
  nErreur = 0;
  if (nPas <= 0) {
    nErreur = kErrDecimales;
    return dt;
  }
  if (nPas >= kJour) return dt;
  CDateTime r = dt;
  const int64_t m = dt.nGetTemps();
  if (!bHaut) {
    r.m_nTemps = static_cast<uint32_t>(m - m % nPas);
    return r;
  }
  int64_t n = (m / nPas + 1) * nPas;
  if (n >= kJour) {
    r.bAjouteJours(1);
    n -= kJour;
  }
  r.m_nTemps = static_cast<uint32_t>(n);
  return r;
}

CAny clFactorielle(int32_t n, uint32_t& nErreur) {
  nErreur = 0;
  if (n < 0) {
    nErreur = kErrFactorielle;
    return clEntier(0);
  }
  if (n <= 1) return clEntier(1);
  if (n <= kFactorielleDecimaleMax) {
    CAny cl = clEntier(n);
    cl.nConvertit(kTypeDecimal, nullptr, 0);
    if (IDecimalVM* p = pDecimalDe(cl)) p->SetPrecision(kPrecisionFactorielle, 0);
    CAny clFacteur = clEntier(n);
    CAny clUn = clEntier(1);
    for (int32_t k = n - 1; k >= 2; --k) {
      nOperationVM("nSoustractionEx", clFacteur, clUn, clFacteur, 0);
      nOperationVM("nMultiplicationEx", cl, clFacteur, cl, 0);
    }
    return cl;
  }
  double r = 1;
  for (int32_t k = n > kFactorielleFinie ? kFactorielleFinie + 1 : n; k >= 2; --k) r *= k;
  return clReel(r);
}

CAny clPlusProcheMultiple(IDecimalVM* a, IDecimalVM* b) {
  CAny clA = clDecimal(a), clB = clDecimal(b), clZero = clEntier(0);
  int32_t bNul = 0;
  if (nTestVM("nEgaliteEx", clB, clZero, bNul, 0) <= 99 && bNul != 0) return clB;
  CAny q;
  nOperationVM("nDivisionEx", clA, clB, q, 0);
  q.nConvertit(kTypeDecimal, nullptr, 0);
  if (IDecimalVM* p = pDecimalDe(q)) p->Arrondit(0);
  CAny r;
  nOperationVM("nMultiplicationEx", q, clB, r, 0);
  return r;
}
