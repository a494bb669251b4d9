#include "base/component/component_library.h"

#include <dlfcn.h>

#include <cwchar>

#include "base/component/component_definition.h"
#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/resource/resource_strings.h"

namespace zvcomposante {
namespace {

int32_t g_nCompteInitialisation = 0;
void* g_hLibrairie = nullptr;
pfnCHAINEHOTE g_pfnChaineHote = nullptr;
const stINFOCOMPOSANTE* g_pstDescription = nullptr;

// Kinds of InfoComposante that answer a field of the description record.
int64_t nChampDescription(const stINFOCOMPOSANTE& st, int32_t nType, int64_t nIndice) {
  // The two indexed text arrays hold three entries and a null terminator.
  constexpr int64_t kNbTextes = 3;
  auto texte = [nIndice](const wchar_t* const* ppsz) -> int64_t {
    if (ppsz == nullptr || nIndice < 0 || nIndice >= kNbTextes) return 0;
    return reinterpret_cast<int64_t>(ppsz[nIndice]);
  };
  auto adresse = [](const void* p) { return reinterpret_cast<int64_t>(p); };
  switch (nType) {
    case 1: return st.nModule;
    case 2: return st.nValeurPropre;
    case 3: return st.nUn;
    case 4: return texte(st.ppszTexte4);
    case 5: return adresse(st.pTable3);
    case 6: return st.nNbTable3;
    case 13: return adresse(st.pConstantes);
    case 14: return st.nNbConstantes;
    case 15: return adresse(st.pstElements1);
    case 16: return st.nNbElements1;
    case 17: return adresse(st.ppstTypes);
    case 18: return st.nNbTypes;
    case 19: return adresse(st.ppszNomsTypes);
    case 20: return st.nNbNomsTypes;
    case 21: return adresse(st.pstFonctions);
    case 22: return st.nNbFonctions;
    case 23: return adresse(st.pstElements2);
    case 24: return st.nNbElements2;
    case 25: return adresse(st.ppTable4);
    case 26: return st.nNbTable4;
    case 27: return texte(st.ppszTexte27);
    case 28: return adresse(st.pDonnees);
    case 29: return st.nTailleDonnees;
    case 32: return st.nDeux;
    case 33: return adresse(&st);
    default: return 0;  // 7 to 12, 30, 31 and every kind above 33
  }
}

}  // namespace

int64_t bInitialise(const stDEFINITIONCOMPOSANTE& stDefinition, void* hLibrairie) {
  if (g_nCompteInitialisation++ > 0) return 1;
  g_hLibrairie = hLibrairie;
  if (stDefinition.pfnPremiereInitialisation != nullptr && !stDefinition.pfnPremiereInitialisation()) {
    // Roll back so that the next call runs the first initialisation again.
    g_nCompteInitialisation = 0;
    g_hLibrairie = nullptr;
    return 0;
  }
  return 1;
}

void Termine(const stDEFINITIONCOMPOSANTE& stDefinition) {
  // A term without a matching init is ignored: a count below 0 would make
  // the next init skip the first initialisation.
  if (g_nCompteInitialisation <= 0) return;
  if (--g_nCompteInitialisation > 0) return;
  if (stDefinition.pfnDerniereTerminaison != nullptr) stDefinition.pfnDerniereTerminaison();
  CBaseExecutionDLL::Detruit();
  g_hLibrairie = nullptr;
}

int64_t nInfo(int32_t nType, int64_t nIndice) {
  if (nType == 0) return kFormatDescription;
  if (g_pstDescription == nullptr) return 0;
  return nChampDescription(*g_pstDescription, nType, nIndice);
}

void* pQueryProxy(const stDEFINITIONCOMPOSANTE& stDefinition, int32_t nNumero) {
  constexpr int32_t kProxyComposante = 60;
  if (nNumero == kProxyComposante) return stDefinition.pfnCreeComposante();
  return stDefinition.pfnService != nullptr ? stDefinition.pfnService(nNumero) : nullptr;
}

int64_t nCommande(const stDEFINITIONCOMPOSANTE& stDefinition, int32_t nCommande, void* pArgument) {
  constexpr int32_t kCommandeChaineHote = 2;
  constexpr int32_t kCommandeChargeChaine = 3;
  constexpr int32_t kCommandeTypeChaine = 4;
  switch (nCommande) {
    case kCommandeChaineHote:
      g_pfnChaineHote = reinterpret_cast<pfnCHAINEHOTE>(pArgument);
      return 1;
    case kCommandeChargeChaine: {
      auto* pst = static_cast<stCOMMANDECHAINE*>(pArgument);
      pst->nResultat = nChargeChaineRessourceTampon(*stDefinition.pstModule, static_cast<uint32_t>(pst->nNumero),
                                                    pst->pszTampon, pst->nCapacite, {0, 0});
      return pst->nResultat;
    }
    case kCommandeTypeChaine:
      return nTypeChaineRessource(*stDefinition.pstModule,
                                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pArgument)));
    default:
      return 0;
  }
}

void DeclareProxy(const stDEFINITIONCOMPOSANTE& stDefinition, const stPROXY** ppstTable1, uint16_t* pnNb1,
                  const stPROXY** ppstTable2, uint16_t* pnNb2) {
  if (ppstTable1 != nullptr) *ppstTable1 = stDefinition.pstProxys1;
  if (pnNb1 != nullptr) *pnNb1 = stDefinition.nNbProxys1;
  if (ppstTable2 != nullptr) *ppstTable2 = stDefinition.pstProxys2;
  if (pnNb2 != nullptr) *pnNb2 = stDefinition.nNbProxys2;
}

const void* pChargeRessource(const stINFOMODULE* pstModule, uint32_t nNumero, const wchar_t* pszType,
                             uint32_t* pnTaille) {
  if (pstModule == nullptr || pszType == nullptr) return nullptr;
  for (uint32_t i = 0; i < pstModule->nNbRessources; ++i) {
    const stRESSOURCE& st = pstModule->pstRessources[i];
    if (st.nNumero == nNumero && st.pszType != nullptr && std::wcscmp(st.pszType, pszType) == 0) {
      if (pnTaille != nullptr) *pnTaille = st.nTaille;
      return st.pDonnees;
    }
  }
  return nullptr;
}

void InstalleDescription(const stINFOCOMPOSANTE* pstDescription) { g_pstDescription = pstDescription; }

void EnregistreDescription(stINFOCOMPOSANTE* pstDescription) {
  pstDescription->pstLien = g_pstDescription;
  g_pstDescription = pstDescription;
}

const stINFOCOMPOSANTE* pstGetDescription() { return g_pstDescription; }
int32_t nGetCompteInitialisation() { return g_nCompteInitialisation; }
void* hGetLibrairie() { return g_hLibrairie; }
pfnCHAINEHOTE pfnGetChaineHote() { return g_pfnChaineHote; }

}  // namespace zvcomposante

const void* DLLRES_pLoadResourceModuleDeLib(const stINFOMODULE* pstModule, void* hLibrairie, uint32_t nNumero,
                                            const wchar_t* pszType, uint32_t* pnTaille) {
  using pfnCHARGE = const void* (*)(const stINFOMODULE*, uint32_t, const wchar_t*, uint32_t*);
  auto pfn = reinterpret_cast<pfnCHARGE>(dlsym(hLibrairie, "DLLRES_pLoadResourceModule"));
  return pfn != nullptr ? pfn(pstModule, nNumero, pszType, pnTaille) : nullptr;
}

void StockeResultat(stCONTEXTEAPPEL* pstContexte, const void* pValeur, uint32_t nTypeCode) {
  stAPPELVM* pclAppel = pstContexte->pclAppel;
  pclAppel->pTable->pfn(pclAppel, &pstContexte->nResultat, pValeur, nTypeCode);
}
