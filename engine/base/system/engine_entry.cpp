#include "engine/base/system/engine_entry.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <ctime>

#include "base/component/component_definition.h"
#include "base/component/component_library.h"
#include "base/component/component_records.h"
#include "base/component/vm_helpers.h"
#include "base/resource/resource_strings.h"
#include "base/string/xystring.h"
#include "engine/analysis/map_type_rubrique.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/errors/error_numbers.h"
#include "engine/base/system/kq_util.h"
#include "engine/binding/transaction_utils.h"
#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/manager/kq_manager.h"
#include "engine/spatial/spatial_functions.h"

namespace {

stETATMOTEUR g_stMoteur{};

// Source number of this unit in the engine's internal-error lines.
constexpr uint32_t kSource = 57;

}  // namespace

const stETATMOTEUR& pclGetMoteur() { return g_stMoteur; }

const stPROXY gastProxysMoteur[7] = {{71, 0x0000005E, 0x00000045}, {72, 0x0076005E, 0x00300045},
                                     {73, 0x0000000C, 0x0000000A}, {74, 0x00140001, 0x00090001},
                                     {75, 0x001B0001, 0x00110001}, {76, 0x00000010, 0x00000002},
                                     {711, 0x00000003, 0x00000001}};
const stPROXY gastProxysMoteur2[1] = {{14, 0x0000008D, 0x00000004}};

bool CExecutionKQ::vbInitialise() {
  if (CKQManager* pcl = g_stMoteur.pclManager; pcl != nullptr) pcl->DebutExecution();
  return true;
}

void CExecutionKQ::vSurEvenement4879(void*, void*, void*, void*) {
  if (CKQManager* pcl = g_stMoteur.pclManager; pcl != nullptr) pcl->NotifieChangementLocale();
}

bool CExecutionKQ::vbSurEvenement4963(void* pArgument, void*, void*, void*) {
  IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
  g_stMoteur.pTypePosition =
      pclRegistre != nullptr ? pclRegistre->vpChercheType("+:010:13:COM:géoPosition", pArgument) : nullptr;
  return g_stMoteur.pTypePosition != nullptr;
}

bool CExecutionKQ::vbSurEvenement5238(void* a, void*, void*, void*) {
  if (CKQManager* pcl = g_stMoteur.pclManager; pcl != nullptr) pcl->EnumereAccesContextes(a);
  return true;
}

bool bPremiereInitialisationMoteur() {
  if (++g_stMoteur.nCompteInitialisation > 1) return true;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  g_stMoteur.hLibrairie = zvcomposante::hGetLibrairie();
  auto* pclManager = new CKQManager;
  if (!pclManager->bInitialise()) {
    // Undone, so that the next initialisation starts again.
    delete pclManager;
    g_stMoteur = {};
    return false;
  }
  g_stMoteur.pclManager = pclManager;
  g_stMoteur.pclUtil = new CKQUtil;
  for (uint32_t& n : g_stMoteur.anCompatibiliteDrivers) n = 0;
  g_stMoteur.nVersionSQL = 0;
  CMapTypeRubrique::Cree();
  return true;
}

void* pServiceMoteur(int32_t nNumero) {
  CKQManager* pcl = g_stMoteur.pclManager;
  switch (nNumero) {
    case 71:
    case 72:
      return pcl != nullptr ? pcl->pCreeContexte() : nullptr;
    case 74:
      // Empty descriptions, for the caller to fill and own.
      return new CTableDesc;
    case 75:
      return new CItem;
    case 76:
      return static_cast<IKQManager*>(pcl);
    case 79:
      return static_cast<IKQTransactionUtils*>(new CTransactionUtils);
    case 711:
      return static_cast<IKQFonctionsSpatiales*>(&Spatial::CKQFonctionsSpatiales::Instance());
    default:
      // 77 among them: link descriptions come with the table manager.
      return nullptr;
  }
}

void DerniereTerminaisonMoteur() {
  if (g_stMoteur.nCompteInitialisation <= 0 || --g_stMoteur.nCompteInitialisation > 0) return;
  CBaseExecutionDLL::Detruit();
  if (g_stMoteur.pclManager != nullptr) {
    try {
      g_stMoteur.pclManager->vTermine();
      delete g_stMoteur.pclManager;
      g_stMoteur.pclManager = nullptr;
    } catch (...) {
      // The library must still unload; the manager stays as it is.
    }
  }
  delete g_stMoteur.pclUtil;
  g_stMoteur.pclUtil = nullptr;
  CMapTypeRubrique::Detruit();
}

int64_t bDLLCompatible(int32_t nModule, uint32_t nVersion, uint32_t* pnVersionRequise) {
  constexpr uint32_t kVersionSQLRequise = 74;
  switch (nModule) {
    case 11:
    case 404:
      *pnVersionRequise = 1;
      return nVersion != 0;
    case kModuleSQL:
      *pnVersionRequise = kVersionSQLRequise;
      g_stMoteur.nVersionSQL = nVersion;
      return nVersion >= kVersionSQLRequise;
    case 401:
      *pnVersionRequise = 2;
      return nVersion != 0;
    default:
      return 0;
  }
}

bool bVerifieCompatibiliteDLL(void* hLibrairie, const wchar_t* pszFichier, int32_t, uint32_t nVersionOfferte,
                              uint32_t nVersionMinimale) {
  using pfnCOMPATIBLE = int64_t (*)(int32_t, uint32_t, uint32_t*);
  constexpr uint32_t kDetailExportAbsent = 2086;
  auto pfn = reinterpret_cast<pfnCOMPATIBLE>(dlsym(hLibrairie, "bDLLCompatible"));
  if (pfn == nullptr) {
    const int nErrno = errno;
    _CXErrorModule7 clErreur(kErreurCompatibilite, pszFichier, gstInfoModule.pszNomFichier);
    CXYString<wchar_t> sDetail;
    if (bChargeChaineRessourceFormatXY(kDetailExportAbsent, &sDetail, L"bDLLCompatible", pszFichier)) {
      clErreur.AjouteDetail(sDetail.pszGet());
    }
    clErreur.SetErreurSysteme(nErrno);
    AjouteLigneErreurInterne(clErreur, kSource, 4);
    throw clErreur;
  }
  uint32_t nRequise = 0;
  if (pfn(kModuleMoteur, nVersionOfferte, &nRequise) == 0) {
    vLeveErreurKQ(kSource, 2, kErreurCompatibilite, gstInfoModule.pszNomFichier, pszFichier);
  }
  if (nRequise < nVersionMinimale) {
    vLeveErreurKQ(kSource, 3, kErreurCompatibilite, pszFichier, gstInfoModule.pszNomFichier);
  }
  return true;
}

int64_t nInitDLLParVM(void* hDriver, int32_t nMode) {
  void* hVM = hGetLibrairieVMConversions();
  if (hVM == nullptr) return 0;
  if (auto pfnEx = reinterpret_cast<int64_t (*)(void*, int32_t, int32_t)>(dlsym(hVM, "InitDLLEx"))) {
    return pfnEx(hDriver, nMode, 0);
  }
  if (auto pfn = reinterpret_cast<int64_t (*)(void*)>(dlsym(hVM, "InitDLL"))) return pfn(hDriver);
  return 0;
}

void TermDLLParVM(void* hDriver) {
  void* hVM = hGetLibrairieVMConversions();
  if (hVM == nullptr) return;
  if (auto pfn = reinterpret_cast<void (*)(void*)>(dlsym(hVM, "TermDLL"))) pfn(hDriver);
}

bool bChargeChaineRessourceFormatXY(uint32_t nNumero, CXYString<wchar_t>* psDestination, ...) {
  va_list args;
  va_start(args, psDestination);
  const bool b = bChargeChaineRessourceFormatXYV(gstInfoModule, nNumero, *psDestination, args);
  va_end(args);
  return b;
}
