// The RTF component's definition as a component and its description record
// (the tables it points to are generated from the binding's data).
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/execution.h"
#include "rtf/binding/composante_rtf.h"
#include "rtf/binding/rtf_binding.h"
#include "rtf/html/convertisseurs.h"
#include "rtf/layout/cache_elements.h"
#include "rtf/reader/parseur_rtf.h"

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

// Objects other components ask for: 1 a converter between HTML, RTF and
// text, 2 a parser factory (one reference each, for the caller).
void* pService(int32_t nNumero) {
  switch (nNumero) {
    case 1: return static_cast<IConvertisseurHtmlRtf*>(new CConvertisseurHtmlRtf);
    case 2: return static_cast<IParseurFactory*>(new CParseurFactory);
    default: return nullptr;
  }
}

// The element cache lives until the component's last termination.
void DerniereTerminaison() { CElementParseurCache::Detruit(); }

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CRTF); },
    .pfnService = &pService,
    .pfnCreeExecution = [] { return new CBaseExecutionDLL; },
    .pfnDerniereTerminaison = &DerniereTerminaison,
};
