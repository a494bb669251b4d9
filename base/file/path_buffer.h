// Path buffer: a path kept inline (no allocation) up to 260 characters, in a
// reference-counted wide string beyond. Invariant: when the long text is set
// it is the path and the inline text is empty; otherwise the inline text is
// the path. Operations that reserve room for a later suffix keep the inline
// form only up to 247 characters (the reserve flag).
#pragma once

#include <cstdint>

#include "base/file/path.h"
#include "base/string/xystring.h"

struct CTamponChemin {
  wchar_t szTexte[kLongueurCheminCourt + 1];
  CXYString<wchar_t> sLong;

  CTamponChemin() { szTexte[0] = 0; }
};

void InitTamponChemin(CTamponChemin& st, const wchar_t* pszTexte);
void LibereTamponChemin(CTamponChemin& st);
// The current text and its length.
const wchar_t* pszTexteTamponChemin(const CTamponChemin& st);
int32_t nLongueurTamponChemin(const CTamponChemin& st);
void AffecteTamponChemin(CTamponChemin& st, const wchar_t* pszTexte, int32_t nLongueur);
void AjouteTamponChemin(CTamponChemin& st, const wchar_t* pszTexte, int32_t nLongueur);
// Appends exactly nLongueur characters (-1: up to the terminator), with no
// separator; a text inside the buffer itself is copied first.
void AjouteTexteTamponChemin(CTamponChemin& st, const wchar_t* pszTexte, int32_t nLongueur);
void ChangeExtensionTamponChemin(CTamponChemin& st, const wchar_t* pszExtension);
const wchar_t* pszExtensionTamponChemin(const CTamponChemin& st);
void GetChaineTamponChemin(CXYString<wchar_t>& sChaine, const CTamponChemin& st);
// Room for n characters, path length n (characters past the old end are
// left as they are); false when memory runs out (the buffer is unchanged).
bool ReserveTamponChemin(CTamponChemin& st, int32_t n, bool bReserve);
int32_t nNormaliseTamponChemin(CTamponChemin& st, const wchar_t* pszChemin, bool bReserve);
bool bAffecteTamponCheminNormalise(CTamponChemin& st, const wchar_t* pszChemin, bool bReserve);
void SupprimeSeparateurFinalTamponChemin(CTamponChemin& st);
void SeparateursSlashTamponChemin(CTamponChemin& st);
void GardeRepertoireTamponChemin(CTamponChemin& st);
void GardeNomFichierTamponChemin(CTamponChemin& st);
bool bRemonteRepertoireTamponChemin(CTamponChemin& st);
void ResoutRelatifTamponChemin(CTamponChemin& st, const wchar_t* pszBase);
