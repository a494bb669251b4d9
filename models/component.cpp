// The model component's module record and its definition as a component.
#include <pthread.h>

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/exports.h"
#include "base/resource/resource_table.h"
#include "models/binding/composante_model.h"
#include "models/binding/execution_model.h"
#include "models/errors/model_errors.h"

namespace {

stINFOMODULE g_stModule = InfoModule({.pstErrorDef = gstErrorDef,
                                      .nNbErrorDef = gnNbErrorDef,
                                      .nModule = kModuleModeles,
                                      .pszNomFichier = L"zvmdl64.so",
                                      .pszVersion = L"31.7.452.0",
                                      .pfnChercheChaineRessource = &bChercheChaineRessourceModule,
                                      .pstRessources = nullptr,
                                      .nNbRessources = 0});

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

void* pCreeComposante() { return new CComposanteModel(&g_stModule); }

// The model component's description record is constant.
const stINFOCOMPOSANTE g_stDescription = {
    .nTaille = sizeof(stINFOCOMPOSANTE),
    .pstLien = nullptr,
    .ppszTexte27 = kapszTextes,
    .ppszTexte4 = kapszTextes,
    .pfnCreeComposante = &pCreeComposante,
    .nModule = kModuleModeles,
    .nDeux = 2,
    .nValeurPropre = 15,
    .nUn = 1,
    .nFormat = kFormatDescription,
    .pszTagModule = L"ZVMDL",
};

[[maybe_unused]] const bool g_bDescriptionInstallee = (zvcomposante::InstalleDescription(&g_stDescription), true);

// The models keep per-thread data under one key of the library.
pthread_key_t g_cleThread;

bool bPremiereInitialisation() { return pthread_key_create(&g_cleThread, nullptr) == 0; }
void DerniereTerminaison() { pthread_key_delete(g_cleThread); }

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &g_stModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteModel(&g_stModule)); },
    .pfnService = nullptr,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CDLLExecutionModel); },
    .pfnPremiereInitialisation = &bPremiereInitialisation,
    .pfnDerniereTerminaison = &DerniereTerminaison,
    .pstProxys1 = nullptr,
    .nNbProxys1 = 0,
    .pstProxys2 = nullptr,
    .nNbProxys2 = 0,
};
