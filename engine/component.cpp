// The engine's definition as a component and its description record.
#include <iterator>

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "engine/base/system/engine_entry.h"
#include "engine/binding/composante_quarrydex.h"
#include "engine/binding/kq_binding.h"

namespace {

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

// The description record points at its 24-byte records through an array.
const void* const kapRecords24[] = {gaanRecords24KQ[0], gaanRecords24KQ[1], gaanRecords24KQ[2], gaanRecords24KQ[3],
                                    gaanRecords24KQ[4], gaanRecords24KQ[5], gaanRecords24KQ[6], gaanRecords24KQ[7]};

// The engine builds its description record at load and registers it.
stINFOCOMPOSANTE g_stDescription = [] {
  stINFOCOMPOSANTE st{};
  st.nTaille = sizeof(stINFOCOMPOSANTE);
  st.ppszTexte27 = kapszTextes;
  st.ppszTexte4 = kapszTextes;
  st.pstFonctions = gastFonctionsKQ;
  st.nNbFonctions = gnNbFonctionsKQ;
  st.pConstantes = gastConstantesKQ;
  st.nNbConstantes = gnNbConstantesKQ;
  st.pstElements1 = gastElements1KQ;
  st.nNbElements1 = gnNbElements1KQ;
  st.pstElements2 = gastElements2KQ;
  st.nNbElements2 = gnNbElements2KQ;
  st.pTable3 = gaanPetitsKQ;
  st.nNbTable3 = gnNbPetitsKQ;
  st.ppTable4 = kapRecords24;
  st.nNbTable4 = static_cast<int32_t>(std::size(kapRecords24));
  st.ppszNomsTypes = gapszNomsTypesKQ;
  st.nNbNomsTypes = gnNbNomsTypesKQ;
  st.ppstTypes = reinterpret_cast<const stDESCTYPE* const*>(gapstTypesKQ);
  st.nNbTypes = gnNbTypesKQ;
  st.pDonnees = gabDescriptionKQ;
  st.nTailleDonnees = gnTailleDescriptionKQ;
  st.pstFonctionsSupplementaires = gastSynonymesKQ;
  st.nNbFonctionsSupplementaires = gnNbSynonymesKQ;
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
