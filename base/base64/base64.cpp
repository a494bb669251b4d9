#include "base/base64/base64.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/error/result_codes.h"
#include "base/string/xystring.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupesParLigne = 18;

constexpr int8_t kBlanc = -2;
constexpr int8_t kInvalide = -1;

struct TableDecodage {
  int8_t anValeur[256];
  constexpr TableDecodage() : anValeur() {
    for (auto& n : anValeur) n = kInvalide;
    for (int i = 0; i < 64; ++i) anValeur[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    anValeur[' '] = anValeur['\t'] = anValeur['\r'] = anValeur['\n'] = kBlanc;
  }
};
constexpr TableDecodage kDecodage;

// Writes the bytes of a group of nValeurs values (2 to 4) held in the low bits.
unsigned char* EcritGroupe(unsigned char* pSortie, uint32_t nGroupe, int nValeurs) {
  nGroupe <<= 6 * (4 - nValeurs);
  for (int i = 0; i < nValeurs - 1; ++i) *pSortie++ = static_cast<unsigned char>(nGroupe >> (16 - 8 * i));
  return pSortie;
}

// Decodes into pSortie; null when the text is not Base64. A group holds at
// most 4 characters and makes at most 3 bytes, so the output stays within
// nTailleDecodeeBase64 of the text's length.
unsigned char* pDecode(const unsigned char* p, const unsigned char* pFin, unsigned char* pSortie) {
  uint32_t nGroupe = 0;
  int nValeurs = 0;
  int nPadding = 0;
  for (; p < pFin; ++p) {
    const int8_t nValeur = kDecodage.anValeur[*p];
    if (nValeur == kBlanc) continue;
    if (*p == '=') {
      // Padding ends a group of 2 or 3 values.
      if (nValeurs < 2) return nullptr;
      if (nValeurs + ++nPadding < 4) continue;
    } else {
      if (nValeur == kInvalide || nPadding != 0) return nullptr;
      nGroupe = (nGroupe << 6) | static_cast<uint32_t>(nValeur);
      if (++nValeurs < 4) continue;
    }
    pSortie = EcritGroupe(pSortie, nGroupe, nValeurs);
    nGroupe = 0;
    nValeurs = 0;
    nPadding = 0;
  }
  // A last group may leave out its padding, but not half of it, and a lone
  // value makes no byte.
  if (nPadding != 0 || nValeurs == 1) return nullptr;
  return nValeurs == 0 ? pSortie : EcritGroupe(pSortie, nGroupe, nValeurs);
}

}  // namespace

size_t nTailleBase64(size_t nOctets, bool bRetourLigne) {
  const size_t nTaille = (nOctets + 2) / 3 * 4;
  return bRetourLigne ? nTaille + nOctets / (3 * kGroupesParLigne) * 2 : nTaille;
}

// Each group is read whole before its characters are written, so the source
// may lie in the destination as long as it starts far enough behind.
void EncodeBase64(const void* pOctets, size_t nOctets, char* pszDestination, bool bRetourLigne) {
  const auto* p = static_cast<const unsigned char*>(pOctets);
  char* pSortie = pszDestination;
  size_t nGroupes = 0;
  for (; nOctets >= 3; nOctets -= 3, p += 3) {
    const unsigned b0 = p[0], b1 = p[1], b2 = p[2];
    *pSortie++ = kAlphabet[b0 >> 2];
    *pSortie++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *pSortie++ = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
    *pSortie++ = kAlphabet[b2 & 63];
    if (bRetourLigne && ++nGroupes % kGroupesParLigne == 0) {
      *pSortie++ = '\r';
      *pSortie++ = '\n';
    }
  }
  if (nOctets != 0) {
    const unsigned b0 = p[0], b1 = nOctets == 2 ? p[1] : 0;
    *pSortie++ = kAlphabet[b0 >> 2];
    *pSortie++ = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    *pSortie++ = nOctets == 2 ? kAlphabet[(b1 & 15) << 2] : '=';
    *pSortie++ = '=';
  }
  *pSortie = 0;
}

char* pszEncodeBase64Alloue(const void* pOctets, size_t nOctets, char** ppszTexte, size_t* pnLongueur,
                            bool bRetourLigne) {
  const size_t nLongueur = nTailleBase64(nOctets, bRetourLigne);
  *pnLongueur = nLongueur;
  auto* pszTexte = static_cast<char*>(malloc(nLongueur + 1));
  if (pszTexte != nullptr) EncodeBase64(pOctets, nOctets, pszTexte, bRetourLigne);
  *ppszTexte = pszTexte;
  return pszTexte;
}

size_t EncodeBase64InPlace(char* pTampon, size_t nOctets) {
  const size_t nLongueur = nTailleBase64(nOctets, false);
  // Moved to the end, the bytes stay ahead of the text written over them.
  char* pSource = pTampon + (nLongueur - nOctets);
  memmove(pSource, pTampon, nOctets);
  EncodeBase64(pSource, nOctets, pTampon, false);
  return nLongueur;
}

int32_t nEncodeBase64EnPlace(CXYString<char>& s) {
  const size_t nOctets = static_cast<size_t>(s.nGetLongueurOctets());
  if (nOctets == 0) return 0;
  const size_t nLongueur = nTailleBase64(nOctets, false);
  if (nLongueur > static_cast<size_t>(INT32_MAX)) return kCodeTropLong;
  const int32_t nCode = s.nSetTaille(static_cast<int32_t>(nLongueur));
  if (nCode > 99 || s.pGetTampon() == nullptr) return nCode > 99 ? nCode : kCodeSansMemoire;
  EncodeBase64InPlace(s.pGetTampon(), nOctets);
  return 0;
}

size_t nTailleDecodeeBase64(size_t nLongueur) { return (nLongueur + 3) / 4 * 3; }

bool DecodeBase64(const char* pTexte, size_t nLongueur, void* pDestination, size_t* pnLongueur) {
  auto* const pDebut = static_cast<unsigned char*>(pDestination);
  const auto* p = reinterpret_cast<const unsigned char*>(pTexte);
  unsigned char* pFinSortie = pDecode(p, p + nLongueur, pDebut);
  const bool bValide = pFinSortie != nullptr;
  if (!bValide) pFinSortie = pDebut;
  *pFinSortie = 0;
  *pnLongueur = static_cast<size_t>(pFinSortie - pDebut);
  return bValide;
}
