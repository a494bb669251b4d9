// The component interface: C functions that every component library exports
// and through which the virtual machine drives it.
#pragma once

#include <cstdint>

#include "base/component/component_records.h"
#include "base/component/vm_interfaces.h"

#define ZV_EXPORT extern "C" __attribute__((visibility("default")))


ZV_EXPORT int64_t CheckVersion();
ZV_EXPORT int64_t bExternalInitLibrary(void* hLibrairie);
ZV_EXPORT void ExternalTermLibrary();
ZV_EXPORT int64_t bInitYJConvFromVM(void* hLibrairieVM, int32_t a, int32_t b);
ZV_EXPORT int64_t bInitYJCalcFromVM(void* hLibrairieVM, int32_t a, int32_t b);
ZV_EXPORT int64_t Execution(int32_t nCode, void* pArgument, void* p2, void* p3, void* p4);
ZV_EXPORT void* pQueryProxy(int32_t nNumero);
ZV_EXPORT int64_t InfoComposante(int32_t nType, int64_t nIndice);
ZV_EXPORT int64_t CommandeComposante(int32_t nCommande, void* pArgument);
ZV_EXPORT void DeclareProxy(const stPROXY** ppstTable1, uint16_t* pnNb1, const stPROXY** ppstTable2, uint16_t* pnNb2);
ZV_EXPORT const void* DLLRES_pLoadResourceModule(const stINFOMODULE* pstModule, uint32_t nNumero,
                                                 const wchar_t* pszType, uint32_t* pnTaille);
