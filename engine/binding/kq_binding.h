// The engine's description tables, as the virtual machine reads them through
// InfoComposante: the generic function descriptors, overload records and
// element records (component_records.h), and the engine's own constant and
// type-descriptor layouts below, fixed by the virtual machine (checked here).
// Every table is generated from kq_binding.txt by tools/kqbinding.py.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/component/component_records.h"

class CXError;

struct stCONTEXTEAPPEL;

struct stDESCCONSTANTEKQ {
  int64_t nElement;
  int64_t nCleNom;  // the key by which the virtual machine finds the name
  int64_t nZero;
  uint32_t nAttribut;
  uint32_t nGenre;
  int64_t nValeur;
  uint64_t nFin;  // 0x807
};
static_assert(sizeof(stDESCCONSTANTEKQ) == 48 && offsetof(stDESCCONSTANTEKQ, nValeur) == 32);

// Property access of a member whose class is not built: error 73269 in the
// caller's error object, nothing pushed or written.
using pfnLITPROPRIETEKQ = int64_t (*)(void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
using pfnECRITPROPRIETEKQ = int64_t (*)(void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte,
                                        CXError* pclErreur);
int64_t nLitProprieteKQ(void* pObjet, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);
int64_t nEcritProprieteKQ(void* pObjet, const void* pValeur, stCONTEXTEAPPEL* pstContexte, CXError* pclErreur);

struct stDESCPROPRIETEKQ {
  int64_t nElement;
  uint64_t nCleNom;
  int64_t nZero;
  uint64_t nAttribut;  // the type's flag word
  uint64_t nType;
  pfnLITPROPRIETEKQ pfnLit;  // null: not read through a stub
  pfnLITPROPRIETEKQ pfnAccedeObjet;
  pfnECRITPROPRIETEKQ pfnEcrit;  // null: not written through a stub
  pfnECRITPROPRIETEKQ pfnAffecteObjet;
  uint64_t nAcces;
};
static_assert(sizeof(stDESCPROPRIETEKQ) == 80 && offsetof(stDESCPROPRIETEKQ, pfnEcrit) == 56);

// A method: the component function at that index, called with the object
// as its first argument.
struct stDESCMETHODEKQ {
  int64_t nElement;
  int64_t anZero[3];
  uint16_t nIndice;
  uint16_t nModule;
  uint32_t nZero;
};
static_assert(sizeof(stDESCMETHODEKQ) == 40 && offsetof(stDESCMETHODEKQ, nIndice) == 32);

// A collection member: its stub adds a reference to the object and answers
// its collection interface (null while the class is not built).
void* pAccedeCollectionKQ(void* pObjet);
struct stDESCCOLLECTIONKQ {
  int64_t nElement;
  uint64_t nCleNom;
  int64_t nZero;
  uint64_t nAttribut;
  uint64_t nTypeElement;
  void* (*pfnAccede)(void* pObjet);
  uint64_t nAcces;  // 0x20204
  int64_t nZero2;
};
static_assert(sizeof(stDESCCOLLECTIONKQ) == 64 && offsetof(stDESCCOLLECTIONKQ, pfnAccede) == 40);

// An interface the type's objects offer (9: geometry), through a stub that
// answers the object's implementation of it.
struct stINTERFACEKQ {
  int64_t nNumero;
  int64_t nZero;
  void* (*pfnInterface)(void* pObjet);
  int64_t nZero2;
};
static_assert(sizeof(stINTERFACEKQ) == 32);
// The geometry types' one interface record: the object is its own geometry.
extern const stINTERFACEKQ kastInterfaceGeometrieKQ[1];

struct stDESCTYPEKQ {
  int64_t nElement{};
  int64_t anZero8[2]{};
  const char* pszEnregistrement{};
  uint64_t nAttribut{};
  uint64_t nDeux{};  // 2
  // Makes the object a copy of another of the same type.
  bool (*pfnCopie)(void* pDestination, const void* pSource, CXError* pclErreur){};
  // Keeps the virtual machine's handle of the type; answers where.
  void** (*pfnStockeType)(void* hType){};
  int64_t nZero40{};
  const stSURCHARGE* pstConstructeurs{};
  uint64_t nNbConstructeurs{};
  uint64_t nNbInterfaces{};
  const stINTERFACEKQ* pstInterfaces{};
  uint64_t nNbMethodes{};
  const stDESCMETHODEKQ* const* ppstMethodes{};
  int64_t anZero78[2]{};
  uint64_t nNbProprietes{};
  const stDESCPROPRIETEKQ* pstProprietes{};
  int64_t anZero98[4]{};
  uint64_t nNbCollections{};
  const stDESCCOLLECTIONKQ* pstCollections{};
  int64_t (*pfnDetruit)(void* pObjet){};
  int64_t anZeroD0[3]{};
  // Returns the object to its initial state.
  void (*pfnVide)(void* pObjet){};
  int64_t nZeroF0{};
  const char* pszBase{};  // registration string of the base type, or null
};
static_assert(sizeof(stDESCTYPEKQ) == 256);
static_assert(offsetof(stDESCTYPEKQ, pszEnregistrement) == 24 && offsetof(stDESCTYPEKQ, pfnCopie) == 48 &&
              offsetof(stDESCTYPEKQ, pstConstructeurs) == 72 && offsetof(stDESCTYPEKQ, nNbInterfaces) == 88 &&
              offsetof(stDESCTYPEKQ, nNbMethodes) == 104 && offsetof(stDESCTYPEKQ, nNbProprietes) == 136 &&
              offsetof(stDESCTYPEKQ, nNbCollections) == 184 && offsetof(stDESCTYPEKQ, pfnDetruit) == 200 &&
              offsetof(stDESCTYPEKQ, pfnVide) == 232 && offsetof(stDESCTYPEKQ, pszBase) == 248);

// The type hooks every engine type shares while its class is not built:
// copy reports error 73269, construction gives no object, reset has nothing
// to do and destruction neither (objects die by their reference count).
bool bCopieObjetKQ(void* pDestination, const void* pSource, CXError* pclErreur);
int64_t nDetruitObjetKQ(void* pObjet);
void VideObjetKQ(void* pObjet);
void* pCreeObjetKQ();

// Each type keeps the virtual machine's handle of it in a global of its own.
template <int N>
void** ppStockeTypeKQ(void* hType) {
  static void* s_hType = nullptr;
  s_hType = hType;
  return &s_hType;
}

// The generated tables.
extern const stDESCFONCTION gastFonctionsKQ[];
extern const int32_t gnNbFonctionsKQ;
extern const stDESCFONCTION gastSynonymesKQ[];
extern const int32_t gnNbSynonymesKQ;
extern const stDESCCONSTANTEKQ gastConstantesKQ[];
extern const int32_t gnNbConstantesKQ;
extern const stDESCELEMENT gastElements1KQ[];
extern const int32_t gnNbElements1KQ;
extern const stDESCELEMENT gastElements2KQ[];
extern const int32_t gnNbElements2KQ;
extern const uint64_t gaanPetitsKQ[][2];
extern const int32_t gnNbPetitsKQ;
extern const uint64_t gaanRecords24KQ[][3];
extern const int32_t gnNbRecords24KQ;
extern const uint8_t gabDescriptionKQ[];
extern const int32_t gnTailleDescriptionKQ;
extern const char* const gapszNomsTypesKQ[];
extern const int32_t gnNbNomsTypesKQ;
extern const char* const gapszTypesKQ[];
extern const stDESCTYPEKQ* const gapstTypesKQ[];
extern const int32_t gnNbTypesKQ;
