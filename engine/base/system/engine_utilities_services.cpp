#include "engine/base/system/engine_utilities_services.h"

#include <new>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/value/any.h"
#include "engine/analysis/item_types.h"
#include "engine/base/errors/engine_error.h"
#include "engine/context/masked_text.h"
#include "engine/binding/spatial_types.h"
#include "engine/manager/kq_manager.h"
#include "engine/manager/vm_side_services.h"

namespace {

constexpr uint32_t kSource = 61;
constexpr uint32_t kErreurUnicode = 72353;

IGestionnaireUnicode& clServiceUnicode() {
  CKQManager* pclManager = pclGetKQManager();
  if (pclManager == nullptr) vLeveErreurKQ(kSource, 1, kErreurUnicode);
  return *pclManager->vpGetUnicodeManager();
}

}  // namespace

void TransformeTexteUnicodeAvec(IGestionnaireUnicode& clService, wchar_t* pDestination, const wchar_t* pszTexte,
                                int32_t nLongueur, uint32_t nOptions) {
  const bool bSansAccents = (nOptions & kTransformeAccents) != 0;
  const int32_t nModeCasse = (nOptions & kTransformeCasse) != 0 ? 1 : (nOptions & kTransformeCasse2) != 0 ? 2 : 0;
  clService.vTransformeTexteW(pszTexte, nLongueur, pDestination, bSansAccents, nModeCasse);
}

void TransformeTexteUnicode(wchar_t* pDestination, const wchar_t* pszTexte, int32_t nLongueur, uint32_t nOptions) {
  TransformeTexteUnicodeAvec(clServiceUnicode(), pDestination, pszTexte, nLongueur, nOptions);
}

void TransformeTexteUnicodeXY(CXYString<wchar_t>& sDestination, const wchar_t* pszTexte, int32_t nLongueur,
                              uint32_t nOptions) {
  IGestionnaireUnicode& clService = clServiceUnicode();
  if (nLongueur <= 0) {
    sDestination.Vide();
    TransformeTexteUnicodeAvec(clService, nullptr, pszTexte, 0, nOptions);
    return;
  }
  if (!bSucces(sDestination.nSetTaille(nLongueur))) throw std::bad_alloc();
  TransformeTexteUnicodeAvec(clService, sDestination.pGetTampon(), pszTexte, nLongueur, nOptions);
}

const wchar_t* pszChaineMasqueeEnClair(const stTEXTEMASQUE& stTexte, CXYString<wchar_t>& sSortie) {
  if (stTexte.bDonne == 0) return nullptr;
  if (stTexte.sTexte.bVide()) return L"";
  vCopieChaineDemasquee(sSortie, stTexte.sTexte);
  return sSortie.pszGet();
}

CXYString<wchar_t>& NomTypeGeometrie(CXYString<wchar_t>& sSortie, int32_t nGenre) {
  constexpr int32_t kGenreMultiForme = 12;
  constexpr int32_t kGenreAnneauGeographique = 14;
  constexpr int32_t kGenreAnneauPlan = 15;
  if (nGenre == kGenreAnneauGeographique) nGenre = 1;
  if (nGenre == kGenreAnneauPlan) nGenre = 7;
  const wchar_t* pszNom = nGenre == kGenreMultiForme ? L"MultiForme" : stGetTypeSpatial(nGenre).pszNom;
  if (pszNom == nullptr) {
    sSortie.Vide();
  } else if (!bSucces(sSortie.nAffecte(pszNom))) {
    throw std::bad_alloc();
  }
  return sSortie;
}

CXYString<wchar_t>& NomTypeValeur(CXYString<wchar_t>& sSortie, const CAny& clValeur) {
  const bool bNull = (clValeur.nGetType() & kTypeNull) != 0;
  const uint8_t nCode = clValeur.nGetCode();
  if (!bNull && nCode == kTypeCodeObjet) {
    IRegistreTypesVM* pclRegistre = stGetServicesVM().pclRegistreTypes;
    auto* pclObjet = clValeur.Noyau().tLit<IZVInterface*>();
    const wchar_t* pszNom =
        pclRegistre != nullptr && pclObjet != nullptr ? pclRegistre->vpszGetNomTypeObjet(pclObjet) : nullptr;
    if (pszNom != nullptr && *pszNom != 0) {
      if (!bSucces(sSortie.nAffecte(pszNom))) throw std::bad_alloc();
      return sSortie;
    }
  }
  // An object of type code 108 that is a geometry would be named by its
  // kind (NomTypeGeometrie); the engine makes no geometry objects yet, so
  // none is recognised and every 108 value takes the generic name.
  pszNomTypeRubrique(sSortie, nTypeRubriqueDeTypeAny(nCode));
  return sSortie;
}

bool bTypeGeometrieCompatible(int32_t nTypeRubrique, int32_t nGenreGeometrie) {
  constexpr int32_t kTypeGeometrieQuelconque = 62;
  return nTypeRubrique == kTypeGeometrieQuelconque || nTypeRubrique == nTypeRubriqueGeometrie(nGenreGeometrie);
}
