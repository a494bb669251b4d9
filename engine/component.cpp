// The engine's definition as a component and its description record.
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "engine/base/system/engine_entry.h"
#include "engine/binding/composante_quarrydex.h"
#include "engine/binding/kq_binding.h"

namespace {

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

// The engine builds its description record at load and registers it.
stINFOCOMPOSANTE g_stDescription = [] {
  stINFOCOMPOSANTE st{};
  st.nTaille = sizeof(stINFOCOMPOSANTE);
  st.ppszTexte27 = kapszTextes;
  st.ppszTexte4 = kapszTextes;
  st.pstFonctions = gastFonctionsKQ;
  st.nNbFonctions = gnNbFonctionsKQ;
  st.pfnCreeComposante = [] { return static_cast<void*>(new CComposanteQuarrydex(&gstInfoModule)); };
  st.nModule = kModuleMoteur;
  st.nDeux = 2;
  st.nValeurPropre = 1407;
  st.nUn = 1;
  st.nFormat = kFormatDescription;
  st.pszTagModule = L"ZVKQ";
  return st;
}();

[[maybe_unused]] const bool g_bDescriptionEnregistree = (zvcomposante::EnregistreDescription(&g_stDescription), true);

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteQuarrydex(&gstInfoModule)); },
    .pfnService = &pServiceMoteur,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CExecutionKQ); },
    .pfnPremiereInitialisation = &bPremiereInitialisationMoteur,
    .pfnDerniereTerminaison = &DerniereTerminaisonMoteur,
    .pstProxys1 = gastProxysMoteur,
    .nNbProxys1 = 7,
    .pstProxys2 = gastProxysMoteur2,
    .nNbProxys2 = 1,
};
