// Small system helpers: path joining, zeroing, rounded multiply-divide and
// rectangles (left, top, right, bottom; empty when left >= right or
// top >= bottom).
#pragma once

#include <cstddef>
#include <cstdint>

struct stRECTANGLE {
  int32_t nGauche;
  int32_t nHaut;
  int32_t nDroite;
  int32_t nBas;
};

// Joins the folder and "/" unless it ends with one (nothing without a folder), then, when
// the name is not empty, the name and the extension with a "." in front unless
// it has one. The output holds nTaille characters; false (and an empty
// output) when the path does not fit.
bool ComposeChemin(wchar_t* pszSortie, size_t nTaille, const wchar_t* pszIgnore, const wchar_t* pszDossier,
                   const wchar_t* pszNom, const wchar_t* pszExtension);

void ZeroMemoire(void* pBuffer, size_t nOctets);

// a × b / c on 64 bits, rounded to the nearest with halves away from zero;
// -1 when c is 0 or the result does not fit 32 bits.
int32_t nMultiplieDivise(int32_t a, int32_t b, int32_t c);

bool bRectVide(const stRECTANGLE* pRect);
void VideRect(stRECTANGLE* pRect);
// Moves the sides outwards by dx and dy (inwards when negative), saturating
// at the 32-bit limits.
void AgranditRect(stRECTANGLE* pRect, int32_t dx, int32_t dy);
// Smallest rectangle holding both; both empty: all zeros and false.
bool bUnionRect(stRECTANGLE* pSortie, const stRECTANGLE* pA, const stRECTANGLE* pB);
// The overlap of two rectangles; none: all zeros and false.
bool bIntersectionRect(stRECTANGLE* pSortie, const stRECTANGLE* pA, const stRECTANGLE* pB);
