// The value helpers of the stand-in virtual machine, looked up by name by the
// components. They work on raw 40-byte value areas laid out as the
// components' values. The stand-in's rules are deliberately plain:
// - numbers: booleans, integers of every width, currency (80-bit count of
//   millionths), decimals (the stand-in's, see services.h) and reals; exact
//   numbers stay exact, anything real is a double; a result outside the
//   destination's range is refused;
// - texts: counted wide (16) and 8-bit (19) strings, malloc'ed texts (18,
//   110) and the digit texts of dates (24, 128) and times (25, 129); a text
//   converts to a number when it reads as one ("-12", "3.25", "1e3");
//   numbers are written in plain decimal notation with '.'; 8-bit text is
//   read and written as Latin-1, whatever the code page;
// - durations (27) are a 64-bit count of milliseconds.
// Addition of two texts concatenates them. Every other type answers 105.
//
// Codes: 0 success, 100 no memory, 104 a text that is not a number, 105 type
// not handled, 106 value out of the destination's range, 107 division by
// zero.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

#include "base/component/vm_value_interfaces.h"
#include "vm/binary_conversions.h"
#include "vm/services.h"
#include "vm/zvvm.h"

namespace {

using int128 = __int128;

constexpr int32_t kOk = 0;
constexpr int32_t kSansMemoire = 100;
constexpr int32_t kPasUnNombre = 104;
constexpr int32_t kTypeNonGere = 105;
constexpr int32_t kDepassement = 106;
constexpr int32_t kDivisionParZero = 107;
constexpr size_t kTailleZone = 40;

constexpr int32_t kEchelleMonnaie = 6;
constexpr int128 kMax80 = (static_cast<int128>(1) << 79) - 1;

template <class T>
T tLit(const void* p) {
  T t;
  std::memcpy(&t, p, sizeof t);
  return t;
}

template <class T>
void Ecrit(void* p, const T& t) {
  std::memcpy(p, &t, sizeof t);
}

int128 nPuissance10(int32_t n) {
  int128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// A number read from a value: exact (a count of units of 10^-echelle) or
// real. nFamille is the type it came from, for the type of results: 9
// integers, 10 currency, 13 decimal, 12 real.
struct stNombre {
  bool bReel = false;
  int128 m = 0;
  int32_t nEchelle = 0;
  double r = 0;
  int32_t nFamille = 9;
};

double rValeur(const stNombre& st) {
  if (st.bReel) return st.r;
  return static_cast<double>(st.m) / static_cast<double>(nPuissance10(st.nEchelle));
}

// ---- Texts ---------------------------------------------------------------

bool bEstTexte(int32_t nType) {
  switch (nType & 0xFF) {
    case 16: case 18: case 19: case 24: case 25: case 110: case 128: case 129: case 148: case 149: return true;
    default: return false;
  }
}

std::wstring sLatin1(const char* p, size_t n) {
  std::wstring s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<unsigned char>(p[i]);
  return s;
}

// Case folding of Latin-1 letters.
wchar_t cMinuscule(wchar_t c) {
  const bool bMajuscule = (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  return bMajuscule ? static_cast<wchar_t>(c + 32) : c;
}

// The text of a text value, widened to 32-bit characters.
std::wstring sTexte(const void* p, int32_t nType) {
  switch (nType & 0xFF) {
    case 16: case 148: case 149: {
      const auto* psz = tLit<const wchar_t*>(p);
      return psz != nullptr ? std::wstring(psz, zvvm::nOctetsChaine(psz) / sizeof(wchar_t)) : std::wstring();
    }
    case 19: {
      const auto* psz = tLit<const char*>(p);
      return psz != nullptr ? sLatin1(psz, zvvm::nOctetsChaine(psz)) : std::wstring();
    }
    case 18: {
      const auto* psz = tLit<const char*>(p);
      return psz != nullptr ? sLatin1(psz, std::strlen(psz)) : std::wstring();
    }
    case 110: {
      const auto* psz = tLit<const wchar_t*>(p);
      return psz != nullptr ? std::wstring(psz) : std::wstring();
    }
    case 24: case 25: {
      wchar_t ac[10];
      std::memcpy(ac, p, sizeof ac);
      return std::wstring(ac, std::wcslen(ac));
    }
    default: {  // 128, 129
      char ac[10];
      std::memcpy(ac, p, sizeof ac);
      return sLatin1(ac, std::strlen(ac));
    }
  }
}

// Writes a text into a destination of a text type; 100 without memory.
int32_t nEcritTexte(const std::wstring& s, void* p, uint16_t nType) {
  switch (nType & 0xFF) {
    case 16: case 148: case 149: {
      void* pTexte = nullptr;
      if (!s.empty()) {
        pTexte = zvvm::pCreeChaine(s.data(), s.size() * sizeof(wchar_t));
        if (pTexte == nullptr) return kSansMemoire;
      }
      Ecrit(p, pTexte);
      return kOk;
    }
    case 19: case 18: {
      std::string s8(s.size(), 0);
      for (size_t i = 0; i < s.size(); ++i) s8[i] = static_cast<char>(s[i] & 0xFF);
      void* pTexte = nullptr;
      if (!s8.empty()) {
        pTexte = (nType & 0xFF) == 19 ? zvvm::pCreeChaine(s8.data(), s8.size()) : strdup(s8.c_str());
        if (pTexte == nullptr) return kSansMemoire;
      }
      Ecrit(p, pTexte);
      return kOk;
    }
    case 110: {
      wchar_t* psz = nullptr;
      if (!s.empty()) {
        psz = static_cast<wchar_t*>(std::calloc(s.size() + 1, sizeof(wchar_t)));
        if (psz == nullptr) return kSansMemoire;
        std::wmemcpy(psz, s.data(), s.size());
      }
      Ecrit(p, psz);
      return kOk;
    }
    default: {  // dates and times: their digits, at most the width
      const size_t nLargeur = (nType & 0xFF) == 24 || (nType & 0xFF) == 128 ? 8 : 9;
      const size_t n = s.size() < nLargeur ? s.size() : nLargeur;
      if ((nType & 0xFF) == 24 || (nType & 0xFF) == 25) {
        std::wmemcpy(static_cast<wchar_t*>(p), s.data(), n);
      } else {
        for (size_t i = 0; i < n; ++i) static_cast<char*>(p)[i] = static_cast<char>(s[i]);
      }
      return kOk;
    }
  }
}

// Reads "[-+]digits[.digits][e[-+]digits]"; exact unless an exponent or too
// many digits make it real.
bool bLitNombreTexte(const std::wstring& sTexte, stNombre& st) {
  std::string s;
  for (wchar_t c : sTexte) {
    if (c == L' ') continue;
    if (c > 0x7F) return false;
    s += static_cast<char>(c == L',' ? '.' : c);
  }
  if (s.empty()) return false;
  double r = 0;
  const auto [pFin, ec] = std::from_chars(s.data(), s.data() + s.size(), r);
  if (ec != std::errc() || pFin != s.data() + s.size()) return false;
  size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
  int128 m = 0;
  int32_t nEchelle = 0;
  bool bPoint = false;
  for (; i < s.size(); ++i) {
    if (s[i] == '.') {
      bPoint = true;
      continue;
    }
    if (s[i] < '0' || s[i] > '9' || m > kMax80 || nEchelle >= zvvm::kEchelleDecimaleMax) {
      st.bReel = true;
      st.r = r;
      st.nFamille = 12;
      return true;
    }
    m = m * 10 + (s[i] - '0');
    if (bPoint) ++nEchelle;
  }
  st.m = s[0] == '-' ? -m : m;
  st.nEchelle = nEchelle;
  st.nFamille = nEchelle > 0 ? 13 : 9;
  return true;
}

std::wstring sTexteNombre(const stNombre& st) {
  if (st.bReel) {
    char ac[64];
    const auto res = std::to_chars(ac, ac + sizeof ac, st.r);
    return std::wstring(ac, res.ptr);
  }
  const bool bNegatif = st.m < 0;
  int128 m = bNegatif ? -st.m : st.m;
  std::wstring s;
  for (int32_t i = 0; m != 0 || i <= st.nEchelle; ++i) {
    if (i == st.nEchelle && i > 0) s.insert(s.begin(), L'.');
    s.insert(s.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  if (st.nEchelle > 0) {
    while (s.back() == L'0') s.pop_back();
    if (s.back() == L'.') s.pop_back();
  }
  if (bNegatif) s.insert(s.begin(), L'-');
  return s;
}

// ---- Numbers -------------------------------------------------------------

bool bEstNombre(int32_t nType) {
  const int32_t n = nType & 0xFF;
  return (n >= 1 && n <= 15) || n == 27;
}

// 0 with the number read, 105 for a type that holds none, 104 for a text
// that is not one.
int32_t nLit(const void* p, int32_t nType, stNombre& st) {
  st = {};
  switch (nType & 0xFF) {
    case 1: st.m = tLit<int32_t>(p) != 0; return kOk;
    case 2: st.m = tLit<uint8_t>(p); return kOk;
    case 3: st.m = tLit<uint16_t>(p); return kOk;
    case 4: st.m = tLit<uint32_t>(p); return kOk;
    case 5: case 14: st.m = tLit<uint64_t>(p); return kOk;
    case 6: st.m = tLit<int8_t>(p); return kOk;
    case 7: st.m = tLit<int16_t>(p); return kOk;
    case 8: st.m = tLit<int32_t>(p); return kOk;
    case 9: case 15: case 27: st.m = tLit<int64_t>(p); return kOk;
    case 10:
      st.m = (static_cast<int128>(tLit<int16_t>(static_cast<const char*>(p) + 8)) << 64) | tLit<uint64_t>(p);
      st.nEchelle = kEchelleMonnaie;
      st.nFamille = 10;
      return kOk;
    case 11: st.r = tLit<float>(p); st.bReel = true; st.nFamille = 12; return kOk;
    case 12: st.r = tLit<double>(p); st.bReel = true; st.nFamille = 12; return kOk;
    case 13: {
      auto* pDecimal = tLit<IDecimalVM*>(p);
      if (pDecimal == nullptr) return kTypeNonGere;
      const zvvm::stDECIMAL stDecimal = zvvm::stLitDecimal(pDecimal);
      st.m = stDecimal.nMantisse;
      st.nEchelle = stDecimal.nEchelle;
      st.nFamille = 13;
      return kOk;
    }
    default:
      if (bEstTexte(nType)) return bLitNombreTexte(sTexte(p, nType), st) ? kOk : kPasUnNombre;
      return kTypeNonGere;
  }
}

// The exact value at another scale, truncated toward zero; false when it
// does not fit.
bool bAEchelle(const stNombre& st, int32_t nEchelle, int128& m) {
  if (st.bReel) {
    const double r = st.r * static_cast<double>(nPuissance10(nEchelle));
    if (!std::isfinite(r) || std::fabs(r) >= 1.7e38) return false;
    m = static_cast<int128>(r);
    return true;
  }
  if (nEchelle >= st.nEchelle) return !__builtin_mul_overflow(st.m, nPuissance10(nEchelle - st.nEchelle), &m);
  m = st.m / nPuissance10(st.nEchelle - nEchelle);
  return true;
}

template <class T>
int32_t nEcritEntier(const stNombre& st, void* p) {
  int128 m;
  if (!bAEchelle(st, 0, m) || m < static_cast<int128>(std::numeric_limits<T>::min()) ||
      m > static_cast<int128>(std::numeric_limits<T>::max())) {
    return kDepassement;
  }
  Ecrit(p, static_cast<T>(m));
  return kOk;
}

int32_t nEcrit(const stNombre& st, void* p, uint16_t nType) {
  switch (nType & 0xFF) {
    case 1: Ecrit<int32_t>(p, st.bReel ? st.r != 0 : st.m != 0); return kOk;
    case 2: return nEcritEntier<uint8_t>(st, p);
    case 3: return nEcritEntier<uint16_t>(st, p);
    case 4: return nEcritEntier<uint32_t>(st, p);
    case 5: case 14: return nEcritEntier<uint64_t>(st, p);
    case 6: return nEcritEntier<int8_t>(st, p);
    case 7: return nEcritEntier<int16_t>(st, p);
    case 8: return nEcritEntier<int32_t>(st, p);
    case 9: case 15: case 27: return nEcritEntier<int64_t>(st, p);
    case 10: {
      int128 m;
      if (!bAEchelle(st, kEchelleMonnaie, m) || m > kMax80 || m < -kMax80 - 1) return kDepassement;
      Ecrit(p, static_cast<uint64_t>(m));
      Ecrit(static_cast<char*>(p) + 8, static_cast<int16_t>(m >> 64));
      return kOk;
    }
    case 11: {
      const double r = rValeur(st);
      if (std::isfinite(r) && std::fabs(r) > std::numeric_limits<float>::max()) return kDepassement;
      Ecrit(p, static_cast<float>(r));
      return kOk;
    }
    case 12: Ecrit(p, rValeur(st)); return kOk;
    case 13: {
      zvvm::stDECIMAL stDecimal{st.m, st.nEchelle};
      if (st.bReel) {
        stNombre stExact;
        if (!bLitNombreTexte(sTexteNombre(st), stExact) || stExact.bReel) return kDepassement;
        stDecimal = {stExact.m, stExact.nEchelle};
      }
      IDecimalVM* pDecimal = zvvm::pCreeDecimal(stDecimal);
      Ecrit(p, pDecimal);
      return kOk;
    }
    default:
      if (bEstTexte(nType)) return nEcritTexte(sTexteNombre(st), p, nType);
      return kTypeNonGere;
  }
}

enum class EOperation { Addition, Soustraction, Multiplication, Division, Modulo };

// Exact operation on two exact numbers at the larger scale (the sum of the
// scales for a product); false on overflow.
bool bCalculeExact(EOperation e, const stNombre& a, const stNombre& b, stNombre& r) {
  if (e == EOperation::Multiplication) {
    r.nEchelle = a.nEchelle + b.nEchelle;
    return !__builtin_mul_overflow(a.m, b.m, &r.m);
  }
  r.nEchelle = a.nEchelle > b.nEchelle ? a.nEchelle : b.nEchelle;
  int128 x, y;
  if (!bAEchelle(a, r.nEchelle, x) || !bAEchelle(b, r.nEchelle, y)) return false;
  if (e == EOperation::Modulo) {
    r.m = y == -1 ? 0 : x % y;
    return true;
  }
  return !(e == EOperation::Addition ? __builtin_add_overflow(x, y, &r.m) : __builtin_sub_overflow(x, y, &r.m));
}

// Integers give a 64-bit integer, currency stays currency (6 decimals),
// decimals stay decimals; anything real, and every division, gives a double.
int32_t nCalcule(EOperation e, const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, void* pResultat,
                 uint16_t* pnType) {
  std::memset(pResultat, 0, kTailleZone);
  if (e == EOperation::Addition && bEstTexte(nTypeA) && bEstTexte(nTypeB)) {
    const bool bLarge = (nTypeA & 0xFF) != 19 && (nTypeB & 0xFF) != 19;
    *pnType = bLarge ? 16 : 19;
    return nEcritTexte(sTexte(pA, nTypeA) + sTexte(pB, nTypeB), pResultat, *pnType);
  }
  stNombre a, b;
  if (int32_t n = nLit(pA, nTypeA, a); n != kOk) return n;
  if (int32_t n = nLit(pB, nTypeB, b); n != kOk) return n;
  const bool bDiviseurNul = a.bReel || b.bReel ? rValeur(b) == 0 : b.m == 0;
  if ((e == EOperation::Division || e == EOperation::Modulo) && bDiviseurNul) return kDivisionParZero;
  if (a.bReel || b.bReel || e == EOperation::Division) {
    const double x = rValeur(a), y = rValeur(b);
    double r = 0;
    switch (e) {
      case EOperation::Addition: r = x + y; break;
      case EOperation::Soustraction: r = x - y; break;
      case EOperation::Multiplication: r = x * y; break;
      case EOperation::Division: r = x / y; break;
      case EOperation::Modulo: r = std::fmod(x, y); break;
    }
    Ecrit(pResultat, r);
    *pnType = 12;
    return kOk;
  }
  stNombre r;
  if (!bCalculeExact(e, a, b, r)) return kDepassement;
  *pnType = a.nFamille == 13 || b.nFamille == 13 ? 13 : (a.nFamille == 10 || b.nFamille == 10 ? 10 : 9);
  if (*pnType == 13 && r.nEchelle > zvvm::kEchelleDecimaleMax) {
    r.m /= nPuissance10(r.nEchelle - zvvm::kEchelleDecimaleMax);
    r.nEchelle = zvvm::kEchelleDecimaleMax;
  }
  return nEcrit(r, pResultat, *pnType);
}

// Three-way comparison: numbers by value, texts by character (bSouple: case
// ignored); 105 when they are not of one kind.
int32_t nCompare(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, bool bSouple, int& nOrdre) {
  if (bEstTexte(nTypeA) && bEstTexte(nTypeB)) {
    std::wstring a = sTexte(pA, nTypeA), b = sTexte(pB, nTypeB);
    if (bSouple) {
      for (auto& c : a) c = cMinuscule(c);
      for (auto& c : b) c = cMinuscule(c);
    }
    const int n = a.compare(b);
    nOrdre = n < 0 ? -1 : (n > 0 ? 1 : 0);
    return kOk;
  }
  if (bEstTexte(nTypeA) || bEstTexte(nTypeB)) return kTypeNonGere;
  stNombre a, b;
  if (int32_t n = nLit(pA, nTypeA, a); n != kOk) return n;
  if (int32_t n = nLit(pB, nTypeB, b); n != kOk) return n;
  if (a.bReel || b.bReel) {
    const double x = rValeur(a), y = rValeur(b);
    nOrdre = x < y ? -1 : (x > y ? 1 : 0);
    return kOk;
  }
  stNombre d;
  if (!bCalculeExact(EOperation::Soustraction, a, b, d)) {
    nOrdre = a.m < 0 ? -1 : 1;  // only values of opposite signs overflow
    return kOk;
  }
  nOrdre = d.m < 0 ? -1 : (d.m > 0 ? 1 : 0);
  return kOk;
}

}  // namespace

#define ZVVM_HELPER extern "C" ZVVM_API

ZVVM_HELPER int32_t nConversionDepassementExt(const void* pSource, int32_t nTypeSource, void* pDestination,
                                              uint16_t nTypeDestination, int32_t, const void*) {
  std::memset(pDestination, 0, kTailleZone);
  if (int32_t nCode = 0; zvvm::bConversionBinaire(pSource, nTypeSource, pDestination, nTypeDestination, nCode)) {
    return nCode;
  }
  if (!bEstNombre(nTypeDestination) && !bEstTexte(nTypeDestination)) return kTypeNonGere;
  if (bEstTexte(nTypeSource) && bEstTexte(nTypeDestination)) {
    return nEcritTexte(sTexte(pSource, nTypeSource), pDestination, nTypeDestination);
  }
  stNombre st;
  if (int32_t n = nLit(pSource, nTypeSource, st); n != kOk) return n;
  return nEcrit(st, pDestination, nTypeDestination);
}

// Releases what a conversion or an operation left in a raw area.
ZVVM_HELPER void FinConversion(void* pValeur, uint16_t nType) {
  switch (nType & 0xFF) {
    case 16: case 19: case 28: case 148: case 149: zvvm::LibereChaine(tLit<void*>(pValeur)); break;
    case 18: case 110: std::free(tLit<void*>(pValeur)); break;
    case 13:
      if (auto* p = tLit<IDecimalVM*>(pValeur)) zvvm::LibereDecimal(p);
      break;
    default: break;
  }
  std::memset(pValeur, 0, kTailleZone);
}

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

#define ZVVM_TEST(nom, souple, expression)                                                               \
  ZVVM_HELPER int32_t nom(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, int32_t* pnResultat, \
                          int32_t, int32_t) {                                                            \
    int nOrdre = 0;                                                                                      \
    if (int32_t n = nCompare(pA, nTypeA, pB, nTypeB, souple, nOrdre); n != kOk) return n;               \
    *pnResultat = (expression);                                                                          \
    return kOk;                                                                                          \
  }
ZVVM_TEST(nComparaisonEx, false, nOrdre)
ZVVM_TEST(nEgaliteEx, false, nOrdre == 0)
ZVVM_TEST(nSuperieurEx, false, nOrdre > 0)
ZVVM_TEST(nInferieurEx, false, nOrdre < 0)
ZVVM_TEST(nPresqueEgalEx, true, nOrdre == 0)
ZVVM_TEST(nSoupleEgalEx, true, nOrdre == 0)
ZVVM_TEST(bCanCompareEx, false, 1)

// Text searches and logical operations are not part of the stand-in's rules.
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
