// The model component's definition as a component and its description record.
#include <pthread.h>

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "models/binding/composante_model.h"
#include "models/binding/execution_model.h"

namespace {

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

void* pCreeComposante() { return new CComposanteModel(&gstInfoModule); }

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
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteModel(&gstInfoModule)); },
    .pfnService = nullptr,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CDLLExecutionModel); },
    .pfnPremiereInitialisation = &bPremiereInitialisation,
    .pfnDerniereTerminaison = &DerniereTerminaison,
    .pstProxys1 = nullptr,
    .nNbProxys1 = 0,
    .pstProxys2 = nullptr,
    .nNbProxys2 = 0,
};
