// The model component's module record.
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "models/binding/composante_model.h"

stINFOMODULE gstInfoModule = {
    .pstErrorDef = nullptr,
    .nNbErrorDef = 0,
    .nModule = kModuleModeles,
    .pszNomFichier = L"zvmdl64.so",
    .pszVersion = L"31.7.452.0",
    .pfnChercheChaineRessource = nullptr,
};
