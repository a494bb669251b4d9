// The virtual machine's value helpers (conversions, arithmetic, comparisons),
// looked up by name in its library by bInitYJConvFromVM / bInitYJCalcFromVM.
// The pointers are written only by those exports and read by any thread.
#pragma once

#include <cstdint>

struct stCONVERSION;

using pfnCONVERSION = int32_t (*)(const void* pSource, int32_t nTypeSource, void* pDestination,
                                  uint16_t nTypeDestination, int32_t nOption, const stCONVERSION* pstConversion);
using pfnFINCONVERSION = void (*)(void* pValeur, uint16_t nType);
using pfnOPERATION = int32_t (*)(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, void* pResultat,
                                 uint16_t* pnTypeResultat, int32_t nOption, int32_t nZero);
using pfnTEST = int32_t (*)(const void* pA, int32_t nTypeA, const void* pB, int32_t nTypeB, int32_t* pnResultat,
                            int32_t nOption, int32_t nZero);

// Names of the calculation helpers, in lookup order.
inline constexpr int kNbHelpersCalcul = 30;
extern const char* const kapszHelpersCalcul[kNbHelpersCalcul];

struct stHELPERSVM {
  pfnCONVERSION pfnConversion;  // "nConversionDepassementExt"
  pfnFINCONVERSION pfnFinConversion;
  void* apCalcul[kNbHelpersCalcul];  // in the order of kapszHelpersCalcul
};
const stHELPERSVM& stGetHelpersVM();
// The virtual machine's library handle given to bInitYJConvFromVM; null
// before.
void* hGetLibrairieVMConversions();

// The typed accessors of the calculation helpers that the values call.
pfnOPERATION pfnGetOperation(const char* pszNom);
pfnTEST pfnGetTest(const char* pszNom);

namespace zvcomposante {
int64_t bLieConversions(void* hLibrairieVM, int32_t a, int32_t b);
int64_t bLieCalculs(void* hLibrairieVM, int32_t a, int32_t b);
}  // namespace zvcomposante
