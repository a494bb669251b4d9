#include "vm/langage.h"

#include <cstring>

#include "base/component/component_records.h"
#include "base/object/objet_collection.h"
#include "base/value/any.h"
#include "vm/services.h"

namespace zvvm {
namespace {

constexpr uint16_t kTypeTexteLarge = 16;
constexpr uint8_t kCodeObjetType = 0x6F;

template <class T>
T Lit(const void* pBase, size_t nDecalage) {
  T v;
  std::memcpy(&v, static_cast<const uint8_t*>(pBase) + nDecalage, sizeof v);
  return v;
}

using pfnLIT = int64_t (*)(void*, stCONTEXTEAPPEL*, CXError*);
using pfnECRIT = int64_t (*)(void*, const void*, stCONTEXTEAPPEL*, CXError*);
using pfnMETHODE = int64_t (*)(void*, void**, stCONTEXTEAPPEL*, CXError*);

// The property record of a member, or null.
const uint8_t* pPropriete(const void* pType, int64_t nMembre) {
  const auto n = Lit<uint64_t>(pType, 136);
  const auto* p = Lit<const uint8_t*>(pType, 144);
  for (uint64_t i = 0; p != nullptr && i < n; ++i) {
    if (Lit<int64_t>(p + 80 * i, 0) == nMembre) return p + 80 * i;
  }
  return nullptr;
}

void* pNatif(IObjetComposante* pclObjet) { return pclObjet != nullptr ? pclObjet->vpGetObjet() : nullptr; }

// Calls a stub that stores its result through the call object.
template <class F>
stRESULTAT stAppelle(F fn) {
  stRESULTAT st;
  StubVersResultat([&](stCONTEXTEAPPEL* pstContexte) { fn(pstContexte); }, st);
  return st;
}

void Ecrit(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const void* pValeur, bool bObjet,
           CXError* pclErreur) {
  const uint8_t* p = pPropriete(pType, nMembre);
  if (p == nullptr) return;
  auto pfn = Lit<pfnECRIT>(p, bObjet && Lit<pfnECRIT>(p, 64) != nullptr ? 64 : 56);
  if (pfn == nullptr) return;
  stAppelle([&](stCONTEXTEAPPEL* pstContexte) { pfn(pNatif(pclObjet), pValeur, pstContexte, pclErreur); });
}

}  // namespace

const void* pTypeComposante(const stINFOCOMPOSANTE* pstDescription, const char* pszEnregistrement) {
  for (int32_t i = 0; pstDescription != nullptr && i < pstDescription->nNbTypes; ++i) {
    const stDESCTYPE* pst = pstDescription->ppstTypes[i];
    if (pst != nullptr && std::strcmp(pst->pszEnregistrement, pszEnregistrement) == 0) return pst;
  }
  return nullptr;
}

IObjetComposante* pclCreeObjet(const void* pType) {
  const auto* pstConstructeurs = Lit<const stSURCHARGE*>(pType, 72);
  if (pstConstructeurs == nullptr || pstConstructeurs->pfnStub == nullptr) return nullptr;
  auto pfn = reinterpret_cast<void* (*)()>(reinterpret_cast<void (*)()>(pstConstructeurs->pfnStub));
  return static_cast<IObjetComposante*>(pfn());
}

void DetruitObjet(const void* pType, IObjetComposante* pclObjet) {
  auto pfn = Lit<void (*)(void*)>(pType, 232);
  if (pfn != nullptr && pclObjet != nullptr) pfn(pNatif(pclObjet));
}

bool bAffecteObjet(const void* pType, IObjetComposante* pclDestination, IObjetComposante* pclSource,
                   CXError* pclErreur) {
  auto pfn = Lit<bool (*)(void*, const void*, CXError*)>(pType, 48);
  return pfn != nullptr && pfn(pNatif(pclDestination), pNatif(pclSource), pclErreur);
}

stRESULTAT stLitPropriete(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, CXError* pclErreur) {
  const uint8_t* p = pPropriete(pType, nMembre);
  if (p == nullptr) return {};
  const bool bObjet = (Lit<uint64_t>(p, 32) & 0xFF) == kCodeObjetType;
  auto pfn = Lit<pfnLIT>(p, bObjet && Lit<pfnLIT>(p, 48) != nullptr ? 48 : 40);
  return stAppelle([&](stCONTEXTEAPPEL* pstContexte) { pfn(pNatif(pclObjet), pstContexte, pclErreur); });
}

void EcritTexte(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const wchar_t* pszTexte,
                CXError* pclErreur) {
  Ecrit(pType, pclObjet, nMembre, &pszTexte, false, pclErreur);
}

void EcritEntier(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, int32_t n, CXError* pclErreur) {
  Ecrit(pType, pclObjet, nMembre, &n, false, pclErreur);
}

void EcritValeur(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const wchar_t* pszTexte,
                 CXError* pclErreur) {
  CValeurTexte clValeur(pszTexte);
  Ecrit(pType, pclObjet, nMembre, clValeur.pGet(), false, pclErreur);
}

void EcritObjet(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, IObjetComposante* pclValeur,
                CXError* pclErreur) {
  Ecrit(pType, pclObjet, nMembre, &pclValeur, true, pclErreur);
}

IObjetCollection* pclCollection(const void* pType, IObjetComposante* pclObjet, int64_t nMembre) {
  const auto n = Lit<uint64_t>(pType, 184);
  const auto* p = Lit<const uint8_t*>(pType, 192);
  for (uint64_t i = 0; p != nullptr && i < n; ++i) {
    if (Lit<int64_t>(p + 56 * i, 0) != nMembre) continue;
    auto pfn = Lit<void* (*)(void*)>(p + 56 * i, 40);
    return pfn != nullptr ? static_cast<IObjetCollection*>(pfn(pNatif(pclObjet))) : nullptr;
  }
  return nullptr;
}

stRESULTAT stAppelleMethode(const stSURCHARGE& stSurcharge, IObjetComposante* pclObjet, void** ppArguments,
                            CXError* pclErreur) {
  auto pfn = reinterpret_cast<pfnMETHODE>(reinterpret_cast<void (*)()>(stSurcharge.pfnStub));
  return stAppelle([&](stCONTEXTEAPPEL* pstContexte) { pfn(pNatif(pclObjet), ppArguments, pstContexte, pclErreur); });
}

void EnregistreTypes(const stINFOCOMPOSANTE* pstDescription) {
  for (int32_t i = 0; pstDescription != nullptr && i < pstDescription->nNbTypes; ++i) {
    const stDESCTYPE* pst = pstDescription->ppstTypes[i];
    if (pst == nullptr) continue;
    auto pfn = Lit<void** (*)(void*)>(pst, 56);
    if (pfn != nullptr) pfn(pclTypeConnu(pst->pszEnregistrement));
  }
}

void ReinitialiseObjet(const void* pType, IObjetComposante* pclObjet) { DetruitObjet(pType, pclObjet); }

void EcritEntier64(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, int64_t n, CXError* pclErreur) {
  Ecrit(pType, pclObjet, nMembre, &n, false, pclErreur);
}

void EcritTampon(const void* pType, IObjetComposante* pclObjet, int64_t nMembre, const std::string& sOctets,
                 CXError* pclErreur) {
  void* pTampon = pCreeChaine(sOctets.data(), sOctets.size());
  Ecrit(pType, pclObjet, nMembre, &pTampon, false, pclErreur);
  LibereChaine(pTampon);
}

CValeurTexte::CValeurTexte(const wchar_t* pszTexte) : m_p(new CAny) {
  auto* pcl = static_cast<CAny*>(m_p);
  pcl->ChangeType(kTypeTexteLarge);
  pcl->Noyau().vSetChaineW(pszTexte != nullptr ? pszTexte : L"");
}

CValeurTexte::~CValeurTexte() { delete static_cast<CAny*>(m_p); }

}  // namespace zvvm
