#include "engine/base/engine_entry.h"

#include "base/component/component_records.h"

namespace {

void* g_pTypePosition = nullptr;
uint32_t g_nVersionSQL = 0;

}  // namespace

const stPROXY gastProxysMoteur[7] = {{71, 0x0000005E, 0x00000045}, {72, 0x0076005E, 0x00300045},
                                     {73, 0x0000000C, 0x0000000A}, {74, 0x00140001, 0x00090001},
                                     {75, 0x001B0001, 0x00110001}, {76, 0x00000010, 0x00000002},
                                     {711, 0x00000003, 0x00000001}};
const stPROXY gastProxysMoteur2[1] = {{14, 0x0000008D, 0x00000004}};

bool CExecutionKQ::vbSurEvenement4963(void* pArgument, void*, void*, void*) {
  IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
  g_pTypePosition = pclRegistre != nullptr ? pclRegistre->vpChercheType("+:010:13:COM:géoPosition", pArgument) : nullptr;
  return g_pTypePosition != nullptr;
}

void* CExecutionKQ::pGetTypePosition() { return g_pTypePosition; }

uint32_t nGetVersionComposanteSQL() { return g_nVersionSQL; }

int64_t bDLLCompatible(int32_t nModule, uint32_t nVersion, uint32_t* pnVersionRequise) {
  constexpr int32_t kModuleSQL = 28;
  constexpr uint32_t kVersionSQLRequise = 74;
  switch (nModule) {
    case 11:
    case 404:
      *pnVersionRequise = 1;
      return nVersion != 0;
    case kModuleSQL:
      *pnVersionRequise = kVersionSQLRequise;
      g_nVersionSQL = nVersion;
      return nVersion >= kVersionSQLRequise;
    case 401:
      *pnVersionRequise = 2;
      return nVersion != 0;
    default:
      return 0;
  }
}
