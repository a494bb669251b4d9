// The XML component's definition as a component.
#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "xml/component/composante_xml.h"
#include "xml/component/execution_xml.h"

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteXML); },
    .pfnService = nullptr,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CDLLExecutionXML); },
    .pfnPremiereInitialisation = nullptr,
    .pfnDerniereTerminaison = nullptr,
};
