// The SQL component's module record.
#include "base/resource/resource_table.h"
#include "sql/errors/sql_errors.h"

stINFOMODULE gstInfoModule = {
    .pstErrorDef = gstErrorDef,
    .nNbErrorDef = 0,  // set below: the table's size is known where it is generated
    .nModule = kModuleSql,
    .pszNomFichier = L"zvsql64.so",
    .pszVersion = L"31.7.792.0",
    .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
};

namespace {

[[maybe_unused]] const bool g_bTailleTable = (gstInfoModule.nNbErrorDef = gnNbErrorDef, true);

}  // namespace
