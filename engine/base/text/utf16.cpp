#include "engine/base/text/utf16.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "engine/base/containers/engine_alloc.h"

namespace {

bool bEstContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

wint_t nMinuscule(char16_t c) { return std::towlower(static_cast<wint_t>(c)); }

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
  if (nUnites < -1 || nUnites == 0) return;
  const int32_t nCaracteres = nUTF16VersUTF32(pszSource, nUnites, nullptr, 0);
  if (nCaracteres > kCaracteresLocaux)
    m_pszTexte = static_cast<wchar_t*>(
        pAlloueOuException(nTailleTableauOuException(sizeof(wchar_t), static_cast<size_t>(nCaracteres))));
  m_nLongueur = nUTF16VersUTF32(pszSource, nUnites, m_pszTexte, nCaracteres);
}

CUTF16EnWide::~CUTF16EnWide() {
  if (m_pszTexte != m_aszLocal) std::free(m_pszTexte);
}

int32_t nUTF16VersMultiByte(int32_t nPageCode, uint32_t dwFlags, const char16_t* pszSource, int32_t nUnites,
                            char* pDestination, int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise) {
  const CUTF16EnWide clWide(pszSource, nUnites);
  if (clWide.nLongueur() == 0) return 0;
  return nWideCharToMultiByte(nPageCode, dwFlags, clWide.pszTexte(), clWide.nLongueur(), pDestination, nTaille,
                              pszDefaut, pbDefautUtilise);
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

unsigned int nLitCaractereUTF8(const char* p) { return nDecodeCaractereUTF8(p); }

bool bLitUnitePourUTF16(STLecteurUTF16& stLecteur, const char*& pCurseur, int& nReste) {
  if (nReste <= 0) return false;
  const ptrdiff_t nPlace = stLecteur.pFinSortie - stLecteur.pSortie;
  if (nPlace < 1) return false;
  const char* pLecture = pCurseur;
  int64_t nRestant = nReste;
  const uint32_t c = nDecodeCaractereUTF8N(pLecture, nRestant);
  if (c >= 0x10000 && c <= 0x10FFFF) {
    if (nPlace < 2) return false;
    *stLecteur.pSortie++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
    *stLecteur.pSortie++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    // Values beyond U+10FFFF have no UTF-16 form.
    *stLecteur.pSortie++ = static_cast<char16_t>(c > 0x10FFFF ? '?' : c);
  }
  pCurseur = pLecture;
  nReste = static_cast<int>(nRestant);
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
