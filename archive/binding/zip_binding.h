// The archive component's description tables, as the virtual machine reads
// them through InfoComposante. The function descriptors and overload records
// are the generic ones (component_records.h); the constant records and the
// language types' records have the archive component's own layouts, fixed
// by the virtual machine (checked below). Every table is generated from
// zip_binding.txt by tools/zipbinding.py.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/component_records.h"

class CXError;

struct stDESCCONSTANTEZIP {
  int64_t nElement;
  int64_t nNumeroNom;  // the virtual machine's dictionary number of the name
  int64_t nZero;
  uint32_t nType;
  uint32_t nSecondMot;
  int64_t nValeur;
  uint64_t nFin;  // 0x82a
};
static_assert(sizeof(stDESCCONSTANTEZIP) == 48 && offsetof(stDESCCONSTANTEZIP, nValeur) == 32);

struct stDESCMETHODEZIP {
  int64_t nElement;
  int64_t anZero[3];
  uint16_t nIndiceFonction;  // index of the function descriptor
  uint16_t nModule;
  uint32_t nZero;
};
static_assert(sizeof(stDESCMETHODEZIP) == 40 && offsetof(stDESCMETHODEZIP, nIndiceFonction) == 32);

// Property access in method form: read (object, call context, error) pushes
// the value; write (object, new value, call context, error).
using pfnLITPROPRIETE = int64_t (*)(void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
using pfnECRITPROPRIETE = int64_t (*)(void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte,
                                      CXError* pclErreur);

struct stDESCPROPRIETEZIP {
  int64_t nElement;
  uint64_t nIdentifiantNom;
  int64_t nZero;
  uint64_t nAttribut;  // the type's flag word
  uint64_t nType;
  pfnLITPROPRIETE pfnLit;
  int64_t nZero2;
  pfnECRITPROPRIETE pfnEcrit;  // null: read-only
  int64_t nZero3;
  uint64_t nFin;
};
static_assert(sizeof(stDESCPROPRIETEZIP) == 80 && offsetof(stDESCPROPRIETEZIP, pfnEcrit) == 56);

// Keyed-collection access: one more reference to the object and its
// collection interface.
using pfnACCEDECOLLECTION = void* (*)(void* pObjet);

struct stDESCCOLLECTIONZIP {
  int64_t nElement;
  uint64_t nIdentifiantNom;
  int64_t nZero;
  uint64_t nAttribut;
  uint64_t nTypeElement;
  pfnACCEDECOLLECTION pfnAccede;
  uint64_t nMot;  // 0x208
  int64_t nZero2;
};
static_assert(sizeof(stDESCCOLLECTIONZIP) == 64 && offsetof(stDESCCOLLECTIONZIP, pfnAccede) == 40);

struct stDESCTYPEZIP {
  int64_t nElement{};
  int64_t anZero[2]{};
  const char* pszEnregistrement{};
  uint64_t nAttribut{};
  uint64_t nDeux{};  // 2
  // Assigns one object of the type from another; false with the error set
  // when the type refuses.
  bool (*pfnCopie)(void* pDestination, const void* pSource, CXError* pclErreur){};
  // Keeps the type handle the virtual machine gives; answers where it is kept.
  void** (*pfnStockeType)(void* hType){};
  int64_t nZero40{};
  const stSURCHARGE* pstConstructeurs{};
  uint64_t nNbConstructeurs{};
  int64_t anZero58[2]{};
  uint64_t nNbMethodes{};
  const stDESCMETHODEZIP* const* ppstMethodes{};
  int64_t anZero78[2]{};
  uint64_t nNbProprietes{};
  const stDESCPROPRIETEZIP* pstProprietes{};
  int64_t anZero98[4]{};
  uint64_t nNbCollections{};
  const stDESCCOLLECTIONZIP* pstCollections{};
  int64_t (*pfnZero)(){};
  int64_t anZeroD0[3]{};
  // Releases the object's content.
  void (*pfnVide)(void* pObjet){};
  int64_t anZeroF0[2]{};
};
static_assert(sizeof(stDESCTYPEZIP) == 256);
static_assert(offsetof(stDESCTYPEZIP, pszEnregistrement) == 0x18 && offsetof(stDESCTYPEZIP, pfnCopie) == 0x30 &&
              offsetof(stDESCTYPEZIP, pstConstructeurs) == 0x48 && offsetof(stDESCTYPEZIP, nNbMethodes) == 0x68 &&
              offsetof(stDESCTYPEZIP, nNbProprietes) == 0x88 && offsetof(stDESCTYPEZIP, nNbCollections) == 0xb8 &&
              offsetof(stDESCTYPEZIP, pfnZero) == 0xc8 && offsetof(stDESCTYPEZIP, pfnVide) == 0xe8);

// The generated tables.
extern const stDESCFONCTION gastFonctionsZip[];
extern const int32_t gnNbFonctionsZip;
extern const stDESCFONCTION gastFonctionsSansStubZip[];
extern const int32_t gnNbFonctionsSansStubZip;
extern const stDESCCONSTANTEZIP gastConstantesZip[];
extern const int32_t gnNbConstantesZip;
extern const char* const gapszTypesZip[];
extern const stDESCTYPEZIP gastTypesZip[];
extern const stDESCTYPEZIP* const gapstTypesZip[];
extern const int32_t gnNbTypesZip;
extern const uint8_t gabDescriptionZip[];
extern const int32_t gnTailleDescriptionZip;
extern const stRESSOURCE gastRessourcesZip[];
extern const uint32_t gnNbRessourcesZip;
