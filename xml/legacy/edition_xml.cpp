// Editing operations of a document of the older XML interface, and the
// writing of a value at a path.
#include <libxml/xpath.h>

#include <cstring>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/legacy/contexte_xml.h"
#include "xml/legacy/textes_ancien.h"

namespace {

constexpr uint32_t kErreurNomInvalide = 40008;
constexpr uint32_t kErreurIndiceNul = 40016;
constexpr uint32_t kErreurIndiceAbsent = 40017;
constexpr uint32_t kErreurIndiceTexte = 40018;
constexpr uint32_t kErreurHorsRacine = 40019;
constexpr uint32_t kErreurRelatifVide = 40020;
constexpr uint32_t kErreurAttributDocument = 40021;

const char* C(const xmlChar* p) { return reinterpret_cast<const char*>(p); }
const xmlChar* X(const char* p) { return reinterpret_cast<const xmlChar*>(p); }
bool bAttribut(const xmlNode* p) { return p != nullptr && p->type == XML_ATTRIBUTE_NODE; }

// The namespace a qualified name takes at a node, and the name to use: a
// known prefix gives its namespace and the local part; an unknown one
// keeps the whole name without namespace; no prefix takes the default
// namespace in scope (for elements only: attributes never take it).
xmlNsPtr pNamespacePour(xmlDocPtr pDocument, xmlNodePtr pNoeud, const char* pszNom, bool bElement,
                        std::string& sNom) {
  sNom = pszNom;
  const char* pDeux = std::strchr(pszNom, ':');
  if (pDeux == nullptr || pDeux == pszNom || pDeux[1] == 0) {
    return bElement && pNoeud != nullptr ? xmlSearchNs(pDocument, pNoeud, nullptr) : nullptr;
  }
  if (pNoeud == nullptr) return nullptr;
  const std::string sPrefixe(pszNom, static_cast<size_t>(pDeux - pszNom));
  xmlNsPtr pNs = xmlSearchNs(pDocument, pNoeud, X(sPrefixe.c_str()));
  if (pNs != nullptr) sNom = pDeux + 1;
  return pNs;
}

// A value as libxml2 reads it into a new node: references are kept; a bare
// "&" (no ";" after it) cuts the value there; literal values are escaped.
std::string sValeurNoeud(const char* pszValeur, bool bLitteral) {
  std::string s = pszValeur != nullptr ? pszValeur : "";
  if (bLitteral) {
    std::string sEchappe;
    for (char c : s) sEchappe += c == '&' ? std::string("&amp;") : std::string(1, c);
    return sEchappe;
  }
  for (size_t n = s.find('&'); n != std::string::npos; n = s.find('&', n + 1)) {
    if (s.find(';', n) == std::string::npos) return s.substr(0, n);
  }
  return s;
}

bool bEstDocument(const xmlNode* p) {
  return p == nullptr || p->type == XML_DOCUMENT_NODE || p->type == XML_HTML_DOCUMENT_NODE;
}

}  // namespace

bool CXMLDocContexte::bAjouteFils(const char* pszNom, const char* pszValeur, bool bDeplace, bool bLitteral) {
  std::lock_guard verrou(m_verrou);
  AssureThreadXML();
  const std::string sValeur = sValeurNoeud(pszValeur, bLitteral);
  xmlNodePtr pParent = pNoeudCourant();
  if (bAttribut(pParent)) pParent = pParent->parent;
  if (pParent == nullptr) {
    if (!bDocumentVide()) return false;
    xmlNodePtr pRacine = xmlNewDocNode(m_pDocument, nullptr, X(pszNom), sValeur.empty() ? nullptr : X(sValeur.c_str()));
    if (pRacine == nullptr) return false;
    xmlDocSetRootElement(m_pDocument, pRacine);
    return bRacine();
  }
  if (pParent->type != XML_ELEMENT_NODE) return false;
  std::string sLocal;
  xmlNsPtr pNs = pNamespacePour(m_pDocument, pParent, pszNom, true, sLocal);
  xmlNodePtr pFils = xmlNewChild(pParent, pNs, X(sLocal.c_str()), sValeur.empty() ? nullptr : X(sValeur.c_str()));
  if (pFils == nullptr) return false;
  if (bDeplace) bDeplaceVers(pParent, pFils);
  return true;
}

bool CXMLDocContexte::bAjouteAttribut(const char* pszNom, const char* pszValeur, bool bDeplace) {
  std::lock_guard verrou(m_verrou);
  AssureThreadXML();
  xmlNodePtr pElement = pNoeudCourant();
  if (bAttribut(pElement)) pElement = pElement->parent;
  if (pElement == nullptr || pElement->type != XML_ELEMENT_NODE) return false;
  const char* pszURI = pszValeur != nullptr ? pszValeur : "";
  if (std::strncmp(pszNom, "xmlns:", 6) == 0) return xmlNewNs(pElement, X(pszURI), X(pszNom + 6)) != nullptr;
  if (std::strcmp(pszNom, "xmlns") == 0) {
    if (xmlNewNs(pElement, X(pszURI), nullptr) == nullptr) return false;
    pElement->ns = nullptr;
    return true;
  }
  std::string sLocal;
  xmlNsPtr pNs = pNamespacePour(m_pDocument, pElement, pszNom, false, sLocal);
  // An attribute of that name already there takes the value: an element
  // never carries one name twice.
  xmlAttrPtr pAttribut = xmlSetNsProp(pElement, pNs, X(sLocal.c_str()), pszValeur != nullptr ? X(pszValeur) : nullptr);
  if (pAttribut == nullptr) return false;
  if (bDeplace) bDeplaceVers(pElement, reinterpret_cast<xmlNodePtr>(pAttribut));
  return true;
}

bool CXMLDocContexte::bInsereElement(const char* pszNom, const char* pszValeur, int32_t nOu, bool bDeplace) {
  std::lock_guard verrou(m_verrou);
  AssureThreadXML();
  xmlNodePtr pCourant = pNoeudCourant();
  const std::string sValeur = sValeurNoeud(pszValeur, false);
  if (pCourant == nullptr) {
    if (!bDocumentVide()) return false;
    xmlNodePtr pRacine = xmlNewDocNode(m_pDocument, nullptr, X(pszNom), sValeur.empty() ? nullptr : X(sValeur.c_str()));
    if (pRacine == nullptr) return false;
    xmlDocSetRootElement(m_pDocument, pRacine);
    return bRacine();
  }
  const bool bApres = nOu == kPlaceApres;
  xmlNodePtr pNouveau = nullptr;
  if (bAttribut(pCourant)) {
    xmlNodePtr pElement = pCourant->parent;
    if (pElement == nullptr) return false;
    std::string sLocal;
    xmlNsPtr pNs = pNamespacePour(m_pDocument, pElement, pszNom, false, sLocal);
    if (xmlHasNsProp(pElement, X(sLocal.c_str()), pNs != nullptr ? pNs->href : nullptr) != nullptr) return false;
    auto* pAttribut = xmlNewNsProp(pElement, pNs, X(sLocal.c_str()), pszValeur != nullptr ? X(pszValeur) : nullptr);
    if (pAttribut == nullptr) return false;
    pNouveau = reinterpret_cast<xmlNodePtr>(pAttribut);
    // From the end of the list to its place beside the current attribute.
    MarqueArbresModifies();
    xmlUnlinkNode(pNouveau);
    pNouveau->parent = pElement;
    if (bApres) {
      pNouveau->next = pCourant->next;
      pNouveau->prev = pCourant;
      if (pCourant->next != nullptr) pCourant->next->prev = pNouveau;
      pCourant->next = pNouveau;
    } else {
      pNouveau->prev = pCourant->prev;
      pNouveau->next = pCourant;
      if (pCourant->prev != nullptr) {
        pCourant->prev->next = pNouveau;
      } else {
        pElement->properties = reinterpret_cast<xmlAttrPtr>(pNouveau);
      }
      pCourant->prev = pNouveau;
    }
  } else {
    // Beside the root element, an element would make a second root.
    if (bEstDocument(pCourant->parent)) return false;
    std::string sLocal;
    xmlNsPtr pNs = pNamespacePour(m_pDocument, pCourant->parent, pszNom, true, sLocal);
    pNouveau = xmlNewDocNode(m_pDocument, pNs, X(sLocal.c_str()), sValeur.empty() ? nullptr : X(sValeur.c_str()));
    if (pNouveau == nullptr) return false;
    if ((bApres ? xmlAddNextSibling(pCourant, pNouveau) : xmlAddPrevSibling(pCourant, pNouveau)) == nullptr) {
      xmlFreeNode(pNouveau);
      return false;
    }
  }
  if (bDeplace) bDeplaceVers(pCourant, pNouveau);
  return true;
}

bool CXMLDocContexte::bAjouteCDATA(const char* pOctets, size_t nOctets) {
  std::lock_guard verrou(m_verrou);
  AssureThreadXML();
  xmlNodePtr pParent = pNoeudCourant();
  if (bAttribut(pParent)) pParent = pParent->parent;
  if (pParent == nullptr || pParent->type != XML_ELEMENT_NODE || nOctets > static_cast<size_t>(INT32_MAX)) {
    return false;
  }
  xmlNodePtr pCDATA = xmlNewCDataBlock(m_pDocument, X(pOctets), static_cast<int>(nOctets));
  if (pCDATA == nullptr) return false;
  if (xmlAddChild(pParent, pCDATA) == nullptr) {
    xmlFreeNode(pCDATA);
    return false;
  }
  return true;
}

bool CXMLDocContexte::bModifieValeur(const char* pszTexte) {
  std::lock_guard verrou(m_verrou);
  AssureThreadXML();
  xmlNodePtr pNoeud = pNoeudCourant();
  if (pNoeud == nullptr) return false;
  const char* psz = pszTexte != nullptr ? pszTexte : "";
  if (pNoeud->children == nullptr) {
    // Content set as text: no reference is read in it.
    xmlChar* pEchappe = xmlEncodeSpecialChars(m_pDocument, X(psz));
    xmlNodeSetContent(pNoeud, pEchappe);
    xmlFree(pEchappe);
    return true;
  }
  for (xmlNodePtr p = pNoeud->children; p != nullptr; p = p->next) {
    if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) {
      xmlNodeSetContent(p, X(psz));
      return true;
    }
  }
  xmlNodeAddContent(pNoeud, X(psz));
  return true;
}

bool CXMLDocContexte::bRenomme(const char* pszNom) {
  std::lock_guard verrou(m_verrou);
  xmlNodePtr pNoeud = pNoeudCourant();
  if (pNoeud == nullptr) return false;
  std::string sLocal;
  xmlNsPtr pNs = pNamespacePour(m_pDocument, pNoeud, pszNom, !bAttribut(pNoeud), sLocal);
  // An element never carries one attribute name twice.
  if (bAttribut(pNoeud) && pNoeud->parent != nullptr) {
    xmlAttrPtr pAutre = xmlHasNsProp(pNoeud->parent, X(sLocal.c_str()), pNs != nullptr ? pNs->href : nullptr);
    if (pAutre != nullptr && reinterpret_cast<xmlNodePtr>(pAutre) != pNoeud) return false;
  }
  xmlNodeSetName(pNoeud, X(sLocal.c_str()));
  if (pNs != nullptr) xmlSetNs(pNoeud, pNs);
  return true;
}

bool CXMLDocContexte::bSupprime() {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  xmlNodePtr pNoeud = pNoeudCourant();
  if (pNoeud == nullptr) return false;
  AssureThreadXML();
  xmlNodePtr pParent = pNoeud->parent;
  m_stPosition.pElement = bEstDocument(pParent) ? nullptr : pParent;
  m_stPosition.pItem = nullptr;
  OublieSousArbre(pNoeud);
  if (bAttribut(pNoeud)) {
    xmlRemoveProp(reinterpret_cast<xmlAttrPtr>(pNoeud));
  } else {
    xmlUnlinkNode(pNoeud);
    xmlFreeNode(pNoeud);
  }
  return true;
}

bool CXMLDocContexte::bCopieDepuis(CXMLDocContexte& clSource, int32_t nOu) {
  std::scoped_lock verrous(m_verrou, clSource.m_verrou);
  AssureThreadXML();
  xmlNodePtr pCourant = pNoeudCourant();
  xmlNodePtr pOrigine = clSource.pNoeudCourant();
  if (pCourant == nullptr || pOrigine == nullptr) return false;
  if (nOu != kPlaceAvant && nOu != kPlaceApres && nOu != kPlaceDernierFils) return false;
  // Attributes go among attributes only, and nothing goes beside the root.
  if (nOu == kPlaceDernierFils ? pCourant->type != XML_ELEMENT_NODE
                               : bAttribut(pCourant) != bAttribut(pOrigine) || bEstDocument(pCourant->parent)) {
    return false;
  }
  // An attribute of that name there already would be replaced (and freed)
  // by libxml2: refused instead.
  if (bAttribut(pOrigine)) {
    xmlNodePtr pElement = nOu == kPlaceDernierFils ? pCourant : pCourant->parent;
    const xmlChar* pszURI = pOrigine->ns != nullptr ? pOrigine->ns->href : nullptr;
    if (pElement == nullptr || xmlHasNsProp(pElement, pOrigine->name, pszURI) != nullptr) return false;
  }
  xmlNodePtr pCopie = xmlDocCopyNode(pOrigine, m_pDocument, 1);
  if (pCopie == nullptr) return false;
  xmlNodePtr pPlace = nOu == kPlaceAvant  ? xmlAddPrevSibling(pCourant, pCopie)
                      : nOu == kPlaceApres ? xmlAddNextSibling(pCourant, pCopie)
                                           : xmlAddChild(pCourant, pCopie);
  // libxml2 merges adjacent texts and same-named attributes into the
  // existing node and frees the copy itself then.
  return pPlace != nullptr;
}

// ---- Paths ----

bool CXMLDocContexte::bNormaliseChemin(std::string& sChemin, bool bEtoile, CXError* pclErreur) const {
  xmlNodePtr pRacine = xmlDocGetRootElement(m_pDocument);
  if (!sChemin.empty() && sChemin[0] == '/') {
    if (pRacine == nullptr) {
      if (sChemin.compare(0, 2, "/@") == 0) {
        LeveErreurXML(pclErreur, kErreurAttributDocument);
        return false;
      }
      return true;
    }
    const size_t nFin = sChemin.find('/', 1);
    const std::string sPremier = sChemin.substr(1, nFin == std::string::npos ? std::string::npos : nFin - 1);
    if (sPremier != C(pRacine->name) && !(bEtoile && sPremier == "*")) {
      LeveErreurXML(pclErreur, kErreurHorsRacine);
      return false;
    }
    return true;
  }
  if (pRacine == nullptr) {
    LeveErreurXML(pclErreur, kErreurRelatifVide);
    return false;
  }
  sChemin = "/" + std::string(C(pRacine->name)) + "/" + sChemin;
  return true;
}

// An XPath evaluation that only moves, with its own error object.
bool CXMLDocContexte::bChercheXPathSeul(const std::string& sExpression) {
  CXError clErreur(&gstInfoModule);
  return bExecuteXPath(sExpression.c_str(), &clErreur) && !m_bHorsDocument;
}

bool CXMLDocContexte::bCreeEtape(const std::string& sParent, const std::string& sEtape, bool bDerniere,
                                 const char* pszValeur, bool bAscii, CXError* pclErreur) {
  std::string sNom = sEtape;
  const size_t nCrochet = sEtape.find('[');
  if (nCrochet != std::string::npos) {
    const size_t nFerme = sEtape.find(']', nCrochet);
    if (nFerme == std::string::npos) return false;
    const std::string sIndice = sEtape.substr(nCrochet + 1, nFerme - nCrochet - 1);
    if (sIndice.empty() || sIndice.find_first_not_of("0123456789") != std::string::npos || sIndice.size() > 9) {
      LeveErreurXML(pclErreur, kErreurIndiceTexte, sDepuisUTF8(sIndice.c_str()).c_str());
      return false;
    }
    const int32_t n = std::stoi(sIndice);
    sNom = sEtape.substr(0, nCrochet);
    if (n <= 0) {
      LeveErreurXML(pclErreur, kErreurIndiceNul, std::to_wstring(n).c_str());
      return false;
    }
    if (n > 1 && !bChercheXPathSeul(sParent + "/" + sNom + "[" + std::to_string(n - 1) + "]")) {
      LeveErreurXML(pclErreur, kErreurIndiceAbsent, std::to_wstring(n).c_str(), std::to_wstring(n - 1).c_str());
      return false;
    }
  }
  const bool bEstAttribut = bDerniere && !sNom.empty() && sNom[0] == '@';
  if (bEstAttribut) sNom.erase(0, 1);
  if (!bNomAncienValide(sNom, bAscii)) {
    LeveErreurXML(pclErreur, kErreurNomInvalide, sDepuisUTF8(sNom.c_str()).c_str());
    pclErreur->SetNiveau(2);
    return false;
  }
  // An element goes under its parent prefix; an attribute, and the first
  // step, at the current position.
  if (!sParent.empty() && !bEstAttribut && !bChercheXPathSeul(sParent)) return false;
  if (!bDerniere) return bAjouteFils(sNom.c_str(), nullptr, true, false);
  return bEstAttribut ? bAjouteAttribut(sNom.c_str(), pszValeur, false)
                      : bAjouteFils(sNom.c_str(), pszValeur, false, false);
}

bool CXMLDocContexte::bCreeChemin(const std::string& sChemin, const char* pszValeur, bool bAscii,
                                  CXError* pclErreur) {
  bRacine();
  // The prefixes that exist already; from the first missing one, every
  // remaining step is created.
  size_t nDebut = 1;
  bool bManque = false;
  bool bResultat = true;
  while (nDebut <= sChemin.size()) {
    size_t nFin = sChemin.find('/', nDebut);
    if (nFin == std::string::npos) nFin = sChemin.size();
    const std::string sPrefixe = sChemin.substr(0, nFin);
    const std::string sParent = sChemin.substr(0, nDebut - 1);
    const bool bDerniere = nFin == sChemin.size();
    if (!bManque && bChercheXPathSeul(sPrefixe)) {
      nDebut = nFin + 1;
      continue;
    }
    bManque = true;
    bResultat = bCreeEtape(sParent, sChemin.substr(nDebut, nFin - nDebut), bDerniere, pszValeur, bAscii, pclErreur);
    if (!bResultat) return false;
    nDebut = nFin + 1;
  }
  return bResultat;
}

bool CXMLDocContexte::bModifieChemin(const std::string& sCheminDonne, const char* pszValeur, bool bAscii,
                                     CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  const int32_t nSauve = nSauvePosition();
  std::string sChemin = sCheminDonne;
  bool bResultat = false;
  if (bNormaliseChemin(sChemin, true, pclErreur)) {
    CXError clErreur(&gstInfoModule);
    if (bExecuteXPath(sChemin.c_str(), &clErreur) && !m_bHorsDocument) {
      bResultat = bModifieValeur(pszValeur);
    } else if (!clErreur.bEstErreur()) {
      bResultat = bCreeChemin(sChemin, pszValeur, bAscii, pclErreur);
    } else {
      const size_t nDeclaration = sChemin.rfind("/@xmlns:");
      if (nDeclaration != std::string::npos && nDeclaration == sChemin.rfind('/') &&
          bChercheXPathSeul(sChemin.substr(0, nDeclaration))) {
        bResultat = bCreeChemin(sChemin, pszValeur, bAscii, pclErreur);
      } else {
        if (pclErreur != nullptr) pclErreur->Copie(clErreur);
      }
    }
  }
  TermineRecherche();
  bRetourPosition(nSauve, kRetourRecherche, nullptr);
  return bResultat;
}

std::optional<std::string> CXMLDocContexte::osLitChemin(const std::string& sCheminDonne, CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  std::string sChemin = sCheminDonne;
  if (!bNormaliseChemin(sChemin, false, pclErreur)) return std::nullopt;
  const int32_t nSauve = nSauvePosition();
  std::optional<std::string> os;
  if (bChercheXPathSeul(sChemin)) os = pszValeur(pNoeudCourant());
  TermineRecherche();
  bRetourPosition(nSauve, kRetourRecherche, nullptr);
  return os;
}
