#include "xml/json/element_json.h"

#include "xml/dom/erreurs_xml.h"
#include "xml/json/ecrit_json.h"

namespace {

// Forwards the component's walk to a visitor of another library.
class CIVisiteurJSON final : public CVisiteurJSON {
 public:
  explicit CIVisiteurJSON(IVisiteurJSON& i) : m_i(i) {}
  int32_t vnVisiteValeur(const CAny& clValeur) override { return m_i.vnVisiteValeur(clValeur); }
  int32_t vnVisiteObjet(CObjetJSON& clObjet) override { return m_i.vnVisiteObjet(&clObjet); }
  int32_t vnVisiteMembre(CMembreJSON& clMembre) override {
    return m_i.vnVisiteMembre(clMembre.Nom(), clMembre.pclValeur());
  }
  int32_t vnVisiteTableau(CTableauJSON& clTableau) override { return m_i.vnVisiteTableau(&clTableau); }
  int32_t vnVisiteElement(CElementJSON& clElement) override { return m_i.vnVisiteElement(&clElement); }

 private:
  IVisiteurJSON& m_i;
};

// A step's code or a child's walk result seen from its container: 1 and 2
// go on, 0 ends the walk with 0, anything else with 3.
bool bPasFin(int32_t nCode, int32_t& nFin) {
  if (nCode == kParcoursFait || nCode == kParcoursDescend) return true;
  nFin = nCode == kParcoursEchec ? kParcoursEchec : kParcoursArret;
  return false;
}

}  // namespace

CElementJSON::~CElementJSON() { Vide(); }

void CElementJSON::Vide() {
  m_pclValeur.reset();
  if (m_pclObjet != nullptr) m_pclObjet->nRelease();
  if (m_pclTableau != nullptr) m_pclTableau->nRelease();
  m_pclObjet = nullptr;
  m_pclTableau = nullptr;
  m_nGenre = kValeur;
}

void CElementJSON::vSetValeur(const CAny& clValeur) {
  Vide();
  if (!clValeur.bNull()) m_pclValeur = std::make_unique<CAny>(clValeur);
}

void CElementJSON::AdopteValeur(std::unique_ptr<CAny> pclValeur) {
  Vide();
  m_pclValeur = std::move(pclValeur);
}

void CElementJSON::AdopteObjet(CObjetJSON* pclObjet) {
  Vide();
  m_nGenre = kObjet;
  m_pclObjet = pclObjet;
}

void CElementJSON::AdopteTableau(CTableauJSON* pclTableau) {
  Vide();
  m_nGenre = kTableau;
  m_pclTableau = pclTableau;
}

IObjetJSON* CElementJSON::vpiGetObjet() {
  if (m_nGenre != kObjet) return nullptr;
  m_pclObjet->nAddRef();
  return m_pclObjet;
}

IObjetJSON* CElementJSON::vpiChangeEnObjet() {
  AdopteObjet(new CObjetJSON);
  return vpiGetObjet();
}

ITableauJSON* CElementJSON::vpiGetTableau() {
  if (m_nGenre != kTableau) return nullptr;
  m_pclTableau->nAddRef();
  return m_pclTableau;
}

ITableauJSON* CElementJSON::vpiChangeEnTableau() {
  AdopteTableau(new CTableauJSON);
  return vpiGetTableau();
}

int32_t CElementJSON::vnParcours(IVisiteurJSON* piVisiteur) {
  if (piVisiteur == nullptr) return kParcoursEchec;
  CIVisiteurJSON cl(*piVisiteur);
  return nParcoursElement(*this, cl);
}

bool CElementJSON::vbGenereJSON(CXYString<char>& sSortie, CXError* pclErreur) {
  if (bEcritElementJSON(*this, COptionsJSON{}, sSortie)) return true;
  LeveErreurXML(pclErreur, kErreurTypeJSON);
  return false;
}

bool CElementJSON::vbEstNull() { return m_nGenre == kValeur && (m_pclValeur == nullptr || m_pclValeur->bNull()); }

bool CElementJSON::vbEstNonAffecte() {
  return m_nGenre == kValeur && (m_pclValeur == nullptr || m_pclValeur->nGetCode() == 0);
}

CMembreJSON::CMembreJSON(const wchar_t* pszNom) : m_clNom(pszNom), m_pclValeur(new CElementJSON) {}

CMembreJSON::~CMembreJSON() { m_pclValeur->nRelease(); }

const wchar_t* CMembreJSON::pszNomStandard() {
  if (m_clNom.pszGetNomStandard() == nullptr) m_clNom.vPrepareNomStandard();
  return m_clNom.pszGetNomStandard();
}

CObjetJSON::~CObjetJSON() {
  for (CMembreJSON* p : m_apMembres) p->nRelease();
}

const wchar_t* CObjetJSON::vpszGetNom(int32_t nIndice) {
  if (nIndice < 0 || nIndice >= vnGetNombre()) return L"";
  const wchar_t* psz = m_apMembres[static_cast<size_t>(nIndice)]->Nom().pszGetNom();
  return psz != nullptr ? psz : L"";
}

IElementJSON* CObjetJSON::vpiGetMembre(int32_t nIndice) {
  if (nIndice < 0 || nIndice >= vnGetNombre()) return nullptr;
  CElementJSON* p = m_apMembres[static_cast<size_t>(nIndice)]->pclValeur();
  p->nAddRef();
  return p;
}

IElementJSON* CObjetJSON::vpiChercheMembre(CNomStandard& clNom) {
  if (clNom.pszGetNomStandard() == nullptr) clNom.vPrepareNomStandard();
  const wchar_t* pszCherche = clNom.pszGetNomStandard();
  if (pszCherche == nullptr) return nullptr;
  for (CMembreJSON* p : m_apMembres) {
    const wchar_t* psz = p->pszNomStandard();
    if (psz != nullptr && std::wcscmp(psz, pszCherche) == 0) {
      p->pclValeur()->nAddRef();
      return p->pclValeur();
    }
  }
  return nullptr;
}

IElementJSON* CObjetJSON::vpiAjouteMembre(const wchar_t* pszNom) {
  auto* p = new CMembreJSON(pszNom != nullptr ? pszNom : L"");
  m_apMembres.push_back(p);
  p->pclValeur()->nAddRef();
  return p->pclValeur();
}

int32_t CObjetJSON::vnParcours(IVisiteurJSON* piVisiteur) {
  if (piVisiteur == nullptr) return kParcoursEchec;
  CIVisiteurJSON cl(*piVisiteur);
  return nParcoursMembres(*this, cl);
}

CTableauJSON::~CTableauJSON() {
  for (CElementJSON* p : m_apElements) p->nRelease();
}

IElementJSON* CTableauJSON::vpiGetElement(int32_t nIndice) {
  if (nIndice < 0 || nIndice >= vnGetNombre()) return nullptr;
  CElementJSON* p = m_apElements[static_cast<size_t>(nIndice)];
  p->nAddRef();
  return p;
}

IElementJSON* CTableauJSON::vpiAjouteElement() {
  auto* p = new CElementJSON;
  m_apElements.push_back(p);
  p->nAddRef();
  return p;
}

int32_t CTableauJSON::vnParcours(IVisiteurJSON* piVisiteur) {
  if (piVisiteur == nullptr) return kParcoursEchec;
  CIVisiteurJSON cl(*piVisiteur);
  return nParcoursElements(*this, cl);
}

int32_t nParcoursElement(CElementJSON& clElement, CVisiteurJSON& clVisiteur) {
  if (CObjetJSON* p = clElement.pclObjet()) {
    const int32_t n = clVisiteur.vnVisiteObjet(*p);
    return n == kParcoursDescend ? nParcoursMembres(*p, clVisiteur) : n;
  }
  if (CTableauJSON* p = clElement.pclTableau()) {
    const int32_t n = clVisiteur.vnVisiteTableau(*p);
    return n == kParcoursDescend ? nParcoursElements(*p, clVisiteur) : n;
  }
  if (const CAny* p = clElement.vpclGetValeur()) return clVisiteur.vnVisiteValeur(*p);
  const CAny clVide;  // an unassigned element is visited with an empty value
  return clVisiteur.vnVisiteValeur(clVide);
}

int32_t nParcoursMembres(CObjetJSON& clObjet, CVisiteurJSON& clVisiteur) {
  int32_t nFin = kParcoursFait;
  for (CMembreJSON* p : clObjet.Membres()) {
    const int32_t n = clVisiteur.vnVisiteMembre(*p);
    if (!bPasFin(n, nFin)) return nFin;
    if (n == kParcoursDescend && !bPasFin(nParcoursElement(*p->pclValeur(), clVisiteur), nFin)) return nFin;
  }
  return kParcoursFait;
}

int32_t nParcoursElements(CTableauJSON& clTableau, CVisiteurJSON& clVisiteur) {
  int32_t nFin = kParcoursFait;
  for (CElementJSON* p : clTableau.Elements()) {
    const int32_t n = clVisiteur.vnVisiteElement(*p);
    if (!bPasFin(n, nFin)) return nFin;
    if (n == kParcoursDescend && !bPasFin(nParcoursElement(*p, clVisiteur), nFin)) return nFin;
  }
  return kParcoursFait;
}
