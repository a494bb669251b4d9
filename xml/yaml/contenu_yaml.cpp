#include "xml/yaml/contenu_yaml.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "base/error/xerror.h"
#include "base/text/code_page.h"
#include "base/mask/masque.h"
#include "base/string/text_helpers.h"
#include "base/component/component_definition.h"
#include "xml/yaml/generateur_yaml.h"
#include "xml/yaml/presentation_yaml.h"
#include "xml/yaml/typage_yaml.h"

namespace YAML {

namespace {

const char kTagBinaire[] = "tag:yaml.org,2002:binary";
const char kTagChaine[] = "tag:yaml.org,2002:str";

// What the library's node record lacks, kept beside it: a node is known by
// its position in the text and its kind (a map and its first key, or a null
// and the next token, start at the same offset).
struct stEXTRA {
  void* pUtilisateur = nullptr;
  tPresentation clAvant;
  tPresentation clApres;
  std::string sAncre;
};

uint64_t nCle(const Node& n) {
  return (static_cast<uint64_t>(n.Mark().pos) << 3) | static_cast<uint64_t>(n.Type());
}

struct CMagasin {
  Node clRacine;
  std::unordered_map<uint64_t, stEXTRA> mapExtras;

  stEXTRA* pExtra(const Node& n) {
    auto it = mapExtras.find(nCle(n));
    return it == mapExtras.end() ? nullptr : &it->second;
  }
  stEXTRA& Extra(const Node& n) { return mapExtras[nCle(n)]; }
};
using tMagasin = std::shared_ptr<CMagasin>;

// A node of a document with the store that keeps the document alive.
struct stHANDLE {
  tMagasin pMagasin;
  Node clNoeud;
  bool bNoeud = false;
};

class CPresentationYAML final : public CAddRefRelease, public IPresentationYAML {
 public:
  const std::vector<stENTREEPRESENTATION>& aGetEntrees() const { return m_aEntrees; }
  CPresentationYAML() = default;
  explicit CPresentationYAML(std::vector<stENTREEPRESENTATION>&& a) : m_aEntrees(std::move(a)) {}

  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  int32_t vnGetVersion() override { return 1; }
  CXYString<wchar_t> vcszGetPresentation() override {
    CXYString<wchar_t> s;
    if (m_aEntrees.empty()) return s;
    std::string sUTF8;
    for (const auto& st : m_aEntrees) {
      if (st.nGenre == kSautLigne) {
        sUTF8 += "\r\n";
      } else if (st.nGenre == kTexte) {
        sUTF8 += st.sTexte;
      }
    }
    return sChaineUnicodeDepuisUTF8N(sUTF8.data(), static_cast<int32_t>(sUTF8.size()));
  }
  void vSetPresentation(const wchar_t* psz) override {
    m_aEntrees.clear();
    const CXYString<char> s = sUTF8DepuisTexteW(psz != nullptr ? psz : L"");
    m_aEntrees.push_back({kTexte, std::string(s.pszGet() != nullptr ? s.pszGet() : "")});
  }

 private:
  std::vector<stENTREEPRESENTATION> m_aEntrees;
};

// Moves a node's list into a new presentation; the node keeps an empty one.
IPresentationYAML* pclPrend(tPresentation* p) {
  if (p == nullptr || !*p) return nullptr;
  auto* pcl = new CPresentationYAML(std::move(**p));
  (*p)->clear();
  return pcl;
}

tPresentation* pAvant(const stHANDLE& h) {
  if (!h.bNoeud) return nullptr;
  stEXTRA* p = h.pMagasin->pExtra(h.clNoeud);
  return p != nullptr ? &p->clAvant : nullptr;
}

tPresentation* pApres(const stHANDLE& h) {
  if (!h.bNoeud) return nullptr;
  stEXTRA* p = h.pMagasin->pExtra(h.clNoeud);
  return p != nullptr ? &p->clApres : nullptr;
}

CXYString<wchar_t> sDepuisUTF8(const std::string& s) {
  return sChaineUnicodeDepuisUTF8N(s.data(), static_cast<int32_t>(s.size()));
}

void TypeValeur(const stHANDLE& h, CAny& cl) {
  if (!h.bNoeud) {
    cl.ChangeType(19);
    cl.SetNull(true);
    return;
  }
  const Node& n = h.clNoeud;
  switch (n.Type()) {
    case NodeType::Null:
      cl.ChangeType(19);
      cl.SetNull(true);
      return;
    case NodeType::Scalar: {
      const std::string& sTag = n.Tag();
      const std::string& s = n.Scalar();
      // "!" marks a quoted scalar: a string whatever it looks like.
      TypeScalaireYAML(s.data(), s.size(), sTag != "!" && sTag != kTagChaine, sTag == kTagBinaire, cl);
      return;
    }
    default: return;
  }
}

class CObjetYAML;
class CTableauYAML;

class CMembreYAML final : public IElementYAML, public CAddRefRelease {
 public:
  // Handles are built, never assigned: assigning a node would rebind it
  // inside the document.
  CMembreYAML(const tMagasin& p, const Node* pCle, const Node& clValeur)
      : m_hCle{pCle != nullptr ? p : tMagasin(), pCle != nullptr ? *pCle : Node(), pCle != nullptr},
        m_hValeur{p, clValeur, true} {
    if (pCle != nullptr && pCle->IsScalar()) m_clNom.SetNom(sDepuisUTF8(pCle->Scalar()).pszGet());
  }

  int32_t vnGetVersion() override { return 2; }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  bool vbVisite(IVisiteurYAML* pi) override;
  void vSetDonneeUtilisateur(void* p) override {
    if (m_hValeur.bNoeud) m_hValeur.pMagasin->Extra(m_hValeur.clNoeud).pUtilisateur = p;
  }
  void* vpGetDonneeUtilisateur() override {
    stEXTRA* p = m_hValeur.bNoeud ? m_hValeur.pMagasin->pExtra(m_hValeur.clNoeud) : nullptr;
    return p != nullptr ? p->pUtilisateur : nullptr;
  }
  IPresentationYAML* vpclGetPresentationAvant() override { return pclPrend(pAvant(m_hCle)); }
  IPresentationYAML* vpclGetPresentationMembre() override {
    tPresentation* pK = pApres(m_hCle);
    tPresentation* pV = pAvant(m_hValeur);
    const bool bK = pK != nullptr && *pK;
    const bool bV = pV != nullptr && *pV;
    if (!bK) return bV ? pclPrend(pV) : nullptr;
    std::vector<stENTREEPRESENTATION> a = std::move(**pK);
    (*pK)->clear();
    if (bV) {
      if (a.empty()) {
        a.swap(**pV);
      } else {
        a.push_back({kSautLigne, {}});
        a.insert(a.end(), (*pV)->begin(), (*pV)->end());
      }
    }
    return new CPresentationYAML(std::move(a));
  }
  IPresentationYAML* vpclGetPresentationApres() override { return pclPrend(pApres(m_hValeur)); }
  CXYString<wchar_t> vsGetAncre() override {
    stEXTRA* p = m_hValeur.pMagasin->pExtra(m_hValeur.clNoeud);
    return p != nullptr ? sDepuisUTF8(p->sAncre) : CXYString<wchar_t>(L"");
  }
  CXYString<wchar_t> vsGetTag() override { return sDepuisUTF8(m_hValeur.clNoeud.Tag()); }
  void vGetValeur(CAny& cl) override { TypeValeur(m_hValeur, cl); }
  IObjetYAML* vpclGetObjet() override;
  ITableauYAML* vpclGetTableau() override;

  // The key's text; empty for a sequence item.
  CNomStandard& Nom() { return m_clNom; }

 private:
  CTNomStandard<CXYString<wchar_t>, CXYString<wchar_t> > m_clNom;
  stHANDLE m_hCle;
  stHANDLE m_hValeur;
};

class CObjetYAML final : public IObjetYAML, public CAddRefRelease {
 public:
  explicit CObjetYAML(stHANDLE h) : m_h(std::move(h)) {}

  int32_t vnGetVersion() override { return 2; }
  bool vbParcourtMembres(IVisiteurYAML* pi) override {
    for (auto it = m_h.clNoeud.begin(); it != m_h.clNoeud.end(); ++it) {
      CMembreYAML cl(m_h.pMagasin, &it->first, it->second);
      pi->vnVisiteMembre(cl.Nom(), &cl);
    }
    return true;
  }
  IPresentationYAML* vpclGetPresentationAvant() override { return pclPrend(pAvant(m_h)); }
  IPresentationYAML* vpclGetPresentationApres() override { return pclPrend(pApres(m_h)); }
  IElementYAML* vpclChercheMembre(CNomStandard& clNom) override {
    const wchar_t* pszNom = clNom.pszGetNom() != nullptr ? clNom.pszGetNom() : L"";
    for (auto it = m_h.clNoeud.begin(); it != m_h.clNoeud.end(); ++it) {
      if (!it->first.IsScalar()) continue;
      if (nCompareChainesLocale(sDepuisUTF8(it->first.Scalar()).pszGet(), pszNom, 0) == 0)
        return new CMembreYAML(m_h.pMagasin, &it->first, it->second);
    }
    return nullptr;
  }
  int64_t vnGetNombreMembres() override { return static_cast<int64_t>(m_h.clNoeud.size()); }
  const char* vpszGetNomMembre(int64_t nIndice) override {
    if (nIndice < 0) return nullptr;
    for (auto it = m_h.clNoeud.begin(); it != m_h.clNoeud.end(); ++it, --nIndice) {
      if (nIndice == 0) return it->first.IsScalar() ? it->first.Scalar().c_str() : "";
    }
    return nullptr;
  }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }

 private:
  stHANDLE m_h;
};

class CTableauYAML final : public ITableauYAML, public CAddRefRelease {
 public:
  explicit CTableauYAML(stHANDLE h) : m_h(std::move(h)) {}

  int32_t vnGetVersion() override { return 2; }
  int64_t vnGetNombreElements() override { return static_cast<int64_t>(m_h.clNoeud.size()); }
  bool vbParcourtElements(IVisiteurYAML* pi) override {
    for (auto it = m_h.clNoeud.begin(); it != m_h.clNoeud.end(); ++it) {
      CMembreYAML cl(m_h.pMagasin, nullptr, *it);
      pi->vnVisiteElement(&cl);
    }
    return true;
  }
  IElementYAML* vpclGetElement(int64_t nIndice) override {
    if (nIndice < 0) return nullptr;
    for (auto it = m_h.clNoeud.begin(); it != m_h.clNoeud.end(); ++it, --nIndice) {
      if (nIndice == 0) return new CMembreYAML(m_h.pMagasin, nullptr, *it);
    }
    return nullptr;
  }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }

 private:
  stHANDLE m_h;
};

bool bVisite(const stHANDLE& h, IVisiteurYAML* pi) {
  if (!h.bNoeud) {
    CAny cl;
    TypeValeur(h, cl);
    pi->vnVisiteValeur(cl);
    return true;
  }
  switch (h.clNoeud.Type()) {
    case NodeType::Null: case NodeType::Scalar: {
      CAny cl;
      TypeValeur(h, cl);
      pi->vnVisiteValeur(cl);
      break;
    }
    case NodeType::Sequence: {
      CTableauYAML cl(h);
      pi->vnVisiteTableau(&cl);
      break;
    }
    case NodeType::Map: {
      CObjetYAML cl(h);
      pi->vnVisiteObjet(&cl);
      break;
    }
    default: break;
  }
  return true;
}

IObjetYAML* pclObjet(const stHANDLE& h) { return h.bNoeud && h.clNoeud.IsMap() ? new CObjetYAML(h) : nullptr; }
ITableauYAML* pclTableau(const stHANDLE& h) {
  return h.bNoeud && h.clNoeud.IsSequence() ? new CTableauYAML(h) : nullptr;
}

bool CMembreYAML::vbVisite(IVisiteurYAML* pi) { return bVisite(m_hValeur, pi); }
IObjetYAML* CMembreYAML::vpclGetObjet() { return pclObjet(m_hValeur); }
ITableauYAML* CMembreYAML::vpclGetTableau() { return pclTableau(m_hValeur); }

class CContenuYAML final : public CAddRefRelease, public IElementYAML {
 public:
  explicit CContenuYAML(const tMagasin& p) : m_h{p, p->clRacine, true} {}

  int32_t vnGetVersion() override { return 2; }
  int32_t AddRef() override { return nAddRef(); }
  int32_t Release() override { return nRelease(); }
  bool vbVisite(IVisiteurYAML* pi) override { return bVisite(m_h, pi); }
  void vSetDonneeUtilisateur(void*) override {}
  void* vpGetDonneeUtilisateur() override { return nullptr; }
  IPresentationYAML* vpclGetPresentationAvant() override { return pclPrend(pAvant(m_h)); }
  IPresentationYAML* vpclGetPresentationMembre() override { return nullptr; }
  IPresentationYAML* vpclGetPresentationApres() override { return pclPrend(pApres(m_h)); }
  CXYString<wchar_t> vsGetAncre() override { return CXYString<wchar_t>(L""); }
  CXYString<wchar_t> vsGetTag() override { return CXYString<wchar_t>(L""); }
  void vGetValeur(CAny& cl) override { TypeValeur(m_h, cl); }
  IObjetYAML* vpclGetObjet() override { return pclObjet(m_h); }
  ITableauYAML* vpclGetTableau() override { return pclTableau(m_h); }

 private:
  stHANDLE m_h;
};

// Collects the anchor names of maps (the node builder drops them).
class CAncres final : public EventHandler {
 public:
  explicit CAncres(CMagasin& cl) : m_cl(cl) {}
  void OnDocumentStart(const Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const Mark&, anchor_t) override { m_sAncre.clear(); }
  void OnAlias(const Mark&, anchor_t) override { m_sAncre.clear(); }
  void OnScalar(const Mark&, const std::string&, anchor_t, const std::string&) override { m_sAncre.clear(); }
  void OnSequenceStart(const Mark&, const std::string&, anchor_t, EmitterStyle::value) override { m_sAncre.clear(); }
  void OnSequenceEnd() override {}
  void OnMapStart(const Mark& m, const std::string&, anchor_t, EmitterStyle::value) override {
    if (!m_sAncre.empty()) {
      m_cl.mapExtras[(static_cast<uint64_t>(m.pos) << 3) | static_cast<uint64_t>(NodeType::Map)].sAncre =
          std::move(m_sAncre);
    }
    m_sAncre.clear();
  }
  void OnMapEnd() override {}
  void OnAnchor(const Mark&, const std::string& sNom) override { m_sAncre = sNom; }

 private:
  CMagasin& m_cl;
  std::string m_sAncre;
};

// The scalars of the document in text order, each once.
void Scalaires(const Node& clRacine, std::vector<Node>& aScalaires) {
  std::unordered_set<uint64_t> setVus;
  std::vector<Node> aPile{clRacine};
  while (!aPile.empty()) {
    Node n = aPile.back();
    aPile.pop_back();
    // An alias reaches its node again, or even one of its ancestors.
    if (!setVus.insert(nCle(n)).second) continue;
    if (n.IsScalar()) {
      aScalaires.push_back(n);
    } else if (n.IsMap()) {
      for (auto it = n.begin(); it != n.end(); ++it) {
        aPile.push_back(it->first);
        aPile.push_back(it->second);
      }
    } else if (n.IsSequence()) {
      for (auto it = n.begin(); it != n.end(); ++it) aPile.push_back(*it);
    }
  }
  // Assigning a node rebinds what it refers to inside the document, so the
  // nodes are not moved by the sort: an order of indices is sorted instead.
  std::vector<size_t> anOrdre(aScalaires.size());
  for (size_t i = 0; i < anOrdre.size(); ++i) anOrdre[i] = i;
  std::sort(anOrdre.begin(), anOrdre.end(),
            [&](size_t a, size_t b) { return aScalaires[a].Mark().pos < aScalaires[b].Mark().pos; });
  std::vector<Node> aTries;
  aTries.reserve(aScalaires.size());
  for (size_t i : anOrdre) aTries.push_back(aScalaires[i]);
  aScalaires.swap(aTries);
}

class CAttache final : public CAttachePresentations {
 public:
  CAttache(CMagasin& cl, const std::vector<Node>& a) : m_cl(cl), m_a(a) {}
  tPresentation& Avant(size_t n) override { return m_cl.Extra(m_a[n]).clAvant; }
  tPresentation& Apres(size_t n) override { return m_cl.Extra(m_a[n]).clApres; }
  tPresentation* pApresRacine() override { return &m_cl.Extra(m_cl.clRacine).clApres; }

 private:
  CMagasin& m_cl;
  const std::vector<Node>& m_a;
};

void GardePresentations(const std::string& sTexte, CMagasin& cl) {
  const std::vector<stEVENEMENTPRESENTATION> aEvenements = ScanPresentations(sTexte);
  if (aEvenements.empty()) return;
  std::vector<Node> aScalaires;
  Scalaires(cl.clRacine, aScalaires);
  std::vector<size_t> anPositions;
  anPositions.reserve(aScalaires.size());
  for (const Node& n : aScalaires) anPositions.push_back(static_cast<size_t>(n.Mark().pos));
  CAttache clAttache(cl, aScalaires);
  AttachePresentations(aEvenements, anPositions, clAttache);
}

class CFactoryYAML final : public IFactoryYAML {
 public:
  int32_t vnGetVersion() override { return 1; }
  IElementYAML* vpclAnalyse(const char* pszTexte, CXError* pclErreur) override {
    const std::string sTexte(pszTexte != nullptr ? pszTexte : "");
    auto pMagasin = std::make_shared<CMagasin>();
    try {
      pMagasin->clRacine = Load(sTexte);
      if (sTexte.find('&') != std::string::npos) {
        std::istringstream clFlux(sTexte);
        Parser clParser(clFlux);
        CAncres clAncres(*pMagasin);
        clParser.HandleNextDocument(clAncres);
      }
    } catch (const Exception& e) {
      if (pclErreur != nullptr) {
        pclErreur->nSetErreur(&gstInfoModule, kErreurAnalyseYAML, std::to_wstring(e.mark.line).c_str(),
                              std::to_wstring(e.mark.column).c_str());
        pclErreur->AjouteMessage(sDepuisUTF8(e.msg).pszGet());
      }
      return nullptr;
    }
    GardePresentations(sTexte, *pMagasin);
    return new CContenuYAML(pMagasin);
  }
  IGenerateurYAML* vpclCreeGenerateur() override { return pclNouveauGenerateurYAML(); }
  IPresentationYAML* vpclCreePresentation() override { return new CPresentationYAML; }
};

CFactoryYAML g_clFactory;

}  // namespace

const std::vector<stENTREEPRESENTATION>* pEntreesPresentation(IPresentationYAML* pi) {
  const auto* pcl = dynamic_cast<const CPresentationYAML*>(pi);
  return pcl != nullptr ? &pcl->aGetEntrees() : nullptr;
}

}  // namespace YAML

IFactoryYAML* piGetFactoryYAML() { return &YAML::g_clFactory; }

const std::vector<stENTREEPRESENTATION>* pEntreesPresentationYAML(IPresentationYAML* piPresentation) {
  return YAML::pEntreesPresentation(piPresentation);
}

CXYString<wchar_t> sDepuisTexte(const char* pszTexte, int32_t nPageCode) {
  CXYString<wchar_t> s;
  if (pszTexte == nullptr || *pszTexte == 0) return s;
  const auto n = static_cast<int32_t>(std::strlen(pszTexte));
  const int32_t nCaracteres = nMultiByteToWideChar(nPageCode, 0, pszTexte, n, nullptr, 0);
  if (nCaracteres <= 0) return s;
  std::wstring sLarge(static_cast<size_t>(nCaracteres), L'\0');
  nMultiByteToWideChar(nPageCode, 0, pszTexte, n, sLarge.data(), nCaracteres);
  s.nAffecte(sLarge.data(), nCaracteres);
  return s;
}
