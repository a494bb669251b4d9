// Rules that follow from an item type alone: the bytes an item of the type
// takes in a record, its display name, and the item types that hold a
// geometry of a kind or a language value of a type code. Safe from any
// thread.
#pragma once

#include <cstdint>

template <class T>
class CXYString;

// The bytes an item of type nType takes in a record for the declared size n
// (characters of a text, bytes of a binary). A decimal takes the bytes its
// digits and decimals need (18 without digits); a secure password those of
// the key bits named last in its 16-byte parameter block (the default block,
// 256 bits, without one). Types without a stored value, and unknown types,
// take 0.
uint32_t nTailleStockageRubrique(int32_t nType, uint32_t nTailleDeclaree, uint32_t nChiffres = 0,
                                 uint32_t nDecimales = 0, const uint8_t* pabBlocParametres = nullptr);

// The engine's internal item type of an item type (-1 without one) and the
// language value type its values are stored as (0 without one).
int32_t nTypeInterneRubrique(int32_t nType);
int32_t nTypeValeurRubrique(int32_t nType);

// The item type of a geometry kind: kinds 0 to 11 give 51, 53, 55, 57, 59,
// 61, 50, 52, 54, 56, 58, 60; any other kind 50.
int32_t nTypeRubriqueGeometrie(int32_t nGenreGeometrie);

// The item type of a language value type code: 0 gives 0, a code without an
// item type of its own 5 (a 4-byte integer).
int32_t nTypeRubriqueDeTypeAny(int32_t nTypeValeur);

// The display name of an item type, a message of the engine in the current
// language, kept in sSortie; the empty text for a type without one (19 to
// 22, 31, 32, above 64). std::bad_alloc when the text cannot be stored.
const wchar_t* pszNomTypeRubrique(CXYString<wchar_t>& sSortie, int32_t nTypeRubrique);
