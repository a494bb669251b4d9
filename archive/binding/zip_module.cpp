// The archive component's module record.
#include "archive/binding/composante_zip.h"
#include "archive/binding/zip_binding.h"
#include "base/component/component_definition.h"
#include "base/component/component_records.h"
#include "base/error/xerror.h"
#include "base/resource/resource_table.h"

extern const stERRORDEF gstErrorDef[];
extern const int64_t gnNbErrorDef;

stINFOMODULE gstInfoModule = {
    .pstErrorDef = gstErrorDef,
    .nNbErrorDef = 0,  // set below: the table's size is known where it is generated
    .nModule = kModuleZip,
    .pszNomFichier = L"zvzip64.so",
    .pszVersion = L"31.7.118.0",
    .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
    .pstRessources = gastRessourcesZip,
    .nNbRessources = 0,  // set below with the error table's size
};

namespace {

[[maybe_unused]] const bool g_bTailles =
    (gstInfoModule.nNbErrorDef = gnNbErrorDef, gstInfoModule.nNbRessources = gnNbRessourcesZip, true);

}  // namespace
