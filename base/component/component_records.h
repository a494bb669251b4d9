// Records that a component hands to the virtual machine: its module record
// and its description record with the tables it points to. Their layouts are
// read by the virtual machine and are fixed (checked below).
#pragma once

#include <cstddef>
#include <cstdint>

struct stCONTEXTEAPPEL;
class CYJLibrary;
struct stCHAINERESSOURCE;

// Argument stub of one overload: reads the arguments through their pointers,
// calls one operation of the component object and hands the result back
// through the call context. Always answers 0.
using pfnSTUB = int64_t (*)(stCONTEXTEAPPEL* pstContexte, CYJLibrary* pclComposante, void** ppArguments);

using pfnCHERCHECHAINERESSOURCE = bool (*)(stCHAINERESSOURCE* pstChaine);

struct stRESSOURCE {
  uint32_t nNumero{};
  const wchar_t* pszType{};  // "XML", "IMAGE", "RT_ZVL" ...
  const void* pDonnees{};
  uint32_t nTaille{};
};

struct stINFOMODULE {
  const void* pstErrorDef{};  // the component's error definitions
  int64_t nNbErrorDef{};
  int32_t nModule{};
  const wchar_t* pszNomFichier{};
  const wchar_t* pszVersion{};
  pfnCHERCHECHAINERESSOURCE pfnChercheChaineRessource{};
  int64_t (*pfnInit)(void*){};
  void (*pfnTerm)(){};
  int32_t nDrapeau{};  // 1
  void* (*pfnQueryProxy)(int32_t){};
  void* pReserve{};
  int64_t (*pfnInfo)(int32_t, int64_t){};
  int64_t (*pfnExecution)(int32_t, void*, void*, void*, void*){};
  const stRESSOURCE* pstRessources{};
  uint32_t nNbRessources{};
  int32_t nReserve{};
};

// One overload of a function.
struct stSURCHARGE {
  pfnSTUB pfnStub{};
  uint64_t nAttribut{};
  const uint8_t* pSignature{};  // 32-bit type codes: result, arguments, sub-codes, then a zero byte
  uint64_t nNbArguments{};      // low 7 bits: the declared arguments; flags above
};
static_assert(sizeof(stSURCHARGE) == 32);
inline constexpr uint64_t kNbArgumentsDeclares = 0x7F;
// Further arguments after the declared ones.
inline constexpr uint64_t kArgumentsVariables = 0x80;
// The first argument is an object of the component's own type, given in
// method form: the stub takes (object, arguments, call context, error).
inline constexpr uint64_t kFormeMethode = 0x100;

struct stDESCFONCTION {
  int32_t nNumero{};
  uint8_t abZero[20]{};
  uint32_t nAttribut1{};
  uint32_t nAttribut2{};
  uint16_t nIndice{};
  uint8_t nModule{};
  uint8_t nNbSurcharges{};
  uint32_t nZero{};
  const stSURCHARGE* pstSurcharges{};
};
static_assert(sizeof(stDESCFONCTION) == 48 && offsetof(stDESCFONCTION, nAttribut1) == 24 &&
              offsetof(stDESCFONCTION, nIndice) == 32 && offsetof(stDESCFONCTION, pstSurcharges) == 40);

struct stDESCELEMENT {
  int32_t nNumero{};
  uint8_t abZero[20]{};
  uint32_t nAttribut1{};
  uint32_t nAttribut2{};
  uint32_t nTypeCode{};
  uint16_t nIndice{};
  uint16_t nModule{};
};
static_assert(sizeof(stDESCELEMENT) == 40);

struct stDESCTYPE {
  int32_t nElement{};
  int32_t nZero{};
  uint64_t anZero[2]{};
  const char* pszEnregistrement{};
  uint64_t nAttribut{};
  uint64_t nDeux{};  // 2
  void* (*pfnCreeInstance)(){};
  void (*pfnRecoitType)(void* hType){};
  uint64_t anMembres[24]{};  // counts and pointers of member tables, further operations, base type
};
static_assert(sizeof(stDESCTYPE) == 256 && offsetof(stDESCTYPE, pszEnregistrement) == 24);

struct stINFOCOMPOSANTE {
  uint64_t nTaille{};  // 208
  const stINFOCOMPOSANTE* pstLien{};
  const wchar_t* const* ppszTexte27{};
  const wchar_t* const* ppszTexte4{};
  const stDESCFONCTION* pstFonctions{};
  const void* pConstantes{};
  const stDESCELEMENT* pstElements1{};
  const stDESCELEMENT* pstElements2{};
  const void* pTable3{};
  const void* const* ppTable4{};
  const char* const* ppszNomsTypes{};
  const stDESCTYPE* const* ppstTypes{};
  const void* pDonnees{};
  void* pReserve{};
  void* (*pfnCreeComposante)(){};
  int32_t nModule{};
  int32_t nDeux{};  // 2
  int32_t nValeurPropre{};
  int32_t nUn{};  // 1
  int32_t nNbFonctions{};
  int32_t nNbConstantes{};
  int32_t nNbElements1{};
  int32_t nNbElements2{};
  int32_t nNbTable3{};
  int32_t nNbTable4{};
  int32_t nNbNomsTypes{};
  int32_t nNbTypes{};
  int32_t nTailleDonnees{};
  int32_t nZero{};
  int32_t nFormat{};  // 18
  const stDESCFONCTION* pstFonctionsSupplementaires{};
  int32_t nNbFonctionsSupplementaires{};
  const wchar_t* pszTagModule{};
};
static_assert(sizeof(stINFOCOMPOSANTE) == 208);
static_assert(offsetof(stINFOCOMPOSANTE, pfnCreeComposante) == 112 && offsetof(stINFOCOMPOSANTE, nModule) == 120 &&
              offsetof(stINFOCOMPOSANTE, nTailleDonnees) == 168 && offsetof(stINFOCOMPOSANTE, nFormat) == 176 &&
              offsetof(stINFOCOMPOSANTE, pstFonctionsSupplementaires) == 184 &&
              offsetof(stINFOCOMPOSANTE, nNbFonctionsSupplementaires) == 192 &&
              offsetof(stINFOCOMPOSANTE, pszTagModule) == 200);
inline constexpr int32_t kFormatDescription = 18;

// Record of CommandeComposante command 3.
struct stCOMMANDECHAINE {
  int32_t nReserve{};
  int32_t nNumero{};
  wchar_t* pszTampon{};
  int32_t nCapacite{};
  int32_t nResultat{};
};

// Proxy declaration of DeclareProxy.
struct stPROXY {
  int32_t nNumero{};
  int32_t nValeur1{};
  int32_t nValeur2{};
};
static_assert(sizeof(stPROXY) == 12);
