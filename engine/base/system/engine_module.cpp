// The engine's module record.
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/resource/resource_table.h"
#include "engine/base/system/engine_entry.h"
#include "engine/base/errors/error_numbers.h"

stINFOMODULE gstInfoModule = {
    .pstErrorDef = gstErrorDef,
    .nNbErrorDef = 0,  // set below: the table's size is known where it is generated
    .nModule = kModuleMoteur,
    .pszNomFichier = L"zvkq64.so",
    .pszVersion = L"31.7.656.0",
    .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
};

namespace {

// Only this field is set at load; the rest of the record is constant.
[[maybe_unused]] const bool g_bTailleTable = (gstInfoModule.nNbErrorDef = gnNbErrorDef, true);

}  // namespace
