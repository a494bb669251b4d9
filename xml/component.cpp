// The XML component's definition as a component and its description record
// (the tables it points to are generated from the binding's data file).
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "xml/component/composante_xml.h"
#include "xml/component/execution_xml.h"
#include "xml/component/xml_binding.h"
#include "xml/dom/binaires_xml.h"
#include "xml/dom/gestionnaire_xml.h"
#include "xml/json/contenu_json.h"
#include "xml/json_schema/validateur_json_schema.h"
#include "xml/yaml/contenu_yaml.h"

extern const char* const gapszEnregistrementsXML[];
extern const int32_t gnNbEnregistrementsXML;

namespace {

const char* const kapszTextes[] = {"", "", "", nullptr};
// Two values that the virtual machine reads through the record.
const int32_t kanValeurs[] = {58, 0};

void* pCreeComposante() { return static_cast<CYJLibrary*>(new CComposanteXML); }

constexpr int32_t kProxyGestionnaire = 10;

// The objects that pQueryProxy hands out besides the component object.
void* pService(int32_t nNumero) {
  switch (nNumero) {
    case kProxyGestionnaire: return static_cast<IGestionnaireXML*>(pclGetGestionnaireXML());
    case kProxyContenuJSON: return static_cast<IContenuJSON*>(new CContenuJSON);
    case kProxyGenerateurJSON: return static_cast<IGenerateurJSON*>(new CGenerateurDirectJSON(nullptr));
    case kProxyFactoryYAML: return piGetFactoryYAML();
    case kProxyValidateurJSONSchema: return static_cast<IValidateurJSONSchema*>(new CValidateurJSONSchema);
    default: return nullptr;
  }
}

const stINFOCOMPOSANTE g_stDescription = {
    .nTaille = sizeof(stINFOCOMPOSANTE),
    .pstLien = nullptr,
    .ppszTexte27 = reinterpret_cast<const wchar_t* const*>(kapszTextes),
    .ppszTexte4 = reinterpret_cast<const wchar_t* const*>(kapszTextes),
    .pstFonctions = gastFonctionsXML,
    .pConstantes = gastConstantesXML,
    .ppszNomsTypes = gapszEnregistrementsXML,
    .ppstTypes = reinterpret_cast<const stDESCTYPE* const*>(gapstTypesXML),
    .pDonnees = gabDescriptionXML,
    .pfnCreeComposante = &pCreeComposante,
    .nModule = kModuleXML,
    .nDeux = 2,
    .nValeurPropre = 275,
    .nUn = 1,
    .nNbFonctions = 60,
    .nNbConstantes = 87,
    .nNbNomsTypes = 31,
    .nNbTypes = 32,
    .nTailleDonnees = 10121,
    .nFormat = kFormatDescription,
    .pstFonctionsSupplementaires = reinterpret_cast<const stDESCFONCTION*>(kanValeurs),
    .nNbFonctionsSupplementaires = 2,
    .pszTagModule = L"ZVXML",
};

[[maybe_unused]] const bool g_bDescriptionInstallee = (zvcomposante::InstalleDescription(&g_stDescription), true);

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteXML); },
    .pfnService = &pService,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CDLLExecutionXML); },
    .pfnPremiereInitialisation = nullptr,
    .pfnDerniereTerminaison = &VideBinairesNoeuds,
};
