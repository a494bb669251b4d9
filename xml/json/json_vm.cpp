#include "xml/json/json_vm.h"

#include "base/component/execution.h"
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/json/convertisseur_json_xml.h"
#include "xml/json/ecrit_json.h"

IValeurJSONVM* piCreeValeurJSONVM(CXError* pclErreur) {
  IServiceRacine* pclRacine = stGetServicesVM().pclRacine;
  auto* piFabrique = pclRacine == nullptr ? nullptr
                                          : static_cast<IFabriqueJSONVM*>(pclRacine->vpGetServiceVM(
                                                kServiceJSONVM, 0, kNomServiceJSONVM, pclErreur, nullptr));
  IValeurJSONVM* pi = piFabrique != nullptr ? piFabrique->vpiCreeValeur(pclErreur) : nullptr;
  // The host says why when it says anything; without its JSON type the
  // value is not a JSON value the machine knows.
  if (pi == nullptr && pclErreur->dwGetNumero() == 0) LeveErreurXML(pclErreur, kErreurTypeJSON);
  return pi;
}

namespace {

// Copies through the machine's builder; the depth is bounded by the
// source, whose building caps it.
class CCopieVersVM final : public CVisiteurJSON {
 public:
  explicit CCopieVersVM(IElementJSON& iCible) { m_apCibles.push_back(&iCible); }

  int32_t vnVisiteValeur(const CAny& clValeur) override {
    m_apCibles.back()->vSetValeur(clValeur);
    return kParcoursFait;
  }
  int32_t vnVisiteObjet(CObjetJSON& clObjet) override {
    IConstructeurJSONVM* pi = piConstructeur();
    if (pi == nullptr || pi->vpiChangeEnObjet(nullptr) == nullptr) return kParcoursEchec;
    for (CMembreJSON* p : clObjet.Membres()) {
      IElementJSON* piMembre = pi->vpiAjouteMembre(p->Nom().pszGetNom());
      if (piMembre == nullptr || !bCopie(*p->pclValeur(), *piMembre)) return kParcoursEchec;
    }
    return kParcoursFait;
  }
  int32_t vnVisiteTableau(CTableauJSON& clTableau) override {
    IConstructeurJSONVM* pi = piConstructeur();
    if (pi == nullptr || pi->vpiChangeEnTableau(nullptr) == nullptr) return kParcoursEchec;
    for (CElementJSON* p : clTableau.Elements()) {
      IElementJSON* piItem = pi->vpiAjouteElement();
      if (piItem == nullptr || !bCopie(*p, *piItem)) return kParcoursEchec;
    }
    return kParcoursFait;
  }
  // Containers copy their own content above.
  int32_t vnVisiteMembre(CMembreJSON&) override { return kParcoursFait; }
  int32_t vnVisiteElement(CElementJSON&) override { return kParcoursFait; }

 private:
  IConstructeurJSONVM* piConstructeur() { return static_cast<IConstructeurJSONVM*>(m_apCibles.back()->vpReserve()); }
  bool bCopie(CElementJSON& clSource, IElementJSON& iCible) {
    m_apCibles.push_back(&iCible);
    const int32_t n = nParcoursElement(clSource, *this);
    m_apCibles.pop_back();
    return n == kParcoursFait;
  }

  std::vector<IElementJSON*> m_apCibles;
};

}  // namespace

bool bCopieVersJSONVM(CElementJSON& clSource, IElementJSON& iCible) {
  CCopieVersVM cl(iCible);
  return nParcoursElement(clSource, cl) == kParcoursFait;
}

IValeurJSONVM* piValeurJSONVM(const CAny* pclValeur) {
  if (pclValeur == nullptr || pclValeur->bNull() || (pclValeur->nGetType() & 0xFF) != kCodeObjetLangage) return nullptr;
  CAny clCopie(*pclValeur);
  void* p = nullptr;
  clCopie.Noyau().vnGetValeur(&p);
  return static_cast<IValeurJSONVM*>(static_cast<IZVInterface*>(p));
}

void MetValeurJSONVM(CAny& clValeur, IValeurJSONVM* piValeur) {
  clValeur.ChangeType(kCodeObjetLangage);
  clValeur.Noyau().vSetDonnee(static_cast<IZVInterface*>(piValeur));
  clValeur.Noyau().SetType(static_cast<uint16_t>(clValeur.Noyau().nGetType() & ~kDrapeauxNull));
}

namespace {

// The component's conversion handed over to a new value of the machine.
CAny clVersJSONVM(CElementJSON* pclElement, CXError* pclErreur) {
  CAny clResultat;
  if (pclElement == nullptr) return clResultat;
  if (IValeurJSONVM* pi = piCreeValeurJSONVM(pclErreur)) {
    if (bCopieVersJSONVM(*pclElement, *pi->vpiGetRacine())) {
      MetValeurJSONVM(clResultat, pi);
    } else {
      LeveErreurXML(pclErreur, kErreurTypeJSON);
    }
    pi->vnRelease();
  }
  pclElement->Release();
  return clResultat;
}

}  // namespace

xmlDocPtr pDocumentDepuisJSONVM(const CAny* pclValeur, const stREGLAGESJSONXML& st, CXError* pclErreur) {
  IValeurJSONVM* pi = piValeurJSONVM(pclValeur);
  if (pi == nullptr) {
    LeveErreurXML(pclErreur, kErreurTypeJSON);
    return nullptr;
  }
  return pDocumentDepuisJSON(pi->vpiGetRacine(), st);
}

CAny clJSONVMDepuisNoeud(xmlNodePtr pNoeud, const stREGLAGESJSONXML& st, CXError* pclErreur) {
  return clVersJSONVM(pclJSONDepuisNoeud(pNoeud, st, pclErreur), pclErreur);
}

CAny clJSONVMDepuisDocument(xmlDocPtr pDocument, const stREGLAGESJSONXML& st, CXError* pclErreur) {
  return clVersJSONVM(pclJSONDepuisDocument(pDocument, st, pclErreur), pclErreur);
}
