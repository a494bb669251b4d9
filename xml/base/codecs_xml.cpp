#include "xml/base/codecs_xml.h"

#include <algorithm>
#include <cstdlib>

#include "base/base64/base64.h"

namespace {

void Hexa(const unsigned char* p, size_t n, char*& psz, const char* pszChiffres) {
  for (size_t i = 0; i < n; ++i) {
    *psz++ = pszChiffres[p[i] >> 4];
    *psz++ = pszChiffres[p[i] & 0x0F];
  }
}

constexpr const char* kpszMinuscules = "0123456789abcdef";

}  // namespace

void FormateUUID128(const unsigned char* pOctets, char* pszTexte) {
  static constexpr size_t kanGroupes[] = {4, 2, 2, 2, 6};
  for (size_t i = 0; i < 5; ++i) {
    if (i > 0) *pszTexte++ = '-';
    Hexa(pOctets, kanGroupes[i], pszTexte, kpszMinuscules);
    pOctets += kanGroupes[i];
  }
  *pszTexte = 0;
}

void FormateUUID256(const unsigned char* pOctets, char* pszTexte) {
  Hexa(pOctets, 32, pszTexte, kpszMinuscules);
  *pszTexte = 0;
}

bool EncodeHexaAlloue(const void* pDonnees, size_t nOctets, char** ppszTexte, size_t* pnLongueur) {
  *ppszTexte = nullptr;
  *pnLongueur = 0;
  char* psz = static_cast<char*>(std::malloc(nOctets * 2 + 1));
  if (psz == nullptr) return false;
  char* p = psz;
  Hexa(static_cast<const unsigned char*>(pDonnees), nOctets, p, "0123456789ABCDEF");
  *p = 0;
  *ppszTexte = psz;
  *pnLongueur = nOctets * 2;
  return true;
}

bool DecodeBase64Alloue(const char* pTexte, size_t nLongueur, unsigned char** ppOctets, size_t* pnLongueur) {
  *ppOctets = nullptr;
  *pnLongueur = 0;
  // Room for what the groups of four can give, and for what the decoder
  // may write whatever the text holds.
  const size_t nGroupes = nLongueur / 4 + (nLongueur % 4 != 0 ? 1 : 0);
  const size_t nTaille = std::max(nGroupes * 3, nTailleDecodeeBase64(nLongueur)) + 1;
  auto* p = static_cast<unsigned char*>(std::malloc(nTaille));
  if (p == nullptr) return false;
  size_t n = 0;
  if (!DecodeBase64(pTexte, nLongueur, p, &n)) {
    std::free(p);
    return false;
  }
  p[n] = 0;
  *ppOctets = p;
  *pnLongueur = n;
  return true;
}

bool DecodeHexaAlloue(const char* pTexte, size_t nLongueur, unsigned char** ppOctets, size_t* pnLongueur) {
  *ppOctets = nullptr;
  *pnLongueur = 0;
  auto* p = static_cast<unsigned char*>(std::malloc(nLongueur + 1));
  if (p == nullptr) return false;
  size_t n = 0;
  size_t i = 0;
  while (i < nLongueur) {
    if (pTexte[i] == '\r') {
      if (i + 1 == nLongueur) break;
      p[n++] = '\r';
      if (pTexte[i + 1] == '\n') {
        p[n++] = '\n';
        ++i;
      }
      ++i;
      continue;
    }
    if (pTexte[i] == '\n') {
      ++i;
      continue;
    }
    const bool bPaire = i + 1 < nLongueur && pTexte[i + 1] != '\r';
    const char szPaire[3] = {pTexte[i], bPaire ? pTexte[i + 1] : '\0', '\0'};
    p[n++] = static_cast<unsigned char>(std::strtol(szPaire, nullptr, 16));
    i += bPaire ? 2 : 1;
  }
  p[n] = 0;
  *ppOctets = p;
  *pnLongueur = n;
  return true;
}
