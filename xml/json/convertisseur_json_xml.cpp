#include "xml/json/convertisseur_json_xml.h"

#include <libxml/xmlsave.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/error/xerror.h"
#include "xml/component/xml_stubs.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/noms_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/json/ecrit_json.h"
#include "xml/json/element_json.h"

namespace {

constexpr uint32_t kErreurSansPremierFils = 40138;
constexpr uint32_t kErreurGenreNoeud = 40139;
// Nesting beyond this is refused rather than risking the stack.
constexpr int32_t kProfondeurMax = 4096;

const xmlChar* X(const char* p) { return reinterpret_cast<const xmlChar*>(p); }
const char* C(const xmlChar* p) { return reinterpret_cast<const char*>(p); }

// A valid element or attribute name from any text (a first ":" kept).
std::string sNomValide(const std::wstring& sNom) {
  std::string s;
  NomXMLValide(sNom.c_str(), s, kNomQualifie);
  return s.empty() ? "_" : s;
}

// The text of a scalar: numbers and booleans as JSON writes them, texts as
// they are, null as nothing.
std::string sTexteScalaire(const CAny& clValeur) {
  if (clValeur.bNull() || clValeur.nGetType() == 0) return {};
  CGenerateurBaseJSON clGenerateur;
  if (clGenerateur.bEcritValeur(clValeur)) {
    const CXYString<char>& s = clGenerateur.Sortie();
    if (s.nLongueur() > 0 && s.pGetTexte()[0] != '"') return std::string(s.pGetTexte(), static_cast<size_t>(s.nLongueur()));
  }
  return sVersUTF8(sTexteValeur(&clValeur));
}

bool bCommencePar(const std::wstring& sNom, const std::wstring& sPrefixe) {
  return sNom.compare(0, sPrefixe.size(), sPrefixe) == 0;
}

// ---- JSON to XML ----

class CVisiteurJSONVersXML final : public IVisiteurJSON {
 public:
  explicit CVisiteurJSONVersXML(const stREGLAGESJSONXML& st) : m_st(st) {}
  ~CVisiteurJSONVersXML() {
    if (m_pDocument != nullptr) xmlFreeDoc(m_pDocument);
  }

  xmlDocPtr pRend() {
    xmlDocPtr p = m_bEchec ? nullptr : m_pDocument;
    if (p != nullptr) m_pDocument = nullptr;
    return p;
  }

  int32_t vnGetVersion() override { return 1; }

  int32_t vnVisiteValeur(const CAny& clValeur) override {
    if (!bRacine()) return kParcoursArret;
    const std::string sTexte = sTexteScalaire(clValeur);
    stCONTEXTE& c = m_stContexte;
    if (c.bAttribut) {
      const std::string sNom = sNomValide(c.sAttribut.substr(m_st.sPrefixeAttribut.size()));
      return xmlSetProp(c.pNoeud, X(sNom.c_str()), X(sTexte.c_str())) != nullptr ? kParcoursFait : Echec();
    }
    if (c.bDeclaration) {
      const std::wstring sPrefixe = c.sDeclaration.substr(c.nLongueurPrefixe);
      const std::string s = sPrefixe.empty() ? std::string() : sNomValide(sPrefixe);
      return xmlNewNs(c.pNoeud, X(sTexte.c_str()), s.empty() ? nullptr : X(s.c_str())) != nullptr ? kParcoursFait
                                                                                                  : Echec();
    }
    if (c.bCDATA) {
      xmlNodePtr p = xmlNewCDataBlock(m_pDocument, X(sTexte.c_str()), static_cast<int>(sTexte.size()));
      return p != nullptr && xmlAddChild(c.pNoeud, p) != nullptr ? kParcoursFait : Echec();
    }
    if (!sTexte.empty()) xmlNodeAddContentLen(c.pNoeud, X(sTexte.data()), static_cast<int>(sTexte.size()));
    return kParcoursFait;
  }

  int32_t vnVisiteObjet(IObjetJSON*) override { return bRacine() ? kParcoursDescend : kParcoursArret; }

  int32_t vnVisiteMembre(CNomStandard& clNom, IElementJSON* piValeur) override {
    const std::wstring sNom = clNom.pszGetNom() != nullptr ? clNom.pszGetNom() : L"";
    const stCONTEXTE stSauve = m_stContexte;
    if (m_st.bComplet) {
      stCONTEXTE& c = m_stContexte;
      bool bSpecial = true;
      if (bCommencePar(sNom, m_st.sPrefixeAttribut)) {
        c.bAttribut = true;
        c.sAttribut = sNom;
      } else if (bCommencePar(sNom, m_st.sPrefixeDeclaration)) {
        c.bDeclaration = true;
        c.sDeclaration = sNom;
        c.nLongueurPrefixe = m_st.sPrefixeDeclaration.size();
      } else if (bCommencePar(sNom, m_st.sPrefixeNamespace)) {
        c.bDeclaration = true;
        c.sDeclaration = sNom;
        c.nLongueurPrefixe = m_st.sPrefixeNamespace.size();
      } else if (sNom == m_st.sMembreTexte) {
        // Scalars become the current node's text.
      } else if (sNom == m_st.sMembreCDATA) {
        c.bCDATA = true;
      } else {
        bSpecial = false;
      }
      if (bSpecial) return nParcoursPuisRetablit(piValeur, stSauve);
    }
    xmlNodePtr pFils = xmlNewChild(m_stContexte.pNoeud, nullptr, X(sNomValide(sNom).c_str()), nullptr);
    if (pFils == nullptr) return Echec();
    m_stContexte = stCONTEXTE{};
    m_stContexte.pNoeud = pFils;
    return nParcoursPuisRetablit(piValeur, stSauve);
  }

  int32_t vnVisiteTableau(ITableauJSON* piTableau) override {
    if (!bRacine()) return kParcoursArret;
    stCONTEXTE& c = m_stContexte;
    if (!m_st.bElementsItems && !c.bDansTableau && m_nProfondeur > 0) {
      // Repeated elements: the array's own element gives its name to the
      // items and leaves the tree.
      xmlNodePtr pPropre = c.pNoeud;
      c.sItem = sDepuisUTF8(C(pPropre->name));
      c.pNoeud = pPropre->parent;
      xmlUnlinkNode(pPropre);
      xmlFreeNode(pPropre);
    }
    c.bDansTableau = true;
    ++m_nProfondeur;
    const int32_t n = m_nProfondeur > kProfondeurMax ? Echec() : piTableau->vnParcours(this);
    --m_nProfondeur;
    m_stContexte.bDansTableau = false;
    return n == kParcoursFait ? kParcoursFait : kParcoursArret;
  }

  int32_t vnVisiteElement(IElementJSON* piElement) override {
    const stCONTEXTE stSauve = m_stContexte;
    const std::string sNom = sNomValide(!m_stContexte.sItem.empty() ? m_stContexte.sItem : m_st.sNomItem);
    xmlNodePtr pFils = xmlNewChild(m_stContexte.pNoeud, nullptr, X(sNom.c_str()), nullptr);
    if (pFils == nullptr) return Echec();
    m_stContexte = stCONTEXTE{};
    m_stContexte.pNoeud = pFils;
    m_stContexte.bDansTableau = stSauve.bDansTableau;
    return nParcoursPuisRetablit(piElement, stSauve);
  }

 private:
  struct stCONTEXTE {
    xmlNodePtr pNoeud = nullptr;
    bool bAttribut = false;
    std::wstring sAttribut;
    bool bDeclaration = false;
    std::wstring sDeclaration;
    size_t nLongueurPrefixe = 0;
    std::wstring sItem;
    bool bCDATA = false;
    bool bDansTableau = false;
  };

  int32_t Echec() {
    m_bEchec = true;
    return kParcoursArret;
  }

  bool bRacine() {
    if (m_bEchec) return false;
    if (m_pDocument != nullptr) return true;
    AssureThreadXML();
    m_pDocument = xmlNewDoc(X("1.0"));
    xmlNodePtr pRacine =
        m_pDocument != nullptr ? xmlNewDocNode(m_pDocument, nullptr, X(sNomValide(m_st.sNomRacine).c_str()), nullptr)
                               : nullptr;
    if (pRacine == nullptr) return Echec() == kParcoursFait;
    xmlDocSetRootElement(m_pDocument, pRacine);
    m_stContexte.pNoeud = pRacine;
    return true;
  }

  int32_t nParcoursPuisRetablit(IElementJSON* piValeur, const stCONTEXTE& stSauve) {
    ++m_nProfondeur;
    const int32_t n = m_nProfondeur > kProfondeurMax || piValeur == nullptr ? Echec() : piValeur->vnParcours(this);
    --m_nProfondeur;
    m_stContexte = stSauve;
    return n == kParcoursFait && !m_bEchec ? kParcoursFait : kParcoursArret;
  }

  const stREGLAGESJSONXML& m_st;
  xmlDocPtr m_pDocument = nullptr;
  stCONTEXTE m_stContexte;
  int32_t m_nProfondeur = 0;
  bool m_bEchec = false;
};

// ---- XML to JSON ----

CAny clTexteType(const std::string& sUTF8) {
  CAny cl;
  if (sUTF8 == "true" || sUTF8 == "false") {
    const int32_t b = sUTF8 == "true" ? 1 : 0;
    cl.ChangeType(1);
    cl.Noyau().vSetDonnee(&b);
    return cl;
  }
  const size_t nDebut = !sUTF8.empty() && sUTF8[0] == '-' ? 1 : 0;
  const size_t nChiffres = sUTF8.size() - nDebut;
  const bool bEntier = nChiffres > 0 && sUTF8.size() < 20 &&
                       sUTF8.find_first_not_of("0123456789", nDebut) == std::string::npos &&
                       (sUTF8[nDebut] != '0' || nChiffres == 1);
  if (bEntier) {
    const int64_t n = std::stoll(sUTF8);
    cl.ChangeType(9);
    cl.Noyau().vSetDonnee(&n);
    return cl;
  }
  const std::wstring s = sDepuisUTF8(sUTF8.c_str());
  cl.ChangeType(16);
  cl.Noyau().vSetChaineWTaille(s.data(), static_cast<int32_t>(s.size()));
  return cl;
}

CAny clChaine(const char* pszUTF8) {
  const std::wstring s = sDepuisUTF8(pszUTF8 != nullptr ? pszUTF8 : "");
  CAny cl;
  cl.ChangeType(16);
  cl.Noyau().vSetChaineWTaille(s.data(), static_cast<int32_t>(s.size()));
  return cl;
}

bool bTexte(const xmlNode* p) { return p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE; }

std::wstring sNomNoeud(const xmlNode* p) {
  std::string s;
  if (p->ns != nullptr && p->ns->prefix != nullptr) s = std::string(C(p->ns->prefix)) + ":";
  s += p->name != nullptr ? C(p->name) : "";
  return sDepuisUTF8(s.c_str());
}

class CXMLVersJSON {
 public:
  CXMLVersJSON(const stREGLAGESJSONXML& st, CXError* pclErreur) : m_st(st), m_pclErreur(pclErreur) {}

  // Converts the node into the element; false stops everything.
  bool bElement(const xmlNode* pNoeud, CElementJSON& clCible, bool bRepete, int32_t nProfondeur) {
    if (nProfondeur > kProfondeurMax) return false;
    if (pNoeud->type != XML_ELEMENT_NODE && !bTexte(pNoeud)) {
      LeveErreurXML(m_pclErreur, kErreurGenreNoeud);
      return false;
    }
    std::string sPropre;
    bool bAvecTexte = bTexte(pNoeud);
    bool bAvecFils = false;
    if (bAvecTexte) sPropre = pNoeud->content != nullptr ? C(pNoeud->content) : "";
    for (const xmlNode* p = bTexte(pNoeud) ? nullptr : pNoeud->children; p != nullptr; p = p->next) {
      if (bTexte(p)) {
        bAvecTexte = true;
        if (p->content != nullptr) sPropre += C(p->content);
      } else if (p->type == XML_ELEMENT_NODE) {
        bAvecFils = true;
      }
    }
    if (!m_st.bComplet) {
      if (bAvecTexte) {
        for (const xmlNode* p = pNoeud->children; p != nullptr && !bTexte(pNoeud); p = p->next) {
          if (p->type == XML_ELEMENT_NODE) sPropre += sXMLNoeud(p);
        }
        clCible.vSetValeur(clTexteType(sPropre));
      } else if (!bAvecFils) {
        Vide(clCible);
      } else {
        return bFils(pNoeud, clCible, bRepete, nProfondeur);
      }
      return true;
    }
    bool bMembres = false;
    if (pNoeud->type == XML_ELEMENT_NODE) {
      for (const xmlAttr* a = pNoeud->properties; a != nullptr; a = a->next) {
        xmlChar* psz = xmlNodeListGetString(pNoeud->doc, a->children, 1);
        Membre(clCible, m_st.sPrefixeAttribut + sDepuisUTF8(C(a->name))).vSetValeur(clChaine(C(psz)));
        xmlFree(psz);
        bMembres = true;
      }
      if (pNoeud->ns != nullptr && pNoeud->ns->prefix != nullptr && *pNoeud->ns->prefix != 0) {
        Membre(clCible, m_st.sPrefixeNamespace + sDepuisUTF8(C(pNoeud->ns->prefix))).vSetValeur(clChaine(C(pNoeud->ns->href)));
        bMembres = true;
      }
      for (const xmlNs* n = pNoeud->nsDef; n != nullptr; n = n->next) {
        const std::wstring sPrefixe = n->prefix != nullptr ? sDepuisUTF8(C(n->prefix)) : L"";
        Membre(clCible, m_st.sPrefixeDeclaration + sPrefixe).vSetValeur(clChaine(C(n->href)));
        bMembres = true;
      }
    }
    if (bAvecTexte && bAvecFils) {
      Membre(clCible, m_st.sMembreTexte).vSetValeur(clTexteType(sPropre));
      return bFils(pNoeud, clCible, bRepete, nProfondeur);
    }
    if (bAvecTexte) {
      if (bMembres) {
        Membre(clCible, m_st.sMembreTexte).vSetValeur(clTexteType(sPropre));
      } else {
        clCible.vSetValeur(clTexteType(sPropre));
      }
      return true;
    }
    if (!bAvecFils) {
      if (clCible.vbEstNonAffecte()) Vide(clCible);
      return true;
    }
    return bFils(pNoeud, clCible, bRepete, nProfondeur);
  }

 private:
  void Vide(CElementJSON& clCible) {
    if (m_st.bVideNull) {
      CAny cl;
      cl.ChangeType(8);
      cl.SetNull(true);
      clCible.vSetValeur(cl);
    } else {
      clCible.AdopteObjet(new CObjetJSON);
    }
  }

  // The member of that name (new at the end), for attribute-like members.
  CElementJSON& Membre(CElementJSON& clCible, const std::wstring& sNom) {
    if (clCible.pclObjet() == nullptr) clCible.AdopteObjet(new CObjetJSON);
    auto* pclValeur = new CElementJSON;
    clCible.pclObjet()->AjouteMembre(new CMembreJSON(sNom.c_str(), pclValeur));
    return *pclValeur;
  }

  static std::string sXMLNoeud(const xmlNode* p) {
    std::string s;
    xmlBufferPtr pTampon = xmlBufferCreate();
    if (pTampon == nullptr) return s;
    if (xmlNodeDump(pTampon, p->doc, const_cast<xmlNodePtr>(p), 0, 0) >= 0) {
      s.assign(C(xmlBufferContent(pTampon)), static_cast<size_t>(xmlBufferLength(pTampon)));
    }
    xmlBufferFree(pTampon);
    return s;
  }

  bool bFils(const xmlNode* pNoeud, CElementJSON& clCible, bool bRepete, int32_t nProfondeur) {
    if (clCible.pclObjet() == nullptr) clCible.AdopteObjet(new CObjetJSON);
    CObjetJSON& clObjet = *clCible.pclObjet();
    // Members made here, by name; names already there (full mode) are
    // looked up once.
    std::unordered_map<std::wstring, CElementJSON*> membres;
    for (CMembreJSON* p : clObjet.Membres()) membres.emplace(p->Nom().pszGetNom(), p->pclValeur());
    for (const xmlNode* p = pNoeud->children; p != nullptr; p = p->next) {
      if (p->type != XML_ELEMENT_NODE) continue;
      const std::wstring sNom = sNomNoeud(p);
      CElementJSON* pclCible = nullptr;
      bool bRepetition = false;
      auto it = membres.find(sNom);
      if (it == membres.end()) {
        pclCible = new CElementJSON;
        clObjet.AjouteMembre(new CMembreJSON(sNom.c_str(), pclCible));
        membres.emplace(sNom, pclCible);
      } else {
        CElementJSON& clValeur = *it->second;
        bRepetition = true;
        if (clValeur.pclTableau() == nullptr) {
          auto* pclPremier = new CElementJSON;
          if (CObjetJSON* pclAncien = clValeur.pclObjet()) {
            pclAncien->nAddRef();
            pclPremier->AdopteObjet(pclAncien);
          } else if (const CAny* pclAncien = clValeur.vpclGetValeur()) {
            pclPremier->vSetValeur(*pclAncien);
          }
          clValeur.AdopteTableau(new CTableauJSON);
          clValeur.pclTableau()->AjouteElement(pclPremier);
        }
        pclCible = new CElementJSON;
        clValeur.pclTableau()->AjouteElement(pclCible);
      }
      if (!bElement(p, *pclCible, bRepetition, nProfondeur + 1)) return false;
    }
    if (m_st.bElementsItems) {
      auto it = membres.find(m_st.sNomItem);
      if (it != membres.end() && it->second->pclTableau() != nullptr) {
        CTableauJSON* pclItems = it->second->pclTableau();
        pclItems->nAddRef();
        if (sNomNoeud(pNoeud) == m_st.sNomItem && !bRepete) {
          auto* pclSeul = new CElementJSON;
          pclSeul->AdopteTableau(pclItems);
          clCible.AdopteTableau(new CTableauJSON);
          clCible.pclTableau()->AjouteElement(pclSeul);
        } else {
          clCible.AdopteTableau(pclItems);
        }
      }
    }
    return true;
  }

  const stREGLAGESJSONXML& m_st;
  CXError* m_pclErreur;
};

}  // namespace

xmlDocPtr pDocumentDepuisJSON(IElementJSON* piValeur, const stREGLAGESJSONXML& st) {
  if (piValeur == nullptr) return nullptr;
  CVisiteurJSONVersXML clVisiteur(st);
  if (piValeur->vnParcours(&clVisiteur) != kParcoursFait) return nullptr;
  return clVisiteur.pRend();
}

CElementJSON* pclJSONDepuisNoeud(xmlNodePtr pNoeud, const stREGLAGESJSONXML& st, CXError* pclErreur) {
  if (pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurGenreNoeud);
    return nullptr;
  }
  auto* pcl = new CElementJSON;
  if (!CXMLVersJSON(st, pclErreur).bElement(pNoeud, *pcl, false, 0)) {
    pcl->Release();
    return nullptr;
  }
  return pcl;
}

CElementJSON* pclJSONDepuisDocument(xmlDocPtr pDocument, const stREGLAGESJSONXML& st, CXError* pclErreur) {
  // The first node a program sees among the document's children: its root
  // element (a declaration or comment before it is not one).
  xmlNodePtr pRacine = pDocument != nullptr ? xmlDocGetRootElement(pDocument) : nullptr;
  if (pRacine == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansPremierFils);
    return nullptr;
  }
  return pclJSONDepuisNoeud(pRacine, st, pclErreur);
}
