// The RTF component's definition as a component and its description record
// (the tables it points to are generated from the binding's data).
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/execution.h"
#include "rtf/binding/composante_rtf.h"
#include "rtf/binding/rtf_binding.h"

namespace {

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

void* pCreeComposante() { return new CRTF; }

const stINFOCOMPOSANTE g_stDescription = {
    .nTaille = sizeof(stINFOCOMPOSANTE),
    .pstLien = nullptr,
    .ppszTexte27 = kapszTextes,
    .ppszTexte4 = kapszTextes,
    .pstFonctions = gastFonctionsRtf,
    .pConstantes = gastConstantesRtf,
    .pDonnees = gabDescriptionRtf,
    .pfnCreeComposante = &pCreeComposante,
    .nModule = kModuleRtf,
    .nDeux = 2,
    .nValeurPropre = 77,
    .nUn = 1,
    .nNbFonctions = 14,
    .nNbConstantes = 12,
    .nTailleDonnees = 1071,
    .nFormat = kFormatDescription,
    .pszTagModule = L"ZVRTF",
};

[[maybe_unused]] const bool g_bDescriptionInstallee = (zvcomposante::InstalleDescription(&g_stDescription), true);

// The layout objects (0 the report-page exporter, 1 the converter, 2 the
// parser factory, 42 the shared browser configuration) come with the layout.
void* pService(int32_t) { return nullptr; }

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CRTF); },
    .pfnService = &pService,
    .pfnCreeExecution = [] { return new CBaseExecutionDLL; },
};
