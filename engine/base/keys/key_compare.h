// Comparison of index keys: byte by byte or by collation, with the null
// mask that records which components hold a value, and descending
// components. The comparisons never fail; their callers guarantee that both
// keys have the key item's layout. Safe from any thread.
#pragma once

#include <cstdint>

#include "engine/base/keys/key_value_buffers.h"

class CItem;
class ICollateur;

bool bComposanteNulle(const uint8_t* pMasque, int32_t nIndice);
bool bToutesComposantesNulles(const uint8_t* pMasque, int32_t nNombre);
// Records whether a component is null, when the key has a mask.
void MarqueComposanteNulle(uint8_t* pMasque, bool bAvecMasque, int32_t nIndice, bool bNull);

// Two key values of the key item, honouring the item's descending option;
// the Croissant form always compares bytes ascending, for keys whose
// builder already stored the complement of descending components.
int32_t nCompareValeursCle(const CItem& clCle, const stValeurCle& a, const stValeurCle& b);
int32_t nCompareValeursCleCroissant(const CItem& clCle, const stValeurCle& a, const stValeurCle& b);
// nDirection is 1 or -1; bMode selects the other ordering of null mode 2.
int32_t nCompareCleAvecNulls(const CItem& clCle, const uint8_t* pMasque1, const uint8_t* pOctets1,
                             const uint8_t* pMasque2, const uint8_t* pOctets2, uint32_t nLongueur, int32_t nDirection,
                             bool bMode);
// Two whole key images, each starting with its null mask.
int32_t nCompareCleComposee(const CItem& clCle, const uint8_t* pImage1, const uint8_t* pImage2, uint32_t nLongueur);
// Component by component, collated components through their collator.
int32_t nCompareComposantes(const CItem& clCle, const stValeurCle& a, const stValeurCle& b);
// Two text keys of UTF-16 units through a collator, after nPrefixe bytes
// compared as bytes; texts equal over the shorter size sort shorter first.
int32_t nCompareTexteCollation(const ICollateur& clCollateur, bool bDecroissant, const uint8_t* p1, const uint8_t* p2,
                               uint32_t nTaille1, uint32_t nTaille2, uint32_t nPrefixe);
// For a key of null mode 2: whether component nIndice (-1: the item itself)
// sorts the other way round from the key.
bool bSensComposanteInverse(const CItem& clCle, int32_t nIndice, bool bDrapeau);
