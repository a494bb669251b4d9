#include "base/system/system_helpers.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

// Appends n characters at *pnLongueur if they fit with the end mark.
bool bAjoute(wchar_t* pszSortie, size_t nTaille, size_t* pnLongueur, const wchar_t* psz, size_t n) {
  if (n >= nTaille - *pnLongueur) return false;
  std::wmemcpy(pszSortie + *pnLongueur, psz, n);
  *pnLongueur += n;
  pszSortie[*pnLongueur] = 0;
  return true;
}

int32_t nSature(int64_t n) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool ComposeChemin(wchar_t* pszSortie, size_t nTaille, const wchar_t* /*pszIgnore*/, const wchar_t* pszDossier,
                   const wchar_t* pszNom, const wchar_t* pszExtension) {
  if (pszSortie == nullptr || nTaille == 0) return false;
  pszSortie[0] = 0;
  size_t n = 0;
  const size_t nDossier = pszDossier != nullptr ? std::wcslen(pszDossier) : 0;
  bool bOk = bAjoute(pszSortie, nTaille, &n, pszDossier, nDossier);
  // No folder gives a name relative to the current one, not to the root.
  if (bOk && nDossier > 0 && pszDossier[nDossier - 1] != L'/') bOk = bAjoute(pszSortie, nTaille, &n, L"/", 1);
  if (bOk && pszNom != nullptr && *pszNom != 0) {
    bOk = bAjoute(pszSortie, nTaille, &n, pszNom, std::wcslen(pszNom));
    if (bOk && pszExtension != nullptr && *pszExtension != 0) {
      if (*pszExtension != L'.') bOk = bAjoute(pszSortie, nTaille, &n, L".", 1);
      if (bOk) bOk = bAjoute(pszSortie, nTaille, &n, pszExtension, std::wcslen(pszExtension));
    }
  }
  if (!bOk) pszSortie[0] = 0;
  return bOk;
}

void ZeroMemoire(void* pBuffer, size_t nOctets) {
  if (nOctets != 0) std::memset(pBuffer, 0, nOctets);
}

int32_t nMultiplieDivise(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t nProduit = int64_t{a} * b;
  int64_t nDiviseur = c;
  if (nDiviseur < 0) {
    nProduit = -nProduit;
    nDiviseur = -nDiviseur;
  }
  const int64_t nDemi = nDiviseur / 2;
  // Halves away from zero: add half the divisor to the magnitude.
  const int64_t nQuotient = nProduit >= 0 ? (nProduit + nDemi) / nDiviseur : -((-nProduit + nDemi) / nDiviseur);
  if (nQuotient < std::numeric_limits<int32_t>::min() || nQuotient > std::numeric_limits<int32_t>::max()) return -1;
  return static_cast<int32_t>(nQuotient);
}

bool bRectVide(const stRECTANGLE* pRect) {
  return pRect->nGauche >= pRect->nDroite || pRect->nHaut >= pRect->nBas;
}

void VideRect(stRECTANGLE* pRect) { *pRect = stRECTANGLE{0, 0, 0, 0}; }

void AgranditRect(stRECTANGLE* pRect, int32_t dx, int32_t dy) {
  pRect->nGauche = nSature(int64_t{pRect->nGauche} - dx);
  pRect->nHaut = nSature(int64_t{pRect->nHaut} - dy);
  pRect->nDroite = nSature(int64_t{pRect->nDroite} + dx);
  pRect->nBas = nSature(int64_t{pRect->nBas} + dy);
}

bool bUnionRect(stRECTANGLE* pSortie, const stRECTANGLE* pA, const stRECTANGLE* pB) {
  const bool bVideA = bRectVide(pA);
  const bool bVideB = bRectVide(pB);
  if (bVideA && bVideB) {
    VideRect(pSortie);
    return false;
  }
  if (bVideA || bVideB) {
    *pSortie = bVideA ? *pB : *pA;
    return true;
  }
  *pSortie = stRECTANGLE{std::min(pA->nGauche, pB->nGauche), std::min(pA->nHaut, pB->nHaut),
                         std::max(pA->nDroite, pB->nDroite), std::max(pA->nBas, pB->nBas)};
  return true;
}

bool bIntersectionRect(stRECTANGLE* pSortie, const stRECTANGLE* pA, const stRECTANGLE* pB) {
  if (bRectVide(pA) || bRectVide(pB) || pA->nGauche >= pB->nDroite || pB->nGauche >= pA->nDroite ||
      pA->nHaut >= pB->nBas || pB->nHaut >= pA->nBas) {
    VideRect(pSortie);
    return false;
  }
  *pSortie = stRECTANGLE{std::max(pA->nGauche, pB->nGauche), std::max(pA->nHaut, pB->nHaut),
                         std::min(pA->nDroite, pB->nDroite), std::min(pA->nBas, pB->nBas)};
  return true;
}
