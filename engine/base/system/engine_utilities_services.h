// Engine utilities that lean on the engine's neighbours: the folding of
// texts by the platform's Unicode manager (the full-text filter of case and
// accents), the clear copy of a masked text, the names and item types of
// the spatial language types, and the type names of values. Safe from any thread as far as their arguments
// are not shared; the Unicode manager is obtained through the engine
// manager, under its lock.
#pragma once

#include <cstdint>

#include "base/string/xystring.h"

class CAny;
class IGestionnaireUnicode;
struct stTEXTEMASQUE;

// Option bits of the folding: bit 0 folds the case, bit 1 removes the
// accents, 0x100 asks for the second folded form of the case when bit 0 is
// clear.
inline constexpr uint32_t kTransformeCasse = 0x001;
inline constexpr uint32_t kTransformeAccents = 0x002;
inline constexpr uint32_t kTransformeCasse2 = 0x100;

// Folds nLongueur characters of pszTexte into pDestination (room for as
// many). Raises 72353 when the Unicode manager is not available.
void TransformeTexteUnicode(wchar_t* pDestination, const wchar_t* pszTexte, int32_t nLongueur, uint32_t nOptions);
// The same into a shared string, which then holds nLongueur characters;
// std::bad_alloc when the memory service refuses them.
void TransformeTexteUnicodeXY(CXYString<wchar_t>& sDestination, const wchar_t* pszTexte, int32_t nLongueur,
                              uint32_t nOptions);
// The same through a given service (the two above pass the engine's).
void TransformeTexteUnicodeAvec(IGestionnaireUnicode& clService, wchar_t* pDestination, const wchar_t* pszTexte,
                                int32_t nLongueur, uint32_t nOptions);

// The clear text of a holder: null when no text was given, the empty text
// for an empty one; otherwise the clear copy, kept in sSortie (which loses
// its previous text).
const wchar_t* pszChaineMasqueeEnClair(const stTEXTEMASQUE& stTexte, CXYString<wchar_t>& sSortie);

// The name of the language type of a geometry kind: kinds 0 to 11 the
// registered spatial type's (the empty text while it is not registered),
// 14 as 1, 15 as 7, 12 "MultiForme", any other the empty text.
CXYString<wchar_t>& NomTypeGeometrie(CXYString<wchar_t>& sSortie, int32_t nGenre);

// The type name of a language value, for messages: the name of an object's
// language type as the type registry gives it; for a null value, any other
// value, or an object whose type the registry does not name, the display
// name of the item type of its type code. std::bad_alloc when the name
// cannot be stored.
CXYString<wchar_t>& NomTypeValeur(CXYString<wchar_t>& sSortie, const CAny& clValeur);

// True when an item of type nTypeRubrique can hold a geometry of the kind:
// type 62 holds any, the others the kind's own item type.
bool bTypeGeometrieCompatible(int32_t nTypeRubrique, int32_t nGenreGeometrie);
