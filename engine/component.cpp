// The engine's module record and its definition as a component.
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/exports.h"
#include "base/resource/resource_table.h"
#include "engine/base/engine_entry.h"
#include "engine/base/errors/error_numbers.h"
#include "engine/binding/composante_quarrydex.h"

namespace {

stINFOMODULE g_stModule = InfoModule({.pstErrorDef = gstErrorDef,
                                      .nNbErrorDef = gnNbErrorDef,
                                      .nModule = kModuleMoteur,
                                      .pszNomFichier = L"zvkq64.so",
                                      .pszVersion = L"31.7.656.0",
                                      .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
                                      .pstRessources = nullptr,
                                      .nNbRessources = 0});

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

// The engine builds its description record at load and registers it.
stINFOCOMPOSANTE g_stDescription = [] {
  stINFOCOMPOSANTE st{};
  st.nTaille = sizeof(stINFOCOMPOSANTE);
  st.ppszTexte27 = kapszTextes;
  st.ppszTexte4 = kapszTextes;
  st.pfnCreeComposante = [] { return static_cast<void*>(new CComposanteQuarrydex(&g_stModule)); };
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
    .pstModule = &g_stModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteQuarrydex(&g_stModule)); },
    .pfnService = nullptr,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CExecutionKQ); },
    .pfnPremiereInitialisation = nullptr,
    .pfnDerniereTerminaison = nullptr,
    .pstProxys1 = gastProxysMoteur,
    .nNbProxys1 = 7,
    .pstProxys2 = gastProxysMoteur2,
    .nNbProxys2 = 1,
};
