// Library-wide state of a component and the bodies of its exports. The state
// is one per component library: the base library is linked statically into
// each of them and nothing of it is exported.
//
// The host serialises loading, initialisation, termination and the
// installation of the string hook; InfoComposante and the resource lookups
// read only constant data and may run on any thread.
#pragma once

#include <cstdint>

#include "base/component/component_records.h"

struct stDEFINITIONCOMPOSANTE;

// Host string hook of CommandeComposante command 2: hook(number, buffer,
// capacity) → characters, 0 when the host does not know the number.
using pfnCHAINEHOTE = int32_t (*)(uint32_t nNumero, wchar_t* pszTampon, int32_t nCapacite);

namespace zvcomposante {

int64_t bInitialise(const stDEFINITIONCOMPOSANTE& stDefinition, void* hLibrairie);
void Termine(const stDEFINITIONCOMPOSANTE& stDefinition);
int64_t nInfo(int32_t nType, int64_t nIndice);
void* pQueryProxy(const stDEFINITIONCOMPOSANTE& stDefinition, int32_t nNumero);
int64_t nCommande(const stDEFINITIONCOMPOSANTE& stDefinition, int32_t nCommande, void* pArgument);
void DeclareProxy(const stDEFINITIONCOMPOSANTE& stDefinition, const stPROXY** ppstTable1, uint16_t* pnNb1,
                  const stPROXY** ppstTable2, uint16_t* pnNb2);
const void* pChargeRessource(const stINFOMODULE* pstModule, uint32_t nNumero, const wchar_t* pszType,
                             uint32_t* pnTaille);

// A component whose description record is constant installs it once; one
// that builds its record at load pushes it (the record's link takes the
// previous head). InfoComposante answers from the current head.
void InstalleDescription(const stINFOCOMPOSANTE* pstDescription);
void EnregistreDescription(stINFOCOMPOSANTE* pstDescription);
const stINFOCOMPOSANTE* pstGetDescription();

int32_t nGetCompteInitialisation();
void* hGetLibrairie();
pfnCHAINEHOTE pfnGetChaineHote();

}  // namespace zvcomposante

// Finds "DLLRES_pLoadResourceModule" in the given library and calls it;
// null when the library has no such export.
const void* DLLRES_pLoadResourceModuleDeLib(const stINFOMODULE* pstModule, void* hLibrairie, uint32_t nNumero,
                                            const wchar_t* pszType, uint32_t* pnTaille);

// Hands the result of a stub to the virtual machine through the call
// object's slot 133.
void StockeResultat(stCONTEXTEAPPEL* pstContexte, const void* pValeur, uint32_t nTypeCode);
