// The archive component's definition as a component and its description
// record (the tables it points to are generated from the binding's data).
#include <signal.h>

#include "archive/binding/composante_zip.h"
#include "archive/binding/execution_zip.h"
#include "archive/binding/zip_binding.h"
#include "archive/services/services_zip.h"
#include "base/component/component_definition.h"
#include "base/component/component_library.h"

namespace {

const wchar_t* const kapszTextes[] = {L"", L"", L"", nullptr};

void* pCreeComposante() { return new CComposanteZip; }

const stINFOCOMPOSANTE g_stDescription = {
    .nTaille = sizeof(stINFOCOMPOSANTE),
    .pstLien = nullptr,
    .ppszTexte27 = kapszTextes,
    .ppszTexte4 = kapszTextes,
    .pstFonctions = gastFonctionsZip,
    .pConstantes = gastConstantesZip,
    .ppszNomsTypes = gapszTypesZip,
    .ppstTypes = reinterpret_cast<const stDESCTYPE* const*>(gapstTypesZip),
    .pDonnees = gabDescriptionZip,
    .pfnCreeComposante = &pCreeComposante,
    .nModule = kModuleZip,
    .nDeux = 2,
    .nValeurPropre = 88,  // the element number of the first type, zipArchive
    .nUn = 1,
    .nNbFonctions = 38,
    .nNbConstantes = 37,
    .nNbNomsTypes = 3,
    .nNbTypes = 3,
    .nTailleDonnees = 4313,
    .nFormat = kFormatDescription,
    .pstFonctionsSupplementaires = gastFonctionsSansStubZip,
    .nNbFonctionsSupplementaires = 12,
    .pszTagModule = L"ZVZIP",
};

[[maybe_unused]] const bool g_bDescriptionInstallee = (zvcomposante::InstalleDescription(&g_stDescription), true);

void AlarmeIgnoree(int) {}

struct sigaction g_stAlarmePrecedente {};

// Blocking system calls of the archive code are interrupted by the alarm
// signal instead of restarted: a caller may bound them in time. Without the
// handler the library still works, so its installation never fails the
// initialisation.
bool bPremiereInitialisation() {
  struct sigaction st {};
  st.sa_handler = &AlarmeIgnoree;
  sigemptyset(&st.sa_mask);
  st.sa_flags = 0;  // no SA_RESTART
  sigaction(SIGALRM, &st, &g_stAlarmePrecedente);
  return true;
}

// The handler lives in this library: the process's former action comes back
// before the library can be unloaded.
void DerniereTerminaison() { sigaction(SIGALRM, &g_stAlarmePrecedente, nullptr); }

constexpr int32_t kProxyOstrl = 1;
constexpr int32_t kProxyArchiveFile = 2;
constexpr int32_t kProxyMainZip = 3;

void* pService(int32_t nNumero) {
  switch (nNumero) {
    case kProxyOstrl: return CComposanteZip::pclGetOstrl();
    case kProxyArchiveFile: return static_cast<IArchiveFile*>(new CArchiveFile);
    case kProxyMainZip: return static_cast<IMainZip*>(new CMainZip);
    default: return nullptr;
  }
}

}  // namespace

const stDEFINITIONCOMPOSANTE gstDefinitionComposante = {
    .pstModule = &gstInfoModule,
    .pfnCreeComposante = [] { return static_cast<CYJLibrary*>(new CComposanteZip); },
    .pfnService = &pService,
    .pfnCreeExecution = [] { return static_cast<CBaseExecutionDLL*>(new CExecutionZip); },
    .pfnPremiereInitialisation = &bPremiereInitialisation,
    .pfnDerniereTerminaison = &DerniereTerminaison,
    .pstProxys1 = nullptr,
    .nNbProxys1 = 0,
    .pstProxys2 = nullptr,
    .nNbProxys2 = 0,
};
