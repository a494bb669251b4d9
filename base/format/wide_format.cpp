#include "base/format/wide_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/text/cp1252.h"

namespace {

constexpr int64_t kLongueurMax = 0x7FFFFEFF;
// Beyond this, widths and precisions are clamped: the text could not be
// held anyway.
constexpr int64_t kBorne = 0x7FFFFFFF;
constexpr int kMaxPositions = 64;

enum class EArg { Aucun, Int, Int64, Double, LongDouble, Pointeur };
enum class ELongueur { Aucune, hh, h, l, ll, L, Large64, I32, w };

struct stCONVERSION {
  int nPosition = 0;  // argument index from 1, 0 when taken in order
  bool bGauche = false, bPlus = false, bEspace = false, bZero = false, bDiese = false;
  int64_t nLargeur = 0;
  bool bLargeurArg = false;
  int nPositionLargeur = 0;
  int64_t nPrecision = -1;
  bool bPrecisionArg = false;
  int nPositionPrecision = 0;
  ELongueur eLongueur = ELongueur::Aucune;
  int cLettre = 0;
};

union uVALEUR {
  int64_t n;
  double d;
  long double ld;
  const void* p;
};

template <class C>
bool bChiffre(C c) {
  return c >= '0' && c <= '9';
}

template <class C>
int64_t nLitNombre(const C*& p) {
  int64_t n = 0;
  while (bChiffre(*p)) {
    n = n * 10 + (*p++ - '0');
    if (n > kBorne) n = kBorne;
  }
  return n;
}

// "m$" after a star or a percent sign: the argument index, else 0 and the
// cursor unmoved.
template <class C>
int nLitPosition(const C*& p) {
  const C* q = p;
  const int64_t n = nLitNombre(q);
  if (q == p || *q != '$' || n == 0) return 0;
  p = q + 1;
  return n > kMaxPositions ? kMaxPositions + 1 : static_cast<int>(n);
}

// Parses one whole conversion, the cursor just after the percent sign; false
// when the format ends before its letter.
template <class C>
bool bLitConversion(const C*& p, stCONVERSION& c) {
  c = stCONVERSION{};
  c.nPosition = nLitPosition(p);
  for (;; ++p) {
    if (*p == '-') c.bGauche = true;
    else if (*p == '+') c.bPlus = true;
    else if (*p == ' ') c.bEspace = true;
    else if (*p == '0') c.bZero = true;
    else if (*p == '#') c.bDiese = true;
    else break;
  }
  if (*p == '*') {
    ++p;
    c.bLargeurArg = true;
    c.nPositionLargeur = nLitPosition(p);
  } else {
    c.nLargeur = nLitNombre(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      c.bPrecisionArg = true;
      c.nPositionPrecision = nLitPosition(p);
    } else {
      c.nPrecision = nLitNombre(p);
    }
  }
  switch (*p) {
    case 'h':
      ++p;
      c.eLongueur = ELongueur::h;
      if (*p == 'h') {
        ++p;
        c.eLongueur = ELongueur::hh;
      }
      break;
    case 'l':
      ++p;
      c.eLongueur = ELongueur::l;
      if (*p == 'l') {
        ++p;
        c.eLongueur = ELongueur::ll;
      }
      break;
    case 'L': ++p; c.eLongueur = ELongueur::L; break;
    case 'q': case 'j': case 'z': case 't': ++p; c.eLongueur = ELongueur::Large64; break;
    case 'w': ++p; c.eLongueur = ELongueur::w; break;
    case 'I':
      ++p;
      if (p[0] == '6' && p[1] == '4') {
        p += 2;
        c.eLongueur = ELongueur::Large64;
      } else if (p[0] == '3' && p[1] == '2') {
        p += 2;
        c.eLongueur = ELongueur::I32;
      } else {
        c.eLongueur = ELongueur::Large64;
      }
      break;
    default: break;
  }
  if (*p == 0) return false;
  c.cLettre = static_cast<int>(*p++);
  return true;
}

bool bEntier(int l) { return l == 'd' || l == 'i' || l == 'o' || l == 'u' || l == 'x' || l == 'X'; }
bool bReel(int l) {
  return l == 'e' || l == 'E' || l == 'f' || l == 'F' || l == 'g' || l == 'G' || l == 'a' || l == 'A';
}

EArg eArgument(const stCONVERSION& c) {
  const int l = c.cLettre;
  if (bEntier(l)) {
    return c.eLongueur == ELongueur::l || c.eLongueur == ELongueur::ll || c.eLongueur == ELongueur::Large64
               ? EArg::Int64
               : EArg::Int;
  }
  if (bReel(l)) return c.eLongueur == ELongueur::L ? EArg::LongDouble : EArg::Double;
  if (l == 'c' || l == 'C') return EArg::Int;
  if (l == 's' || l == 'S' || l == 'p' || l == 'n') return EArg::Pointeur;
  return EArg::Aucun;
}

// Whether a string or character conversion takes wide text, by the letter,
// its length letter and the width of the format.
template <class C>
bool bTexteLarge(const stCONVERSION& c) {
  if (c.eLongueur == ELongueur::h) return false;
  if (c.eLongueur == ELongueur::l || c.eLongueur == ELongueur::w) return true;
  const bool bMinuscule = c.cLettre == 's' || c.cLettre == 'c';
  return sizeof(C) == sizeof(wchar_t) ? bMinuscule : !bMinuscule;
}

// The arguments, taken in order from the list or, for a format with indexes,
// all read first by the types that the conversions give them.
class CArguments {
 public:
  explicit CArguments(va_list* pArgs) : m_pArgs(pArgs) {}

  template <class C>
  bool bPrepare(const C* pszFormat) {
    EArg aTypes[kMaxPositions] = {};
    int nMax = 0;
    bool bIndexes = false, bOrdre = false;
    auto fnNote = [&](int nPosition, EArg e) {
      if (nPosition == 0) {
        bOrdre = true;
        return true;
      }
      bIndexes = true;
      if (nPosition > kMaxPositions) return false;
      if (aTypes[nPosition - 1] != EArg::Aucun && aTypes[nPosition - 1] != e) return false;
      aTypes[nPosition - 1] = e;
      if (nPosition > nMax) nMax = nPosition;
      return true;
    };
    stCONVERSION c;
    for (const C* p = pszFormat; *p != 0;) {
      if (*p++ != '%') continue;
      if (*p == '%') {
        ++p;
        continue;
      }
      if (!bLitConversion(p, c)) break;
      if (c.bLargeurArg && !fnNote(c.nPositionLargeur, EArg::Int)) return false;
      if (c.bPrecisionArg && !fnNote(c.nPositionPrecision, EArg::Int)) return false;
      const EArg e = eArgument(c);
      if (e != EArg::Aucun && !fnNote(c.nPosition, e)) return false;
    }
    if (!bIndexes) return true;
    if (bOrdre) return false;  // indexes and ordered arguments do not mix
    for (int i = 0; i < nMax; ++i) {
      if (aTypes[i] == EArg::Aucun) return false;  // a gap: the type of that argument is unknown
      m_aValeurs[i] = uLit(aTypes[i]);
    }
    m_bIndexes = true;
    m_nNombre = nMax;
    return true;
  }

  uVALEUR uArgument(int nPosition, EArg e) {
    if (!m_bIndexes) return uLit(e);
    return nPosition >= 1 && nPosition <= m_nNombre ? m_aValeurs[nPosition - 1] : uVALEUR{};
  }

 private:
  uVALEUR uLit(EArg e) {
    uVALEUR u{};
    switch (e) {
      case EArg::Int: u.n = va_arg(*m_pArgs, int); break;
      case EArg::Int64: u.n = va_arg(*m_pArgs, long long); break;
      case EArg::Double: u.d = va_arg(*m_pArgs, double); break;
      case EArg::LongDouble: u.ld = va_arg(*m_pArgs, long double); break;
      case EArg::Pointeur: u.p = va_arg(*m_pArgs, const void*); break;
      case EArg::Aucun: break;
    }
    return u;
  }

  va_list* m_pArgs;
  bool m_bIndexes = false;
  int m_nNombre = 0;
  uVALEUR m_aValeurs[kMaxPositions];
};

// Width and precision of a conversion, star arguments read; a negative
// width asks for left alignment, a negative precision for none.
template <class C>
void ResoutLargeurs(stCONVERSION& c, CArguments& args) {
  if (c.bLargeurArg) {
    int64_t n = args.uArgument(c.nPositionLargeur, EArg::Int).n;
    if (n < 0) {
      c.bGauche = true;
      n = -n;
    }
    c.nLargeur = n;
  }
  if (c.bPrecisionArg) {
    const int64_t n = args.uArgument(c.nPositionPrecision, EArg::Int).n;
    c.nPrecision = n < 0 ? -1 : n;
  }
}

const wchar_t kNulLarge[] = L"(null)";
constexpr int64_t kLongueurNul = 6;

// Output bounded by the capacity; the length counts on past it.
class CSortie {
 public:
  CSortie(wchar_t* p, int64_t nCapacite) : m_p(p), m_nCapacite(p != nullptr ? nCapacite : 0) {}
  void Ajoute(wchar_t c) {
    if (m_n < m_nCapacite - 1) m_p[m_n] = c;
    ++m_n;
  }
  void Repete(wchar_t c, int64_t n) {
    if (n <= 0) return;
    const int64_t nEcrits = std::clamp<int64_t>(m_nCapacite - 1 - m_n, 0, n);
    for (int64_t i = 0; i < nEcrits; ++i) m_p[m_n + i] = c;
    m_n += n;
  }
  int64_t nReste() const { return m_nCapacite - 1 - m_n; }
  int64_t nLongueur() const { return m_n; }
  void Termine() {
    if (m_nCapacite > 0) m_p[m_n < m_nCapacite ? m_n : m_nCapacite - 1] = 0;
  }

 private:
  wchar_t* m_p;
  int64_t m_nCapacite;
  int64_t m_n = 0;
};

void Remplit(CSortie& sortie, int64_t nLargeur, int64_t nTexte) {
  if (nLargeur > nTexte) sortie.Repete(L' ', nLargeur - nTexte);
}

// Characters of a string argument, at most the precision.
int64_t nLongueurTexte(const void* p, bool bLarge, int64_t nPrecision) {
  const size_t nMax = nPrecision >= 0 ? static_cast<size_t>(nPrecision) : SIZE_MAX;
  return bLarge ? static_cast<int64_t>(::wcsnlen(static_cast<const wchar_t*>(p), nMax))
                : static_cast<int64_t>(::strnlen(static_cast<const char*>(p), nMax));
}

void FormateTexte(CSortie& sortie, const stCONVERSION& c, const void* p, bool bLarge) {
  if (p == nullptr) {
    p = kNulLarge;
    bLarge = true;
  }
  const int64_t n = nLongueurTexte(p, bLarge, c.nPrecision);
  if (!c.bGauche) Remplit(sortie, c.nLargeur, n);
  for (int64_t i = 0; i < n; ++i) {
    sortie.Ajoute(bLarge ? static_cast<const wchar_t*>(p)[i]
                         : cCP1252VersUnicode(static_cast<uint8_t>(static_cast<const char*>(p)[i])));
  }
  if (c.bGauche) Remplit(sortie, c.nLargeur, n);
}

void FormateCaractere(CSortie& sortie, const stCONVERSION& c, wchar_t ch) {
  if (!c.bGauche) Remplit(sortie, c.nLargeur, 1);
  sortie.Ajoute(ch);
  if (c.bGauche) Remplit(sortie, c.nLargeur, 1);
}

// Numbers go through the C library's 8-bit formatting of that one
// conversion, rebuilt from the parsed parts; its output is ASCII.
bool bFormateNombre(CSortie& sortie, const stCONVERSION& c, const uVALEUR& u, EArg e) {
  char szSpec[48];
  char* q = szSpec;
  *q++ = '%';
  if (c.bGauche) *q++ = '-';
  if (c.bPlus) *q++ = '+';
  if (c.bEspace) *q++ = ' ';
  if (c.bZero) *q++ = '0';
  if (c.bDiese) *q++ = '#';
  q += std::snprintf(q, 12, "%d", static_cast<int>(c.nLargeur));
  if (c.nPrecision >= 0) q += std::snprintf(q, 13, ".%d", static_cast<int>(c.nPrecision));
  if (e == EArg::Int64) {
    *q++ = 'l';
    *q++ = 'l';
  } else if (e == EArg::LongDouble) {
    *q++ = 'L';
  } else if (c.eLongueur == ELongueur::hh) {
    *q++ = 'h';
    *q++ = 'h';
  } else if (c.eLongueur == ELongueur::h) {
    *q++ = 'h';
  }
  *q++ = static_cast<char>(c.cLettre);
  *q = 0;
  auto fnFormate = [&](char* pDestination, size_t nTaille) {
    switch (e) {
      case EArg::Int64: return std::snprintf(pDestination, nTaille, szSpec, static_cast<long long>(u.n));
      case EArg::Double: return std::snprintf(pDestination, nTaille, szSpec, u.d);
      case EArg::LongDouble: return std::snprintf(pDestination, nTaille, szSpec, u.ld);
      case EArg::Pointeur: return std::snprintf(pDestination, nTaille, szSpec, u.p);
      default: return std::snprintf(pDestination, nTaille, szSpec, static_cast<int>(u.n));
    }
  };
  char aLocal[512];
  int n = fnFormate(aLocal, sizeof aLocal);
  if (n < 0) return false;
  // Only what still fits in the destination is written out in full; the
  // rest is counted.
  char* pTexte = aLocal;
  int64_t nEcrire = n;
  if (n >= static_cast<int>(sizeof aLocal)) {
    nEcrire = std::min<int64_t>(n, std::max<int64_t>(sortie.nReste(), 0));
    pTexte = static_cast<char*>(std::malloc(static_cast<size_t>(nEcrire) + 1));
    if (pTexte == nullptr) return false;
    fnFormate(pTexte, static_cast<size_t>(nEcrire) + 1);
  }
  for (int64_t i = 0; i < nEcrire; ++i) sortie.Ajoute(static_cast<unsigned char>(pTexte[i]));
  if (n > nEcrire) sortie.Repete(L' ', n - nEcrire);  // counted only: the destination is full
  if (pTexte != aLocal) std::free(pTexte);
  return true;
}

int64_t nEstimeTexte(const stCONVERSION& c, const void* p, bool bLarge) {
  int64_t n = p != nullptr ? nLongueurTexte(p, bLarge, c.nPrecision) : kLongueurNul;
  if (c.nPrecision >= 0 && n > c.nPrecision) n = c.nPrecision;
  // The width pads beyond the precision.
  return std::max<int64_t>(std::max<int64_t>(c.nLargeur, n), 1);
}

template <class C>
int64_t nEstimeConversion(const stCONVERSION& c, const uVALEUR& u, EArg e) {
  const int l = c.cLettre;
  const int64_t nDiese = c.bDiese ? 2 : 0;
  if (bEntier(l) || l == 'p') {
    // Sign and base prefix may come on top of a precision's digits.
    return std::max<int64_t>(32, c.nLargeur + std::max<int64_t>(c.nPrecision, 0) + 2) + nDiese;
  }
  if (bReel(l)) {
    // A fixed-point text holds all integer digits of the largest value.
    const int64_t nChiffres = e == EArg::LongDouble ? 4960 : 330;
    const int64_t nPrecision = c.nPrecision >= 0 ? c.nPrecision : 6;
    return std::max<int64_t>(512, c.nLargeur + nPrecision + nChiffres) + nDiese;
  }
  if (l == 'c' || l == 'C') return std::max<int64_t>(c.nLargeur, 2) + nDiese;
  if (l == 's' || l == 'S') return nEstimeTexte(c, u.p, bTexteLarge<C>(c)) + nDiese;
  if (l == '%') return std::max<int64_t>(c.nLargeur, 1);
  return nDiese;
}

template <class C>
int32_t nCalculeTaille(const C* pszFormat, va_list argsAppelant) {
  if (pszFormat == nullptr) return 0;
  va_list args;
  va_copy(args, argsAppelant);
  CArguments arguments(&args);
  int64_t nTotal = 0;
  if (arguments.bPrepare(pszFormat)) {
    stCONVERSION c;
    for (const C* p = pszFormat; *p != 0 && nTotal <= kBorne;) {
      if (*p != '%') {
        ++p;
        ++nTotal;
        continue;
      }
      ++p;
      if (*p == '%') {
        ++p;
        ++nTotal;
        continue;
      }
      if (!bLitConversion(p, c)) break;
      ResoutLargeurs<C>(c, arguments);
      const EArg e = eArgument(c);
      const uVALEUR u = e != EArg::Aucun ? arguments.uArgument(c.nPosition, e) : uVALEUR{};
      nTotal += nEstimeConversion<C>(c, u, e);
    }
  }
  va_end(args);
  return nTotal > kBorne ? static_cast<int32_t>(kBorne) : static_cast<int32_t>(nTotal);
}

// Formats at most nCapacite - 1 characters and a terminator; answers the
// length of the whole text (which may exceed the capacity), -1 for a format
// that cannot be followed.
int64_t nFormateLarge(wchar_t* pszDestination, int64_t nCapacite, const wchar_t* pszFormat, va_list argsAppelant) {
  CSortie sortie(pszDestination, nCapacite);
  if (pszFormat == nullptr) {
    sortie.Termine();
    return 0;
  }
  va_list args;
  va_copy(args, argsAppelant);
  CArguments arguments(&args);
  bool bBon = arguments.bPrepare(pszFormat);
  stCONVERSION c;
  for (const wchar_t* p = pszFormat; bBon && *p != 0 && sortie.nLongueur() <= kLongueurMax;) {
    if (*p != L'%') {
      sortie.Ajoute(*p++);
      continue;
    }
    ++p;
    if (*p == L'%') {
      sortie.Ajoute(*p++);
      continue;
    }
    if (!bLitConversion(p, c)) break;
    ResoutLargeurs<wchar_t>(c, arguments);
    const EArg e = eArgument(c);
    const uVALEUR u = e != EArg::Aucun ? arguments.uArgument(c.nPosition, e) : uVALEUR{};
    const int l = c.cLettre;
    if (l == 's' || l == 'S') {
      FormateTexte(sortie, c, u.p, bTexteLarge<wchar_t>(c));
    } else if (l == 'c' || l == 'C') {
      const wchar_t ch = bTexteLarge<wchar_t>(c) ? static_cast<wchar_t>(u.n)
                                                 : cCP1252VersUnicode(static_cast<uint8_t>(u.n));
      FormateCaractere(sortie, c, ch);
    } else if (l == '%') {
      FormateCaractere(sortie, c, L'%');
    } else if (bEntier(l) || bReel(l) || l == 'p') {
      bBon = bFormateNombre(sortie, c, u, e);
    }
    // "%n" and unknown letters produce nothing.
  }
  va_end(args);
  sortie.Termine();
  if (!bBon || sortie.nLongueur() > kLongueurMax) return -1;
  return sortie.nLongueur();
}

}  // namespace

int nFormateTexteV(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszFormat, va_list args) {
  if (nTaille == 0) {
    errno = ERANGE;
    return -1;
  }
  const int64_t n = nFormateLarge(pszBuffer, static_cast<int64_t>(std::min<size_t>(nTaille, kBorne)), pszFormat, args);
  if (n < 0) {
    errno = EINVAL;
    return -1;
  }
  if (static_cast<size_t>(n) >= nTaille) {
    errno = ERANGE;
    return -1;
  }
  return static_cast<int>(n);
}

int nFormateTexteN(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = nFormateTexteV(pszBuffer, nTaille, pszFormat, args);
  va_end(args);
  return n;
}

int nFormateTexteAlloue(wchar_t** ppszBuffer, const wchar_t* pszFormat, va_list args) {
  // The estimate bounds the text, so one pass is the rule; the loop only
  // guards a short estimate.
  int64_t nCapacite = static_cast<int64_t>(nCalculeTailleFormatW(pszFormat, args)) + 1;
  for (;;) {
    auto* p = static_cast<wchar_t*>(std::realloc(*ppszBuffer, static_cast<size_t>(nCapacite) * sizeof(wchar_t)));
    if (p == nullptr) break;
    *ppszBuffer = p;
    va_list copie;
    va_copy(copie, args);
    const int64_t n = nFormateLarge(p, nCapacite, pszFormat, copie);
    va_end(copie);
    if (n < 0) break;
    if (n < nCapacite) return static_cast<int>(n);
    if (n + 1 > kLongueurMax) break;
    nCapacite = std::max<int64_t>(nCapacite * 2, n + 1);
  }
  std::free(*ppszBuffer);
  *ppszBuffer = nullptr;
  return -1;
}

int32_t nCalculeTailleFormatW(const wchar_t* pszFormat, va_list args) { return nCalculeTaille(pszFormat, args); }
int32_t nCalculeTailleFormatA(const char* pszFormat, va_list args) { return nCalculeTaille(pszFormat, args); }
