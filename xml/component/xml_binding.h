// The XML component's description tables, as the virtual machine reads them
// through InfoComposante. The function descriptors and overload records are
// the generic ones (component_records.h); the constant records, the
// constant references and the language types' records have the layouts
// below, fixed by the virtual machine (checked here). Every table is
// generated from xml_binding.txt by tools/xmlbinding.py.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/component_records.h"

class CXError;

struct stDESCCONSTANTEXML {
  int64_t nElement;
  int64_t nNumeroNom;  // the virtual machine's dictionary number of the name
  int64_t nZero;
  uint32_t nType;
  uint32_t nSecondMot;
  int64_t nValeur;
  uint64_t nFin;  // 0x804
};
static_assert(sizeof(stDESCCONSTANTEXML) == 48 && offsetof(stDESCCONSTANTEXML, nValeur) == 32);

// A type's reference to a row of the constants table.
struct stDESCREFERENCEXML {
  int64_t nElement;
  int64_t anZero[3];
  uint16_t nLigne;
  uint16_t nModule;
  uint32_t nZero;
};
static_assert(sizeof(stDESCREFERENCEXML) == 40 && offsetof(stDESCREFERENCEXML, nLigne) == 32);

// Property access: read (object, call context, error) pushes the value;
// write (object, new value, call context, error).
using pfnLITPROPRIETEXML = int64_t (*)(void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
using pfnECRITPROPRIETEXML = int64_t (*)(void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte,
                                         CXError* pclErreur);

struct stDESCPROPRIETEXML {
  int64_t nElement;
  uint64_t nHachageNom;
  int64_t nZero;
  uint64_t nAttribut;  // the type's flag word
  uint64_t nType;
  pfnLITPROPRIETEXML pfnLit;
  pfnLITPROPRIETEXML pfnAccedeObjet;   // object-valued properties
  pfnECRITPROPRIETEXML pfnEcrit;       // null: read-only
  pfnECRITPROPRIETEXML pfnAffecteObjet;
  uint64_t nAcces;
};
static_assert(sizeof(stDESCPROPRIETEXML) == 80 && offsetof(stDESCPROPRIETEXML, pfnEcrit) == 56);

// A collection member: the interface the virtual machine enumerates, with
// one reference for it.
using pfnACCEDECOLLECTIONXML = void* (*)(void* pObjet);

struct stDESCCOLLECTIONXML {
  int64_t nElement;
  uint64_t nHachageNom;
  int64_t nZero;
  uint64_t nAttribut;
  uint64_t nTypeElement;
  pfnACCEDECOLLECTIONXML pfnAccede;
  uint64_t nAcces;
};
static_assert(sizeof(stDESCCOLLECTIONXML) == 56 && offsetof(stDESCCOLLECTIONXML, pfnAccede) == 40);

struct stDESCTYPEXML {
  int64_t nElement{};
  int64_t anZero[2]{};
  const char* pszEnregistrement{};
  uint64_t nAttribut{};
  uint64_t nDeux{};  // 2
  // Copies the state of another object of the type into this one.
  bool (*pfnCopie)(void* pDestination, const void* pSource, CXError* pclErreur){};
  // Keeps the type handle the virtual machine gives; answers where it is kept.
  void** (*pfnStockeType)(void* hType){};
  int64_t nZero40{};
  const stSURCHARGE* pstConstructeurs{};
  uint64_t nNbConstructeurs{};
  int64_t anZero58[2]{};
  uint64_t nNbReferences{};
  const stDESCREFERENCEXML* const* ppstReferences{};
  int64_t anZero78[2]{};
  uint64_t nNbProprietes{};
  const stDESCPROPRIETEXML* pstProprietes{};
  int64_t anZero98[4]{};
  uint64_t nNbCollections{};
  const stDESCCOLLECTIONXML* pstCollections{};
  int64_t (*pfnZero)(){};
  int64_t anZeroD0[3]{};
  // Destroys the native object.
  void (*pfnDetruit)(void* pObjet){};
  int64_t nZeroF0{};
  const char* pszBase{};  // registration string of the base type, or null
};
static_assert(sizeof(stDESCTYPEXML) == 256);
static_assert(offsetof(stDESCTYPEXML, pszEnregistrement) == 24 && offsetof(stDESCTYPEXML, pfnCopie) == 48 &&
              offsetof(stDESCTYPEXML, pstConstructeurs) == 72 && offsetof(stDESCTYPEXML, nNbReferences) == 104 &&
              offsetof(stDESCTYPEXML, nNbProprietes) == 136 && offsetof(stDESCTYPEXML, nNbCollections) == 184 &&
              offsetof(stDESCTYPEXML, pfnZero) == 200 && offsetof(stDESCTYPEXML, pfnDetruit) == 232 &&
              offsetof(stDESCTYPEXML, pszBase) == 248);

// The generated tables.
extern const stDESCFONCTION gastFonctionsXML[];
extern const int32_t gnNbFonctionsXML;
extern const stDESCCONSTANTEXML gastConstantesXML[];
extern const int32_t gnNbConstantesXML;
extern const char* const gapszTypesXML[];
extern const stDESCTYPEXML gastTypesXML[];
extern const stDESCTYPEXML* const gapstTypesXML[];
extern const int32_t gnNbTypesXML;
extern const uint8_t gabDescriptionXML[];
extern const int32_t gnTailleDescriptionXML;
