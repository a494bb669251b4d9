// The mathematics component's description tables, as the virtual machine
// reads them through InfoComposante. The function descriptors and overload
// records are the generic ones (component_records.h); the constant records
// have this component's layout. Every table is generated from
// mat_binding.txt by tools/matbinding.py.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/component_records.h"

// A constant: its number, identifier, flag word, value (the integer itself,
// or the address of the real) and type word (0xc03 real, 0x803 integer).
struct stDESCCONSTANTEMATH {
  int64_t nNumero;
  int64_t nIdentifiant;
  int64_t nZero;
  uint64_t nAttribut;
  union {
    int64_t nValeur;
    const double* prValeur;
  };
  uint64_t nType;
};
static_assert(sizeof(stDESCCONSTANTEMATH) == 48 && offsetof(stDESCCONSTANTEMATH, nValeur) == 32);

extern const stDESCFONCTION gastFonctionsMath[];
extern const int32_t gnNbFonctionsMath;
extern const stDESCCONSTANTEMATH gastConstantesMath[];
extern const int32_t gnNbConstantesMath;
extern const uint8_t gabDescriptionMath[];
extern const int32_t gnTailleDescriptionMath;
