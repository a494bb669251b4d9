#include "vm/json_value.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <cwchar>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/json/json_vm.h"

namespace zvvm {
namespace {

std::atomic<int32_t> g_nValeurs{0};

class CObjetVM;
class CTableauVM;

// Reference counting shared by the element, object and array.
class CCompte {
 public:
  int32_t nAjoute() { return ++m_n; }
  int32_t nRetire() {
    const int32_t n = --m_n;
    if (n == 0) delete this;
    return n;
  }

 protected:
  virtual ~CCompte() = default;

 private:
  std::atomic<int32_t> m_n{1};
};

// An element: unassigned, a scalar, an object or an array; its builder is
// itself.
class CElementVM final : public CCompte, public IElementJSON, public IConstructeurJSONVM {
 public:
  int32_t AddRef() override { return nAjoute(); }
  int32_t Release() override { return nRetire(); }
  int32_t vnGetVersion() override { return 1; }
  int32_t vnGetType() override;
  CAny* vpclGetValeur() override { return m_pclObjet == nullptr && m_pclTableau == nullptr ? &m_clValeur : nullptr; }
  void vSetValeur(const CAny& clValeur) override {
    Vide();
    m_clValeur = clValeur;
  }
  IObjetJSON* vpiGetObjet() override;
  IObjetJSON* vpiChangeEnObjet() override;
  ITableauJSON* vpiGetTableau() override;
  ITableauJSON* vpiChangeEnTableau() override;
  int32_t vnParcours(IVisiteurJSON* piVisiteur) override;
  bool vbGenereJSON(CXYString<char>& sSortie, CXError* pclErreur) override;
  bool vbEstNull() override { return vpclGetValeur() != nullptr && (m_clValeur.bNull() || m_clValeur.nGetCode() == 0); }
  bool vbEstNonAffecte() override { return vpclGetValeur() != nullptr && m_clValeur.nGetCode() == 0; }
  void* vpReserve() override { return static_cast<IConstructeurJSONVM*>(this); }

  void vReserve1() override {}
  void vReserve2() override {}
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vReserve6() override {}
  void vReserve7() override {}
  IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) override;
  IElementJSON* vpiAjouteElement() override;
  IObjetJSON* vpiChangeEnObjet(IObjetJSON* piCopie) override;
  ITableauJSON* vpiChangeEnTableau(ITableauJSON* piCopie) override;

  // Writes the element as compact JSON; false for a value JSON cannot hold.
  bool bEcrit(std::string& s) const;
  // Becomes a copy of any element of the interfaces.
  void Copie(IElementJSON& iSource);

 private:
  ~CElementVM() override { Vide(); }
  void Vide();

  CAny m_clValeur;
  CObjetVM* m_pclObjet = nullptr;
  CTableauVM* m_pclTableau = nullptr;
};

class CObjetVM final : public CCompte, public IObjetJSON {
 public:
  struct stMEMBRE {
    std::unique_ptr<CNomMembreJSON> pNom;
    CElementVM* pclValeur;
  };
  int32_t vnGetVersion() override { return 1; }
  int32_t AddRef() override { return nAjoute(); }
  int32_t Release() override { return nRetire(); }
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_membres.size()); }
  const wchar_t* vpszGetNom(int32_t n) override { return bDans(n) ? m_membres[static_cast<size_t>(n)].pNom->pszGetNom() : L""; }
  IElementJSON* vpiGetMembre(int32_t n) override { return bDans(n) ? piRef(m_membres[static_cast<size_t>(n)].pclValeur) : nullptr; }
  IElementJSON* vpiChercheMembre(CNomStandard& clNom) override {
    for (stMEMBRE& st : m_membres) {
      if (std::wcscmp(st.pNom->pszGetNom(), clNom.pszGetNom()) == 0) return piRef(st.pclValeur);
    }
    return nullptr;
  }
  IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) override { return piRef(pclAjoute(pszNom)); }
  int32_t vnParcours(IVisiteurJSON* piVisiteur) override;

  CElementVM* pclAjoute(const wchar_t* pszNom) {
    m_membres.push_back({std::make_unique<CNomMembreJSON>(pszNom != nullptr ? pszNom : L""), new CElementVM});
    return m_membres.back().pclValeur;
  }
  const std::vector<stMEMBRE>& Membres() const { return m_membres; }

 private:
  ~CObjetVM() override {
    for (stMEMBRE& st : m_membres) st.pclValeur->Release();
  }
  bool bDans(int32_t n) const { return n >= 0 && n < static_cast<int32_t>(m_membres.size()); }
  static IElementJSON* piRef(CElementVM* p) {
    p->AddRef();
    return p;
  }
  std::vector<stMEMBRE> m_membres;
};

class CTableauVM final : public CCompte, public ITableauJSON {
 public:
  int32_t vnGetVersion() override { return 1; }
  int32_t AddRef() override { return nAjoute(); }
  int32_t Release() override { return nRetire(); }
  int32_t vnGetNombre() override { return static_cast<int32_t>(m_elements.size()); }
  IElementJSON* vpiGetElement(int32_t n) override {
    if (n < 0 || n >= vnGetNombre()) return nullptr;
    m_elements[static_cast<size_t>(n)]->AddRef();
    return m_elements[static_cast<size_t>(n)];
  }
  IElementJSON* vpiAjouteElement() override {
    CElementVM* p = pclAjoute();
    p->AddRef();
    return p;
  }
  int32_t vnParcours(IVisiteurJSON* piVisiteur) override;

  CElementVM* pclAjoute() {
    m_elements.push_back(new CElementVM);
    return m_elements.back();
  }
  const std::vector<CElementVM*>& Elements() const { return m_elements; }

 private:
  ~CTableauVM() override {
    for (CElementVM* p : m_elements) p->Release();
  }
  std::vector<CElementVM*> m_elements;
};

int32_t CElementVM::vnGetType() {
  if (m_pclObjet != nullptr) return 1;
  return m_pclTableau != nullptr ? 2 : 0;
}

void CElementVM::Vide() {
  if (m_pclObjet != nullptr) m_pclObjet->Release();
  if (m_pclTableau != nullptr) m_pclTableau->Release();
  m_pclObjet = nullptr;
  m_pclTableau = nullptr;
  m_clValeur = CAny();
}

IObjetJSON* CElementVM::vpiGetObjet() {
  if (m_pclObjet != nullptr) m_pclObjet->AddRef();
  return m_pclObjet;
}

ITableauJSON* CElementVM::vpiGetTableau() {
  if (m_pclTableau != nullptr) m_pclTableau->AddRef();
  return m_pclTableau;
}

IObjetJSON* CElementVM::vpiChangeEnObjet() {
  vpiChangeEnObjet(nullptr);
  return vpiGetObjet();
}

ITableauJSON* CElementVM::vpiChangeEnTableau() {
  vpiChangeEnTableau(nullptr);
  return vpiGetTableau();
}

IElementJSON* CElementVM::vpiAjouteMembre(const wchar_t* pszNom) {
  return m_pclObjet != nullptr ? m_pclObjet->pclAjoute(pszNom) : nullptr;
}

IElementJSON* CElementVM::vpiAjouteElement() { return m_pclTableau != nullptr ? m_pclTableau->pclAjoute() : nullptr; }

IObjetJSON* CElementVM::vpiChangeEnObjet(IObjetJSON* piCopie) {
  // The copy is read before the element lets its content go: it may be
  // this element's own object.
  auto* pclNouveau = new CObjetVM;
  for (int32_t i = 0; piCopie != nullptr && i < piCopie->vnGetNombre(); ++i) {
    IElementJSON* pi = piCopie->vpiGetMembre(i);
    CElementVM* pcl = pclNouveau->pclAjoute(piCopie->vpszGetNom(i));
    if (pi != nullptr) {
      pcl->Copie(*pi);
      pi->Release();
    }
  }
  Vide();
  m_pclObjet = pclNouveau;
  return m_pclObjet;
}

ITableauJSON* CElementVM::vpiChangeEnTableau(ITableauJSON* piCopie) {
  auto* pclNouveau = new CTableauVM;
  for (int32_t i = 0; piCopie != nullptr && i < piCopie->vnGetNombre(); ++i) {
    IElementJSON* pi = piCopie->vpiGetElement(i);
    CElementVM* pcl = pclNouveau->pclAjoute();
    if (pi != nullptr) {
      pcl->Copie(*pi);
      pi->Release();
    }
  }
  Vide();
  m_pclTableau = pclNouveau;
  return m_pclTableau;
}

void CElementVM::Copie(IElementJSON& iSource) {
  if (IObjetJSON* pi = iSource.vpiGetObjet()) {
    vpiChangeEnObjet(pi);
    pi->Release();
  } else if (ITableauJSON* piTableau = iSource.vpiGetTableau()) {
    vpiChangeEnTableau(piTableau);
    piTableau->Release();
  } else if (const CAny* p = iSource.vpclGetValeur()) {
    vSetValeur(*p);
  }
}

// A step's code seen from its container: 1 and 2 go on, 0 ends the walk
// with 0, anything else with 3.
bool bPasFin(int32_t nCode, int32_t& nFin) {
  if (nCode == kParcoursFait || nCode == kParcoursDescend) return true;
  nFin = nCode == kParcoursEchec ? kParcoursEchec : kParcoursArret;
  return false;
}

int32_t CElementVM::vnParcours(IVisiteurJSON* piVisiteur) {
  if (piVisiteur == nullptr) return kParcoursEchec;
  if (m_pclObjet != nullptr) {
    const int32_t n = piVisiteur->vnVisiteObjet(m_pclObjet);
    return n == kParcoursDescend ? m_pclObjet->vnParcours(piVisiteur) : n;
  }
  if (m_pclTableau != nullptr) {
    const int32_t n = piVisiteur->vnVisiteTableau(m_pclTableau);
    return n == kParcoursDescend ? m_pclTableau->vnParcours(piVisiteur) : n;
  }
  return piVisiteur->vnVisiteValeur(m_clValeur);
}

int32_t CObjetVM::vnParcours(IVisiteurJSON* piVisiteur) {
  if (piVisiteur == nullptr) return kParcoursEchec;
  int32_t nFin = kParcoursFait;
  for (stMEMBRE& st : m_membres) {
    const int32_t n = piVisiteur->vnVisiteMembre(*st.pNom, st.pclValeur);
    if (!bPasFin(n, nFin)) return nFin;
    if (n == kParcoursDescend && !bPasFin(st.pclValeur->vnParcours(piVisiteur), nFin)) return nFin;
  }
  return kParcoursFait;
}

int32_t CTableauVM::vnParcours(IVisiteurJSON* piVisiteur) {
  if (piVisiteur == nullptr) return kParcoursEchec;
  int32_t nFin = kParcoursFait;
  for (CElementVM* p : m_elements) {
    const int32_t n = piVisiteur->vnVisiteElement(p);
    if (!bPasFin(n, nFin)) return nFin;
    if (n == kParcoursDescend && !bPasFin(p->vnParcours(piVisiteur), nFin)) return nFin;
  }
  return kParcoursFait;
}

void EcritChaine(std::string& s, const wchar_t* psz, size_t n) {
  const CXYString<char> sUTF8 = sUTF8DepuisTexteW(std::wstring(psz, n).c_str());
  s += '"';
  for (int32_t i = 0; i < sUTF8.nLongueur(); ++i) {
    const auto c = static_cast<unsigned char>(sUTF8.pGetTexte()[i]);
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        if (c < 0x20) {
          char ac[8];
          std::snprintf(ac, sizeof ac, "\\u%04x", c);
          s += ac;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  s += '"';
}

bool bEcritScalaire(std::string& s, const CAny& clValeur) {
  if (clValeur.bNull() || clValeur.nGetCode() == 0) {
    s += "null";
    return true;
  }
  CAny cl(clValeur);
  alignas(8) unsigned char ab[16] = {};
  switch (cl.nGetType() & 0xFF) {
    case 1: {
      cl.Noyau().vnGetValeur(ab);
      s += ab[0] != 0 ? "true" : "false";
      return true;
    }
    case 8: {
      int32_t n = 0;
      cl.Noyau().vnGetValeur(&n);
      s += std::to_string(n);
      return true;
    }
    case 9: {
      int64_t n = 0;
      cl.Noyau().vnGetValeur(&n);
      s += std::to_string(n);
      return true;
    }
    case 12: {
      double r = 0;
      cl.Noyau().vnGetValeur(&r);
      if (!std::isfinite(r)) return false;
      char ac[32];
      s.append(ac, std::to_chars(ac, ac + sizeof ac, r).ptr);
      return true;
    }
    default: break;
  }
  const wchar_t* psz = nullptr;
  if (cl.nGetChaineWConvertie(&psz, nullptr) != 0) return false;
  size_t nTaille = 0;
  cl.Noyau().vnGetTailleDonneeSansZero(nTaille);
  EcritChaine(s, psz != nullptr ? psz : L"", psz != nullptr ? nTaille / sizeof(wchar_t) : 0);
  return true;
}

bool CElementVM::bEcrit(std::string& s) const {
  if (m_pclObjet != nullptr) {
    s += '{';
    bool bPremier = true;
    for (const CObjetVM::stMEMBRE& st : m_pclObjet->Membres()) {
      if (!bPremier) s += ',';
      bPremier = false;
      const wchar_t* psz = st.pNom->pszGetNom();
      EcritChaine(s, psz, std::wcslen(psz));
      s += ':';
      if (!st.pclValeur->bEcrit(s)) return false;
    }
    s += '}';
    return true;
  }
  if (m_pclTableau != nullptr) {
    s += '[';
    bool bPremier = true;
    for (const CElementVM* p : m_pclTableau->Elements()) {
      if (!bPremier) s += ',';
      bPremier = false;
      if (!p->bEcrit(s)) return false;
    }
    s += ']';
    return true;
  }
  return bEcritScalaire(s, m_clValeur);
}

bool CElementVM::vbGenereJSON(CXYString<char>& sSortie, CXError* pclErreur) {
  std::string s;
  if (!bEcrit(s)) {
    if (pclErreur != nullptr) pclErreur->AjouteDetail(L"The value has no JSON form.");
    return false;
  }
  sSortie.nAffecte(s.data(), static_cast<int32_t>(s.size()));
  return true;
}

class CValeurVM final : public IValeurJSONVM {
 public:
  CValeurVM() { ++g_nValeurs; }
  int32_t vnAddRef() override { return ++m_nRef; }
  int32_t vnRelease() override {
    const int32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
  }
  IElementJSON* vpiGetRacine() override { return m_pclRacine; }

 private:
  ~CValeurVM() {
    m_pclRacine->Release();
    --g_nValeurs;
  }
  std::atomic<int32_t> m_nRef{1};
  CElementVM* m_pclRacine = new CElementVM;
};

class CFabrique final : public IFabriqueJSONVM {
 public:
  IValeurJSONVM* vpiCreeValeur(CXError*) override { return new CValeurVM; }
};

CFabrique g_fabrique;

}  // namespace

std::optional<void*> pServiceJSON(int32_t nService, int32_t nModule, const wchar_t* pszNom) {
  if (nService != kServiceJSONVM || nModule != 0 || pszNom == nullptr || std::wcscmp(pszNom, kNomServiceJSONVM) != 0) {
    return std::nullopt;
  }
  return static_cast<IFabriqueJSONVM*>(&g_fabrique);
}

IZVInterface* piCreeValeurJSON() { return g_fabrique.vpiCreeValeur(nullptr); }
int32_t nNbValeursJSONVivantes() { return g_nValeurs; }

bool bTexteJSON(IZVInterface* piValeur, std::string& sTexte) {
  CXYString<char> s;
  CXError clErreur(nullptr);
  if (piValeur == nullptr || !static_cast<IValeurJSONVM*>(piValeur)->vpiGetRacine()->vbGenereJSON(s, &clErreur)) {
    return false;
  }
  sTexte.assign(s.pGetTexte() != nullptr ? s.pGetTexte() : "", static_cast<size_t>(s.nLongueur()));
  return true;
}

}  // namespace zvvm
