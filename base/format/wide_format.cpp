#include "base/format/wide_format.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>

namespace {

// Largest text the formatter builds: the value-layer limit of 0x7FFFFEFF bytes.
constexpr size_t kMaxCaracteres = 0x7FFFFEFFu / sizeof(wchar_t);

bool bEstChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Copies digits from *pp to *ppOut, advancing both.
void CopieChiffres(const wchar_t*& p, wchar_t*& pOut) {
  while (bEstChiffre(*p)) *pOut++ = *p++;
}

// Copies a width or precision: "*", "*<n>$" or digits.
void CopieTailleOuEtoile(const wchar_t*& p, wchar_t*& pOut) {
  if (*p != L'*') {
    CopieChiffres(p, pOut);
    return;
  }
  *pOut++ = *p++;
  const wchar_t* pDebut = p;
  while (bEstChiffre(*p)) ++p;
  if (p != pDebut && *p == L'$') {
    for (const wchar_t* q = pDebut; q <= p; ++q) *pOut++ = *q;
    ++p;
  } else {
    p = pDebut;
  }
}

// Rewrites one conversion that starts after its "%" at p into pOut. The whole
// conversion is read (position, flags, width, precision, length) before its
// letter is looked at, so that a letter is never mistaken for a flag or the
// reverse. Answers the position after the conversion.
const wchar_t* ReecritConversion(const wchar_t* p, wchar_t*& pOut) {
  if (*p == L'%') {
    *pOut++ = *p++;
    return p;
  }
  // Digits followed by "$" are a position; otherwise they are the width.
  const wchar_t* pChiffres = p;
  while (bEstChiffre(*p)) ++p;
  if (p != pChiffres && *p == L'$') {
    for (const wchar_t* q = pChiffres; q <= p; ++q) *pOut++ = *q;
    ++p;
  } else {
    p = pChiffres;
  }
  while (*p != 0 && std::wcschr(L"-+ #0'I", *p) != nullptr) *pOut++ = *p++;
  CopieTailleOuEtoile(p, pOut);
  if (*p == L'.') {
    *pOut++ = *p++;
    CopieTailleOuEtoile(p, pOut);
  }
  const wchar_t* pLongueur = p;
  while (*p != 0 && std::wcschr(L"hlLqjzt", *p) != nullptr) ++p;
  const wchar_t* pFinLongueur = p;
  if (*p == L's' || *p == L'S') {
    // The length decides when given; otherwise the case of the letter does.
    bool bLarge = *p == L's';
    for (const wchar_t* q = pLongueur; q < pFinLongueur; ++q) {
      if (*q == L'h') bLarge = false;
      if (*q == L'l') bLarge = true;
    }
    if (bLarge) *pOut++ = L'l';
    *pOut++ = L's';
    return p + 1;
  }
  for (const wchar_t* q = pLongueur; q < pFinLongueur; ++q) *pOut++ = *q;
  if (*p != 0) *pOut++ = *p++;
  return p;
}

// Rewrites the format for the C library into pOut, which has room for
// 2 × length + 1 characters (a conversion grows by at most one character and
// takes at least two).
void ReecritFormat(const wchar_t* pszFormat, wchar_t* pOut) {
  const wchar_t* p = pszFormat;
  while (*p != 0) {
    if (*p != L'%') {
      *pOut++ = *p++;
      continue;
    }
    *pOut++ = *p++;
    p = ReecritConversion(p, pOut);
  }
  *pOut = 0;
}

// Result of one formatting attempt into a buffer of fixed size.
enum class Essai { kOk, kTropPetit, kErreur };

// Formats the rewritten format. A result of -1 means "too small" only when the
// C library filled the whole buffer without an end mark; an earlier end mark
// or an errno means the conversion itself failed, which a larger buffer would
// not mend.
Essai FormateReecrit(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszReecrit, va_list args, int* pnLongueur) {
  errno = 0;
  const int nLongueur = std::vswprintf(pszBuffer, nTaille, pszReecrit, args);
  if (nLongueur >= 0) {
    *pnLongueur = nLongueur;
    return Essai::kOk;
  }
  const bool bPlein = errno == 0 && std::wmemchr(pszBuffer, 0, nTaille - 1) == nullptr;
  pszBuffer[nTaille - 1] = 0;
  if (bPlein) {
    errno = ERANGE;
    return Essai::kTropPetit;
  }
  if (errno == 0) errno = EINVAL;
  return Essai::kErreur;
}

// Holds the rewritten format: on the stack for usual formats, else allocated.
class FormatReecrit {
 public:
  explicit FormatReecrit(const wchar_t* pszFormat) {
    const size_t nLongueur = std::wcslen(pszFormat);
    wchar_t* pZone = m_szLocal;
    if (nLongueur >= kLocal / 2) {
      if (nLongueur > kMaxCaracteres) return;
      m_pAlloue.reset(new (std::nothrow) wchar_t[2 * nLongueur + 1]);
      pZone = m_pAlloue.get();
      if (pZone == nullptr) return;
    }
    ReecritFormat(pszFormat, pZone);
    m_psz = pZone;
  }
  // Null when the format could not be held.
  const wchar_t* psz() const { return m_psz; }

 private:
  static constexpr size_t kLocal = 256;
  wchar_t m_szLocal[kLocal];
  std::unique_ptr<wchar_t[]> m_pAlloue;
  const wchar_t* m_psz = nullptr;
};

}  // namespace

int nFormateTexteV(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszFormat, va_list args) {
  if (pszBuffer == nullptr || nTaille == 0 || pszFormat == nullptr) {
    errno = EINVAL;
    return -1;
  }
  const FormatReecrit format(pszFormat);
  if (format.psz() == nullptr) {
    pszBuffer[0] = 0;
    errno = ENOMEM;
    return -1;
  }
  int nLongueur = -1;
  va_list copie;
  va_copy(copie, args);
  const Essai essai = FormateReecrit(pszBuffer, nTaille, format.psz(), copie, &nLongueur);
  va_end(copie);
  return essai == Essai::kOk ? nLongueur : -1;
}

int nFormateTexteN(wchar_t* pszBuffer, size_t nTaille, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int nLongueur = nFormateTexteV(pszBuffer, nTaille, pszFormat, args);
  va_end(args);
  return nLongueur;
}

int nFormateTexteAlloue(wchar_t** ppszBuffer, const wchar_t* pszFormat, va_list args) {
  if (ppszBuffer == nullptr) return -1;
  auto echec = [ppszBuffer]() {
    std::free(*ppszBuffer);
    *ppszBuffer = nullptr;
    return -1;
  };
  if (pszFormat == nullptr) return echec();
  const FormatReecrit format(pszFormat);
  if (format.psz() == nullptr) return echec();
  const size_t nLongueurFormat = std::wcslen(pszFormat);
  size_t nTaille = nLongueurFormat / 8 * 8 + 8;
  for (;;) {
    auto* pNouveau = static_cast<wchar_t*>(std::realloc(*ppszBuffer, nTaille * sizeof(wchar_t)));
    if (pNouveau == nullptr) return echec();
    *ppszBuffer = pNouveau;
    int nLongueur = -1;
    va_list copie;
    va_copy(copie, args);
    const Essai essai = FormateReecrit(pNouveau, nTaille, format.psz(), copie, &nLongueur);
    const int nErreur = errno;
    va_end(copie);
    if (essai == Essai::kOk) return nLongueur;
    if (essai == Essai::kErreur) {
      if (nErreur != EILSEQ) return echec();
      // An 8-bit text the locale cannot read: show the format rather than nothing.
      if (nTaille <= nLongueurFormat) {
        pNouveau = static_cast<wchar_t*>(std::realloc(*ppszBuffer, (nLongueurFormat + 1) * sizeof(wchar_t)));
        if (pNouveau == nullptr) return echec();
        *ppszBuffer = pNouveau;
      }
      std::wmemcpy(pNouveau, pszFormat, nLongueurFormat + 1);
      return static_cast<int>(nLongueurFormat);
    }
    if (nTaille > kMaxCaracteres / 2) return echec();
    nTaille *= 2;
  }
}
