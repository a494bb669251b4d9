#include "xml/base/codecs_xml.h"

#include <cstdlib>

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
