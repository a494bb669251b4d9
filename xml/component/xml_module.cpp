// The XML component's module record.
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/resource/resource_table.h"

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;

stINFOMODULE gstInfoModule = {
    .pstErrorDef = gstErrorDef,
    .nNbErrorDef = 0,  // set below: the table's size is known where it is generated
    .nModule = 4,
    .pszNomFichier = L"zvxml64.so",
    .pszVersion = L"31.7.426.0",
    .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
};

namespace {

[[maybe_unused]] const bool g_bTailles = (gstInfoModule.nNbErrorDef = gnNbErrorDef, true);

}  // namespace
