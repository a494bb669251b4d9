// The SQL component's definition as a component: its entry hooks and the
// service objects it hands out by number.
#include "base/component/component_definition.h"
#include "base/component/execution.h"
#include "sql/entry/entree_sql.h"

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    // The component has no language functions: no component object.
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(nullptr); },
    .pfnService = &pServiceSql,
    .pfnCreeExecution = [] { return new CBaseExecutionDLL; },
    .pfnPremiereInitialisation = &bPremiereInitialisationSql,
    .pfnDerniereTerminaison = &DerniereTerminaisonSql,
    .pstProxys1 = nullptr,
    .nNbProxys1 = 0,
    .pstProxys2 = nullptr,
    .nNbProxys2 = 0,
};
