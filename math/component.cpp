// The mathematics component's definition as a component and its description
// record (the tables it points to are generated from the binding's data).
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/execution.h"
#include "math/base/erreurs_math.h"
#include "math/base/garde_module.h"
#include "math/base/pi_partage.h"
#include "math/binding/composante_math.h"
#include "math/binding/mat_binding.h"

namespace {

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

void* pCreeComposante() { return new CComposanteMath; }

const stINFOCOMPOSANTE g_stDescription = {
    .nTaille = sizeof(stINFOCOMPOSANTE),
    .pstLien = nullptr,
    .ppszTexte27 = kapszTextes,
    .ppszTexte4 = kapszTextes,
    .pstFonctions = gastFonctionsMath,
    .pConstantes = gastConstantesMath,
    .pDonnees = gabDescriptionMath,
    .pfnCreeComposante = &pCreeComposante,
    .nModule = kModuleMath,
    .nDeux = 2,
    .nValeurPropre = 83,  // function and constant descriptors together
    .nUn = 1,
    .nNbFonctions = 76,
    .nNbConstantes = 7,
    .nTailleDonnees = 2453,
    .nFormat = kFormatDescription,
    .pszTagModule = L"ZVMAT",
};
static_assert(sizeof g_stDescription == 208);

[[maybe_unused]] const bool g_bDescriptionInstallee = (zvcomposante::InstalleDescription(&g_stDescription), true);

// The library handle is the one the framework keeps; the guards keep their
// own copy for the module.
bool bPremiereInitialisation() {
  bInitialiseModule(zvcomposante::hGetLibrairie());
  CreePiPartage();
  return true;
}

void DerniereTerminaison() {
  DetruitPiPartage();
  TermineModule();
}

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteMath); },
    .pfnService = nullptr,
    .pfnCreeExecution = [] { return new CBaseExecutionDLL; },
    .pfnPremiereInitialisation = &bPremiereInitialisation,
    .pfnDerniereTerminaison = &DerniereTerminaison,
};
