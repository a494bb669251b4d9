// The RTF component's description tables, as the virtual machine reads them
// through InfoComposante. Function descriptors and overload records are the
// generic ones; the constant record has this component's layout. Every
// table is generated from rtf_binding.txt by tools/rtfbinding.py.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/component_records.h"

struct stDESCCONSTANTERTF {
  int64_t nNumero;
  int64_t nIdentifiant;  // the virtual machine's identifier of the name
  int64_t nZero;
  uint64_t nAttribut;
  int64_t nValeur;
  uint64_t nGenre;  // 5, or 0x805 for a valued constant
};
static_assert(sizeof(stDESCCONSTANTERTF) == 48 && offsetof(stDESCCONSTANTERTF, nValeur) == 32);

inline constexpr int32_t kModuleRtf = 5;

extern const stDESCFONCTION gastFonctionsRtf[];
extern const int32_t gnNbFonctionsRtf;
extern const stDESCCONSTANTERTF gastConstantesRtf[];
extern const int32_t gnNbConstantesRtf;
extern const uint8_t gabDescriptionRtf[];
extern const int32_t gnTailleDescriptionRtf;
