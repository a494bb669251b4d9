// The engine's module record.
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "engine/base/engine_entry.h"

stINFOMODULE gstInfoModule = {
    .pstErrorDef = nullptr,
    .nNbErrorDef = 0,
    .nModule = kModuleMoteur,
    .pszNomFichier = L"zvkq64.so",
    .pszVersion = L"31.7.656.0",
    .pfnChercheChaineRessource = nullptr,
};
