// A component's table of resource strings, generated at build time from its
// data file: rows sorted by number, each with six offsets into three blocks
// of packed texts (language 12, language 10, every other language; in each,
// one variant for sub-language 2 and one for every other sub-language).
// At an offset a block holds 4 unread bytes, a flag byte (bits 0-1: the kind;
// bit 6: UTF-16 when set, UTF-8 when clear), a 16-bit little-endian count of
// packed bytes, then the packed bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/vm_interfaces.h"

// One lookup of a resource string: number and language in, the rest out.
#pragma pack(push, 1)
struct stCHAINERESSOURCE {
  uint32_t nNumero;
  stLANGUE stLangue;
  const uint8_t* pTexte;
  int32_t nLongueur;  // packed bytes
  int32_t nEncodage;  // 1 UTF-8, 2 UTF-16
  int32_t nType;      // -1 before the lookup
};
#pragma pack(pop)

struct stLIGNECHAINE {
  uint32_t nNumero;
  uint32_t anDecalages[6];
};

struct stTABLECHAINES {
  const stLIGNECHAINE* pstLignes;
  size_t nLignes;
  const uint8_t* apBlocs[3];
  size_t anTaillesBlocs[3];
};

inline constexpr int32_t kLangueFrancais = 12;
inline constexpr int32_t kLangueEspagnol = 10;

// The lookup every component's pfnChercheChaineRessource performs on its own
// table: true with text, length, encoding and kind filled when found.
bool bChercheChaineTable(const stTABLECHAINES& stTable, stCHAINERESSOURCE* pstChaine);

// The component's own lookup, generated with its table (one per component
// library); its module record points to it.
bool bChercheChaineRessourceModule(stCHAINERESSOURCE* pstChaine);
