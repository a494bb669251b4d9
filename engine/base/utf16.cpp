#include "engine/base/utf16.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "engine/base/engine_alloc.h"

namespace {

bool bEstSurrogateHaut(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool bEstSurrogateBas(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool bEstContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

wint_t nMinuscule(char16_t c) { return std::towlower(static_cast<wint_t>(c)); }

// UTF-8 sequence length announced by a first byte; 0 for a continuation byte.
int nLongueurSequenceUTF8(unsigned char c) {
  if (c < 0x80) return 1;
  if (c < 0xC0) return 0;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  if (c < 0xFC) return 5;
  return 6;
}

// Decodes the character at p and moves p past it. A zero byte where a
// continuation byte is due ends the character there (the zero is not
// consumed); a continuation byte in first place gives "?" and moves one byte.
unsigned int nDecodeUTF8(const unsigned char*& p) {
  const int nLongueur = nLongueurSequenceUTF8(*p);
  if (nLongueur == 0) {
    ++p;
    return '?';
  }
  if (nLongueur == 1) return *p++;
  unsigned int nValeur = *p++ & (0x7Fu >> nLongueur);
  for (int i = 1; i < nLongueur && *p != 0; ++i) nValeur = (nValeur << 6) | (*p++ & 0x3Fu);
  return nValeur;
}

}  // namespace

size_t nLongueurU16(const char16_t* psz) {
  const char16_t* p = psz;
  while (*p != 0) ++p;
  return static_cast<size_t>(p - psz);
}

int nLongueurU16N(const char16_t* psz, int n) {
  int i = 0;
  while (i < n && psz[i] != 0) ++i;
  return i;
}

char16_t* pszCopieU16N(char16_t* pszDest, const char16_t* pszSource, int n) {
  if (n > 0) std::memcpy(pszDest, pszSource, static_cast<size_t>(n) * sizeof(char16_t));
  return pszDest;
}

int nCompareU16N(const char16_t* pszA, const char16_t* pszB, int n) {
  for (int i = 0; i < n; ++i) {
    const wint_t a = nMinuscule(pszA[i]);
    const wint_t b = nMinuscule(pszB[i]);
    if (a != b) return static_cast<int>(a) - static_cast<int>(b);
    if (a == 0) return 0;
  }
  return 0;
}

const char16_t* pszChercheU16(const char16_t* pszTexte, const char16_t* pszMotif, int n) {
  if (*pszMotif == 0) return pszTexte;
  if (n <= 0 || *pszTexte == 0) return nullptr;
  const size_t nMotif = nLongueurU16(pszMotif);
  const wint_t nPremier = nMinuscule(pszMotif[0]);
  for (size_t nPos = 0; nPos + nMotif <= static_cast<size_t>(n); ++nPos) {
    // A terminator met while comparing ends the text for every later position too.
    if (pszTexte[nPos] == 0) return nullptr;
    if (nMinuscule(pszTexte[nPos]) != nPremier) continue;
    size_t i = 1;
    for (; i < nMotif; ++i) {
      const char16_t c = pszTexte[nPos + i];
      if (c == 0) return nullptr;
      if (nMinuscule(c) != nMinuscule(pszMotif[i])) break;
    }
    if (i == nMotif) return pszTexte + nPos;
  }
  return nullptr;
}

CUTF16EnWide::CUTF16EnWide(const char16_t* pszSource, int nUnites) : m_pszTexte(m_aszLocal), m_nLongueur(0) {
  size_t nTotal = 0;
  if (nUnites == -1)
    nTotal = nLongueurU16(pszSource) + 1;
  else if (nUnites > 0)
    nTotal = static_cast<size_t>(nUnites);

  size_t nCaracteres = 0;
  for (size_t i = 0; i < nTotal; ++i, ++nCaracteres)
    if (bEstSurrogateHaut(pszSource[i]) && i + 1 < nTotal && bEstSurrogateBas(pszSource[i + 1])) ++i;

  if (nCaracteres > static_cast<size_t>(kCaracteresLocaux))
    m_pszTexte = static_cast<wchar_t*>(pAlloueOuException(nTailleTableauOuException(sizeof(wchar_t), nCaracteres)));
  size_t nEcrits = 0;
  for (size_t i = 0; i < nTotal; ++i) {
    const char16_t c = pszSource[i];
    if (bEstSurrogateHaut(c) && i + 1 < nTotal && bEstSurrogateBas(pszSource[i + 1])) {
      m_pszTexte[nEcrits++] = static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (pszSource[i + 1] - 0xDC00));
      ++i;
    } else {
      m_pszTexte[nEcrits++] = static_cast<wchar_t>(c);
    }
  }
  m_nLongueur = static_cast<int>(nEcrits);
}

CUTF16EnWide::~CUTF16EnWide() {
  if (m_pszTexte != m_aszLocal) std::free(m_pszTexte);
}

const char* pszCaractereUTF8Suivant(const char* p) {
  const unsigned char* q = reinterpret_cast<const unsigned char*>(p);
  int nLongueur = nLongueurSequenceUTF8(*q);
  if (nLongueur == 0) nLongueur = 6;
  ++q;
  for (int i = 1; i < nLongueur && bEstContinuation(*q); ++i) ++q;
  return reinterpret_cast<const char*>(q);
}

int nNbCaracteresUTF8Z(const char* p, int n) {
  int nCaracteres = 0;
  for (int i = 0; i < n && p[i] != 0; ++i)
    if (!bEstContinuation(static_cast<unsigned char>(p[i]))) ++nCaracteres;
  return nCaracteres;
}

size_t nTailleUTF8Z(const wchar_t* psz) {
  size_t nOctets = 0;
  for (; *psz != 0; ++psz) {
    const auto c = static_cast<unsigned int>(*psz);
    if (c < 0x80 || c > 0x10FFFF)
      nOctets += 1;
    else if (c < 0x800)
      nOctets += 2;
    else if (c < 0x10000)
      nOctets += 3;
    else
      nOctets += 4;
  }
  return nOctets;
}

unsigned int nLitCaractereUTF8(const char* p) {
  const unsigned char* q = reinterpret_cast<const unsigned char*>(p);
  return nDecodeUTF8(q);
}

bool bLitUnitePourUTF16(STLecteurUTF16& stLecteur, const char*& pCurseur, int& nReste) {
  if (nReste <= 0) return false;
  const ptrdiff_t nPlace = stLecteur.pFinSortie - stLecteur.pSortie;
  if (nPlace < 1) return false;
  const unsigned char* q = reinterpret_cast<const unsigned char*>(pCurseur);
  const int nLongueur = nLongueurSequenceUTF8(*q);
  unsigned int c;
  if (nLongueur > nReste) {
    // A sequence cut by the end of the bytes: one "?" and nothing left to read.
    c = '?';
  } else {
    c = nDecodeUTF8(q);
  }
  if (c >= 0x10000 && c <= 0x10FFFF) {
    if (nPlace < 2) return false;
    *stLecteur.pSortie++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
    *stLecteur.pSortie++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    // Values beyond U+10FFFF have no UTF-16 form.
    *stLecteur.pSortie++ = static_cast<char16_t>(c > 0x10FFFF ? '?' : c);
  }
  if (nLongueur > nReste) {
    nReste = 0;
  } else {
    nReste -= static_cast<int>(reinterpret_cast<const char*>(q) - pCurseur);
    pCurseur = reinterpret_cast<const char*>(q);
  }
  return true;
}

int nCopieWN(const wchar_t* pszSource, int nLongueur, wchar_t* pszDest, int nCapacite) {
  if (nLongueur == -1) nLongueur = static_cast<int>(std::wcslen(pszSource)) + 1;
  if (nLongueur < 0) nLongueur = 0;
  if (nCapacite <= 0) return nLongueur;
  const int nCopies = nLongueur < nCapacite ? nLongueur : nCapacite;
  std::wmemcpy(pszDest, pszSource, static_cast<size_t>(nCopies));
  return nCopies;
}

char* pszWideVersOctets(char* pszDest, size_t nTaille, const wchar_t* pszSource) {
  if (nTaille == 0) return pszDest;
  size_t i = 0;
  for (; nTaille - i > 1; ++i) {
    pszDest[i] = static_cast<char>(pszSource[i]);
    if (pszSource[i] == 0) return pszDest;
  }
  pszDest[i] = 0;
  return pszDest;
}
