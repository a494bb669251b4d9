// The component interface, compiled into each component library so that
// every component answers for its own state and definition.
#include "base/component/exports.h"

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/execution.h"
#include "base/component/vm_helpers.h"

namespace {

// The module record names the component's own exports; they are known only
// where the exports are compiled, so they are added before any export runs.
bool bCompleteModule(stINFOMODULE& st) {
  st.pfnInit = &bExternalInitLibrary;
  st.pfnTerm = &ExternalTermLibrary;
  st.nDrapeau = 1;
  st.pfnQueryProxy = &pQueryProxy;
  st.pfnInfo = &InfoComposante;
  st.pfnExecution = &Execution;
  return true;
}

[[maybe_unused]] const bool g_bModuleComplet = bCompleteModule(*gstDefinitionComposante.pstModule);

}  // namespace

int64_t CheckVersion() { return kVersionInterface; }

int64_t bExternalInitLibrary(void* hLibrairie) {
  return zvcomposante::bInitialise(gstDefinitionComposante, hLibrairie);
}

void ExternalTermLibrary() { zvcomposante::Termine(gstDefinitionComposante); }

int64_t bInitYJConvFromVM(void* hLibrairieVM, int32_t a, int32_t b) {
  return zvcomposante::bLieConversions(hLibrairieVM, a, b);
}

int64_t bInitYJCalcFromVM(void* hLibrairieVM, int32_t a, int32_t b) {
  return zvcomposante::bLieCalculs(hLibrairieVM, a, b);
}

int64_t Execution(int32_t nCode, void* pArgument, void* p2, void* p3, void* p4) {
  return zvcomposante::nExecution(gstDefinitionComposante, nCode, pArgument, p2, p3, p4);
}

void* pQueryProxy(int32_t nNumero) { return zvcomposante::pQueryProxy(gstDefinitionComposante, nNumero); }

int64_t InfoComposante(int32_t nType, int64_t nIndice) { return zvcomposante::nInfo(nType, nIndice); }

int64_t CommandeComposante(int32_t nCommande, void* pArgument) {
  return zvcomposante::nCommande(gstDefinitionComposante, nCommande, pArgument);
}

void DeclareProxy(const stPROXY** ppstTable1, uint16_t* pnNb1, const stPROXY** ppstTable2, uint16_t* pnNb2) {
  zvcomposante::DeclareProxy(gstDefinitionComposante, ppstTable1, pnNb1, ppstTable2, pnNb2);
}

const void* DLLRES_pLoadResourceModule(const stINFOMODULE* pstModule, uint32_t nNumero, const wchar_t* pszType,
                                       uint32_t* pnTaille) {
  return zvcomposante::pChargeRessource(pstModule, nNumero, pszType, pnTaille);
}
