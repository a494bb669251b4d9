// INoeudXML on node objects: the lookups, navigation, edits in UTF-8 and
// language-text forms, predicates and the walks with a visitor that the
// component's own code and other components use.
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>

#include "xml/base/conversions_xml.h"
#include "base/value/any.h"
#include "xml/dom/attribut_xml.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/binaires_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/noms_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }
const char* C(const xmlChar* psz) { return reinterpret_cast<const char*>(psz); }

bool bElement(const xmlNode* p) { return p != nullptr && p->type == XML_ELEMENT_NODE; }

// The n-th child (any kind: libxml2 names text nodes "text") of that name. A
// prefixed name whose prefix is declared in scope matches the local name in
// that very declaration; an undeclared prefix matches nothing; a name
// without prefix matches whatever the namespace.
xmlNodePtr pFilsNomme(xmlNodePtr pNoeud, const char* pszNom, int32_t nOccurrence) {
  if (!bElement(pNoeud) || pszNom == nullptr || nOccurrence < 0) return nullptr;
  const char* pszLocal = pszNom;
  xmlNsPtr pNs = nullptr;
  if (const char* pszDeuxPoints = std::strchr(pszNom, ':'); pszDeuxPoints != nullptr && pszDeuxPoints != pszNom) {
    const std::string sPrefixe(pszNom, pszDeuxPoints);
    pNs = xmlSearchNs(pNoeud->doc, pNoeud, X(sPrefixe.c_str()));
    if (pNs == nullptr) return nullptr;
    pszLocal = pszDeuxPoints + 1;
  }
  for (xmlNodePtr p = pNoeud->children; p != nullptr; p = p->next) {
    if (p->name == nullptr || std::strcmp(C(p->name), pszLocal) != 0) continue;
    if (pNs != nullptr && p->ns != pNs) continue;
    if (nOccurrence-- == 0) return p;
  }
  return nullptr;
}

// The attribute of that name: in the declared namespace of a prefixed name,
// else the first of that exact name.
xmlAttrPtr pAttributNomme(xmlNodePtr pNoeud, const char* pszNom) {
  if (!bElement(pNoeud) || pszNom == nullptr) return nullptr;
  std::string sLocal;
  if (xmlNsPtr pNs = pNamespaceDuNom(pNoeud, pszNom, sLocal); pNs != nullptr) {
    for (xmlAttrPtr p = pNoeud->properties; p != nullptr; p = p->next) {
      if (p->ns != nullptr && xmlStrEqual(p->name, X(sLocal.c_str())) && xmlStrEqual(p->ns->href, pNs->href)) return p;
    }
    return nullptr;
  }
  for (xmlAttrPtr p = pNoeud->properties; p != nullptr; p = p->next) {
    if (xmlStrEqual(p->name, X(pszNom))) return p;
  }
  return nullptr;
}

const char* pszPremierTexte(xmlNodePtr pNoeud) {
  for (xmlNodePtr p = pNoeud; p != nullptr; p = p->next) {
    if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) return C(p->content);
  }
  return nullptr;
}

// A new element for the node's document: a prefixed name whose prefix is
// declared in scope gets that namespace, any other name is taken whole.
xmlNodePtr pNouvelElement(xmlNodePtr pParent, const char* pszNom, const char* pszTexte) {
  AssureThreadXML();
  std::string sLocal;
  xmlNsPtr pNs = pNamespaceDuNom(pParent, pszNom, sLocal);
  xmlNodePtr pElement = xmlNewDocNode(pParent->doc, pNs, X(sLocal.c_str()), nullptr);
  if (pElement != nullptr && pszTexte != nullptr) {
    xmlNodePtr pTexte = xmlNewDocText(pParent->doc, X(pszTexte));
    if (pTexte == nullptr || xmlAddChild(pElement, pTexte) == nullptr) {
      xmlFreeNode(pTexte);
      xmlFreeNode(pElement);
      return nullptr;
    }
  }
  return pElement;
}

// Links a free node as the last child, never merged into a text neighbour.
void AjouteDernierFils(xmlNodePtr pParent, xmlNodePtr pNoeud) {
  MarqueArbresModifies();
  pNoeud->parent = pParent;
  pNoeud->next = nullptr;
  pNoeud->prev = pParent->last;
  if (pParent->last != nullptr) {
    pParent->last->next = pNoeud;
  } else {
    pParent->children = pNoeud;
  }
  pParent->last = pNoeud;
}

// A node that leaves its tree for another place: into the target's document
// (names and namespaces carried over), and its namespaces made to refer to
// declarations in scope of its new place once linked.
void AdopteNoeud(xmlNodePtr pNoeud, xmlDocPtr pDocument, xmlNodePtr pNouveauParent) {
  xmlUnlinkNode(pNoeud);
  MarqueArbresModifies();
  if (pNoeud->doc != pDocument) {
    xmlDOMWrapAdoptNode(nullptr, pNoeud->doc, pNoeud, pDocument, pNouveauParent, 0);
  }
}

void ReconcilieNamespaces(xmlNodePtr pNoeud) {
  if (bElement(pNoeud)) xmlReconciliateNs(pNoeud->doc, pNoeud);
}

// True when p is the node or one of its ancestors: it cannot move below it.
bool bEstAncetreOuSoi(const xmlNode* p, const xmlNode* pNoeud) {
  for (const xmlNode* q = pNoeud; q != nullptr; q = q->parent) {
    if (q == p) return true;
  }
  return false;
}

// One visitor answer: 1 and 2 go on, 3 stops, anything else fails.
int32_t nIssue(int32_t nReponse) { return nReponse == 1 || nReponse == 2 ? 1 : nReponse == 3 ? 3 : 0; }

std::string sUTF8OuVide(const wchar_t* psz) { return psz != nullptr ? sVersUTF8(psz) : std::string(); }

// A printf format with exactly one integer conversion and nothing else to
// convert: anything else could read arguments that are not there.
bool bFormatPrefixeSur(const char* pszFormat) {
  if (pszFormat == nullptr) return false;
  int nConversions = 0;
  for (const char* p = pszFormat; *p != 0; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    const char* q = p + 1;
    while (*q >= '0' && *q <= '9') ++q;
    if (*q != 'd') return false;
    ++nConversions;
    p = q;
  }
  return nConversions == 1;
}

}  // namespace

CXMLNoeudRido* CXMLNoeudRido::pclDepuisInterface(INoeudXML* piNoeud) { return dynamic_cast<CXMLNoeudRido*>(piNoeud); }

CXMLNoeudRido* CXMLNoeudRido::pclFrere(xmlNodePtr pNoeud) {
  if (m_pclProprietaire != nullptr) return pclDepuisNoeud(m_pclProprietaire, pNoeud);
  if (m_pclDocument != nullptr) return pclDepuisDocument(m_pclDocument, pNoeud);
  return pclDepuisNoeud(this, pNoeud);
}

const char* CXMLNoeudRido::pszGetNomUTF8() { return m_pNoeud != nullptr ? C(m_pNoeud->name) : nullptr; }

void CXMLNoeudRido::GetNom(CXYString<wchar_t>& sNom) { sNom = sGetNom().c_str(); }

void CXMLNoeudRido::GetTexteContenu(bool bGardeBlancs, CXYString<wchar_t>& sTexte) {
  sTexte = sGetValeur(bGardeBlancs).c_str();
}

const char* CXMLNoeudRido::pszGetTexteUTF8() {
  if (m_pNoeud == nullptr || (m_pNoeud->type != XML_TEXT_NODE && m_pNoeud->type != XML_CDATA_SECTION_NODE)) {
    return nullptr;
  }
  return C(m_pNoeud->content);
}

const char* CXMLNoeudRido::pszGetTexteAttribut(const char* pszNom) {
  xmlAttrPtr p = pAttributNomme(m_pNoeud, pszNom);
  return p != nullptr ? pszPremierTexte(p->children) : nullptr;
}

void CXMLNoeudRido::GetTexteAttribut(const char* pszNom, CXYString<wchar_t>& sTexte) {
  sTexte = sDepuisUTF8(pszGetTexteAttribut(pszNom)).c_str();
}

IAttributXML* CXMLNoeudRido::pclGetAttributIndice(int32_t nIndice) {
  return nIndice >= 0 ? pclAttribut(nIndice, nullptr) : nullptr;
}

INoeudXML* CXMLNoeudRido::pclGetFilsIndiceGenre(int32_t nIndice, int32_t nFiltre) {
  xmlNodePtr p = pFilsAccepte(nIndice, nFiltre);
  return p != nullptr ? pclDepuisNoeud(this, p) : nullptr;
}

bool CXMLNoeudRido::bSetAttribut(const char* pszNom, const char* pszValeur) {
  if (!bElement(m_pNoeud) || pszNom == nullptr || !bNomXMLValide(pszNom, true)) return false;
  AssureThreadXML();
  if (xmlSetProp(m_pNoeud, X(pszNom), X(pszValeur != nullptr ? pszValeur : "")) == nullptr) return false;
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bSetAttribut(const char* pszNom, const wchar_t* pszValeur) {
  return bSetAttribut(pszNom, sUTF8OuVide(pszValeur).c_str());
}

bool CXMLNoeudRido::bSetAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) {
  return bSetAttribut(sUTF8OuVide(pszNom).c_str(), sUTF8OuVide(pszValeur).c_str());
}

bool CXMLNoeudRido::bSetAttributSansNamespace(const wchar_t* pszNom, const wchar_t* pszValeur) {
  const std::string sNom = sUTF8OuVide(pszNom);
  if (!bElement(m_pNoeud) || !bNomXMLValide(sNom, true)) return false;
  AssureThreadXML();
  if (xmlSetNsProp(m_pNoeud, nullptr, X(sNom.c_str()), X(sUTF8OuVide(pszValeur).c_str())) == nullptr) return false;
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bSetAttributValeur(const wchar_t* pszNom, const CAny& clValeur) {
  CXYString<wchar_t> sValeur;
  if (const_cast<CAny&>(clValeur).nGetChaine(sValeur, nullptr) != 0) return false;
  return bSetAttribut(pszNom, sValeur.pszGet());
}

bool CXMLNoeudRido::bAjouteElement(const char* pszNom, const char* pszTexte, INoeudXML** ppiNouveau) {
  CXMLNoeudRido* pclNouveau = nullptr;
  const bool b = bAjouteElement(pszNom, pszTexte, ppiNouveau != nullptr ? &pclNouveau : static_cast<CXMLNoeudRido**>(nullptr));
  if (ppiNouveau != nullptr) *ppiNouveau = pclNouveau;
  return b;
}

bool CXMLNoeudRido::bAjouteElement(const char* pszNom, const wchar_t* pszTexte, INoeudXML** ppiNouveau) {
  const std::string sTexte = sUTF8OuVide(pszTexte);
  return bAjouteElement(pszNom, pszTexte != nullptr ? sTexte.c_str() : nullptr, ppiNouveau);
}

bool CXMLNoeudRido::bAjouteElement(const wchar_t* pszNom, const wchar_t* pszTexte, INoeudXML** ppiNouveau) {
  std::string sNom;
  NomXMLValide(pszNom, sNom, kNomQualifie);
  if (sNom.empty()) return false;
  return bAjouteElement(sNom.c_str(), pszTexte, ppiNouveau);
}

bool CXMLNoeudRido::bInsereElement(const char* pszNom, const wchar_t* pszTexte, int32_t nPosition,
                                   INoeudXML** ppiNouveau) {
  if (!bElement(m_pNoeud) || pszNom == nullptr || *pszNom == 0 || nPosition < 0) return false;
  xmlNodePtr pAvant = m_pNoeud->children;
  for (int32_t n = 0; n < nPosition; ++n) {
    if (pAvant == nullptr) return false;
    pAvant = pAvant->next;
  }
  const std::string sTexte = sUTF8OuVide(pszTexte);
  xmlNodePtr pElement = pNouvelElement(m_pNoeud, pszNom, pszTexte != nullptr ? sTexte.c_str() : nullptr);
  if (pElement == nullptr) return false;
  if (pAvant != nullptr) {
    DeplaceNoeud(pElement, pAvant, true);
  } else {
    AjouteDernierFils(m_pNoeud, pElement);
  }
  RendPermanent();
  if (ppiNouveau != nullptr) *ppiNouveau = pclDepuisNoeud(this, pElement);
  return true;
}

xmlNodePtr CXMLNoeudRido::pNoeudAPlacer(CXMLNoeudRido& clAutre, bool bDeplace, xmlNodePtr pParent) {
  xmlNodePtr pSource = clAutre.m_pNoeud;
  if (bDeplace) {
    // Never below itself.
    if (bEstAncetreOuSoi(pSource, m_pNoeud)) return nullptr;
    AdopteNoeud(pSource, m_pNoeud->doc, pParent);
    clAutre.m_nEtat = kPermanent;
    return pSource;
  }
  AssureThreadXML();
  xmlNodePtr pCopie = xmlDocCopyNode(pSource, m_pNoeud->doc, 1);
  if (pCopie != nullptr) CopieBinairesSousArbre(pCopie, pSource);
  return pCopie;
}

bool CXMLNoeudRido::bAjouteNoeud(INoeudXML* piAutre, bool bDeplace, INoeudXML** ppiNouveau) {
  CXMLNoeudRido* pclAutre = pclDepuisInterface(piAutre);
  if (!bElement(m_pNoeud) || pclAutre == nullptr || pclAutre->m_pNoeud == nullptr) return false;
  xmlNodePtr pNoeud = pNoeudAPlacer(*pclAutre, bDeplace, m_pNoeud);
  if (pNoeud == nullptr) return false;
  AjouteDernierFils(m_pNoeud, pNoeud);
  ReconcilieNamespaces(pNoeud);
  RendPermanent();
  if (ppiNouveau != nullptr) *ppiNouveau = pclDepuisNoeud(this, pNoeud);
  return true;
}

bool CXMLNoeudRido::bAjouteCopieNoeud(INoeudXML* piAutre, INoeudXML** ppiNouveau) {
  return bAjouteNoeud(piAutre, false, ppiNouveau);
}

bool CXMLNoeudRido::bInsereNoeudAvant(INoeudXML* piAutre, bool bDeplace, INoeudXML** ppiNouveau) {
  CXMLNoeudRido* pclAutre = pclDepuisInterface(piAutre);
  // Beside a node without parent a sibling would belong to nobody.
  if (m_pNoeud == nullptr || m_pNoeud->parent == nullptr || pclAutre == nullptr || pclAutre->m_pNoeud == nullptr) {
    return false;
  }
  xmlNodePtr pSource = pclAutre->m_pNoeud;
  // A document holds one root element.
  if (m_pNoeud->parent->type == XML_DOCUMENT_NODE && bElement(pSource) &&
      (!bDeplace || pSource->parent != m_pNoeud->parent) && xmlDocGetRootElement(m_pNoeud->doc) != nullptr) {
    return false;
  }
  xmlNodePtr pNoeud = pNoeudAPlacer(*pclAutre, bDeplace, m_pNoeud->parent);
  if (pNoeud == nullptr) return false;
  DeplaceNoeud(pNoeud, m_pNoeud, true);
  ReconcilieNamespaces(pNoeud);
  RendPermanent();
  if (ppiNouveau != nullptr) *ppiNouveau = pclFrere(pNoeud);
  return true;
}

INoeudXML* CXMLNoeudRido::pclCopieDansDocument(IDocumentXML* piDocument, CXError* pclErreur) {
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansNoeud);
    return nullptr;
  }
  auto* pclDocument = dynamic_cast<CXMLDocumentRido*>(piDocument);
  xmlDocPtr pDocument = pclDocument != nullptr ? pclDocument->pGetDocument() : nullptr;
  if (pDocument == nullptr) return nullptr;
  AssureThreadXML();
  xmlNodePtr pCopie = xmlDocCopyNode(m_pNoeud, pDocument, 1);
  if (pCopie == nullptr) return nullptr;
  CopieBinairesSousArbre(pCopie, m_pNoeud);
  return pclDepuisDocument(pclDocument, pCopie);
}

INoeudXML* CXMLNoeudRido::pclGetFilsNomme(const char* pszNom, int32_t nOccurrence) {
  xmlNodePtr p = pFilsNomme(m_pNoeud, pszNom, nOccurrence);
  return p != nullptr ? pclDepuisNoeud(this, p) : nullptr;
}

INoeudXML* CXMLNoeudRido::pclGetFilsNomme(const wchar_t* pszNom, int32_t nOccurrence) {
  return pclGetFilsNomme(sUTF8OuVide(pszNom).c_str(), nOccurrence);
}

INoeudXML* CXMLNoeudRido::pclGetFilsNommeNS(const char* pszLocal, const char* pszURI) {
  if (!bElement(m_pNoeud) || pszLocal == nullptr || pszURI == nullptr) return nullptr;
  xmlNsPtr pNs = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, X(pszURI));
  if (pNs == nullptr) return nullptr;
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) {
    if (p->ns == pNs && xmlStrEqual(p->name, X(pszLocal))) return pclDepuisNoeud(this, p);
  }
  return nullptr;
}

INoeudXML* CXMLNoeudRido::pclGetFilsSouple(const wchar_t* pszNom) {
  if (!bElement(m_pNoeud)) return nullptr;
  const std::wstring sCherche = sFormeSouple(std::wstring(pszNom != nullptr ? pszNom : L""));
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) {
    if (!bNoeudAccepte(p, -1) || p->name == nullptr) continue;
    if (sFormeSouple(sDepuisUTF8(C(p->name))) == sCherche) return pclDepuisNoeud(this, p);
  }
  return nullptr;
}

bool CXMLNoeudRido::bSupprimeFilsNomme(const char* pszNom, int32_t nOccurrence) {
  xmlNodePtr p = pFilsNomme(m_pNoeud, pszNom, nOccurrence);
  if (p == nullptr) return false;
  RendPermanent();
  SupprimeNoeudXML(p);
  return true;
}

INamespaceXML* CXMLNoeudRido::pclGetNamespaceHref(const char* pszURI) {
  if (m_pNoeud == nullptr || pszURI == nullptr) return nullptr;
  xmlNsPtr pNs = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, X(pszURI));
  return pNs != nullptr ? CXMLNameSpaceRido::pclGetNamespace(pNs) : nullptr;
}

INamespaceXML* CXMLNoeudRido::pclGetNamespacePrefixe(const char* pszPrefixe) {
  if (m_pNoeud == nullptr) return nullptr;
  const xmlChar* psz = pszPrefixe != nullptr && *pszPrefixe != 0 ? X(pszPrefixe) : nullptr;
  xmlNsPtr pNs = xmlSearchNs(m_pNoeud->doc, m_pNoeud, psz);
  return pNs != nullptr ? CXMLNameSpaceRido::pclGetNamespace(pNs) : nullptr;
}

bool CXMLNoeudRido::SetNamespace(INamespaceXML* piNamespace) {
  auto* pcl = dynamic_cast<CXMLNameSpaceRido*>(piNamespace);
  if (piNamespace != nullptr && pcl == nullptr) return false;
  return bSetNamespace(pcl, nullptr);
}

bool CXMLNoeudRido::bDeclareNamespace(const char* pszPrefixe, const char* pszURI, INamespaceXML** ppiNamespace) {
  if (!bElement(m_pNoeud) || pszURI == nullptr || *pszURI == 0) return false;
  AssureThreadXML();
  xmlNsPtr pNs = xmlNewNs(m_pNoeud, X(pszURI), pszPrefixe != nullptr && *pszPrefixe != 0 ? X(pszPrefixe) : nullptr);
  if (pNs == nullptr) return false;
  RendPermanent();
  if (ppiNamespace != nullptr) *ppiNamespace = CXMLNameSpaceRido::pclGetNamespace(pNs);
  return true;
}

bool CXMLNoeudRido::SetTexte(const wchar_t* pszTexte) {
  SetTexte(pszTexte, kGenreTexte);
  return m_pNoeud != nullptr;
}

bool CXMLNoeudRido::SetTexteCDATA(const wchar_t* pszTexte) {
  SetTexte(pszTexte, kGenreCDATA);
  return m_pNoeud != nullptr;
}

void CXMLNoeudRido::GetSource(CXYString<wchar_t>& sSource) { sSource = sGetSource().c_str(); }

const char* CXMLNoeudRido::pszGetCommentaire(int32_t nIndice) {
  if (!bElement(m_pNoeud) || nIndice < 0) return nullptr;
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) {
    if (p->type == XML_COMMENT_NODE && nIndice-- == 0) return C(p->content);
  }
  return nullptr;
}

bool CXMLNoeudRido::bAjouteCommentaire(const char* pszTexte) {
  if (!bElement(m_pNoeud)) return false;
  AssureThreadXML();
  xmlNodePtr p = xmlNewDocComment(m_pNoeud->doc, X(pszTexte != nullptr ? pszTexte : ""));
  if (p == nullptr) return false;
  AjouteDernierFils(m_pNoeud, p);
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bAjouteCommentaire(const wchar_t* pszTexte) {
  return bAjouteCommentaire(sUTF8OuVide(pszTexte).c_str());
}

bool CXMLNoeudRido::bSupprimeAttribut(const char* pszNom) {
  xmlAttrPtr p = pAttributNomme(m_pNoeud, pszNom);
  if (p == nullptr) return false;
  AssureThreadXML();
  RendPermanent();
  return xmlRemoveProp(p) == 0;
}

bool CXMLNoeudRido::bDeplaceSuivant(int32_t nFiltre, bool bSupprime) {
  if (m_pNoeud == nullptr) return false;
  xmlNodePtr pSuivant = m_pNoeud->next;
  while (pSuivant != nullptr && !bNoeudAccepte(pSuivant, nFiltre)) pSuivant = pSuivant->next;
  // A node never gets two objects: a sibling that has its own is not taken.
  if (pSuivant != nullptr && pSuivant->_private != nullptr) return false;
  if (bSupprime) SupprimeNoeudXML(m_pNoeud);
  if (pSuivant == nullptr) {
    LacheNoeud();
    m_nEtat = kPermanent;
    return false;
  }
  ChangeNoeud(pSuivant);
  return true;
}

void CXMLNoeudRido::DetacheNoeud() {
  if (m_pNoeud == nullptr || m_pNoeud->parent == nullptr) return;
  AssureThreadXML();
  // Declarations it used above its old place are declared on it again.
  ReconcilieNamespaces(m_pNoeud);
  xmlUnlinkNode(m_pNoeud);
  MarqueArbresModifies();
  if (m_nEtat == kProvisoire) m_nEtat = kPermanent;
}

const char* CXMLNoeudRido::pszGetPremierTexte() {
  if (m_pNoeud == nullptr) return nullptr;
  if (m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE) return C(m_pNoeud->content);
  return pszPremierTexte(m_pNoeud->children);
}

IAttributXML* CXMLNoeudRido::pclGetAttribut(const char* pszNom) {
  xmlAttrPtr p = pAttributNomme(m_pNoeud, pszNom);
  return p != nullptr ? CXMLAttributRido::pclGetAttribut(this, p) : nullptr;
}

IAttributXML* CXMLNoeudRido::pclGetAttribut(const wchar_t* pszNom) { return pclGetAttribut(sUTF8OuVide(pszNom).c_str()); }

IAttributXML* CXMLNoeudRido::pclGetAttributNS(const char* pszNom, const char* pszURI) {
  if (!bElement(m_pNoeud) || pszNom == nullptr) return nullptr;
  xmlAttrPtr p = xmlHasNsProp(m_pNoeud, X(pszNom), pszURI != nullptr && *pszURI != 0 ? X(pszURI) : nullptr);
  // Not a declaration's default value from the DTD: only attributes of the node.
  if (p == nullptr || p->type != XML_ATTRIBUTE_NODE) return nullptr;
  return CXMLAttributRido::pclGetAttribut(this, p);
}

char* CXMLNoeudRido::pszGetValeurAttributNS(const char* pszNom, const char* pszURI) {
  if (!bElement(m_pNoeud) || pszNom == nullptr) return nullptr;
  return reinterpret_cast<char*>(
      xmlGetNsProp(m_pNoeud, X(pszNom), pszURI != nullptr && *pszURI != 0 ? X(pszURI) : nullptr));
}

std::string CXMLNoeudRido::GetCheminA() const {
  if (m_pNoeud == nullptr) return {};
  xmlChar* psz = xmlGetNodePath(m_pNoeud);
  std::string s = psz != nullptr ? C(psz) : "";
  xmlFree(psz);
  return s;
}

void CXMLNoeudRido::GetChemin(CXYString<wchar_t>& sChemin) { sChemin = sDepuisUTF8(GetCheminA().c_str()).c_str(); }

INoeudXML* CXMLNoeudRido::pclGetSuivant(int32_t nFiltre, const wchar_t* pszNom) {
  if (m_pNoeud == nullptr) return nullptr;
  const std::string sNom = sUTF8OuVide(pszNom);
  for (xmlNodePtr p = m_pNoeud->next; p != nullptr; p = p->next) {
    if (bNoeudAccepte(p, nFiltre) && (sNom.empty() || xmlStrEqual(p->name, X(sNom.c_str())))) return pclFrere(p);
  }
  return nullptr;
}

INoeudXML* CXMLNoeudRido::pclGetPrecedent(int32_t nFiltre, const wchar_t* pszNom) {
  if (m_pNoeud == nullptr) return nullptr;
  const std::string sNom = sUTF8OuVide(pszNom);
  for (xmlNodePtr p = m_pNoeud->prev; p != nullptr; p = p->prev) {
    if (bNoeudAccepte(p, nFiltre) && (sNom.empty() || xmlStrEqual(p->name, X(sNom.c_str())))) return pclFrere(p);
  }
  return nullptr;
}

INoeudXML* CXMLNoeudRido::pclGetDernierFils() {
  if (!bElement(m_pNoeud)) return nullptr;
  for (xmlNodePtr p = m_pNoeud->last; p != nullptr; p = p->prev) {
    if (bNoeudAccepte(p, -1)) return pclDepuisNoeud(this, p);
  }
  return nullptr;
}

INoeudXML* CXMLNoeudRido::pclGetParent() {
  if (m_pNoeud == nullptr || !bNoeudAccepte(m_pNoeud->parent, -1)) return nullptr;
  return pclDepuisArbre(m_pNoeud->parent);
}

void CXMLNoeudRido::GenerePrefixeLibre(const char* pszFormat, CXYString<char>& sPrefixe) {
  sPrefixe.Vide();
  if (!bFormatPrefixeSur(pszFormat)) return;
  char sz[128];
  for (int n = 1; n < INT32_MAX; ++n) {
    std::snprintf(sz, sizeof(sz), pszFormat, n);
    if (m_pNoeud == nullptr || xmlSearchNs(m_pNoeud->doc, m_pNoeud, X(sz)) == nullptr) break;
  }
  sPrefixe = sz;
}

void CXMLNoeudRido::GetContenuOctets(CXYString<char>& sOctets) {
  std::string s;
  GetContenuOctets(s);
  sOctets.Vide();
  if (!s.empty()) sOctets.nAffecte(s.data(), static_cast<int32_t>(s.size()));
}

bool CXMLNoeudRido::bADuTexte() {
  if (m_pNoeud == nullptr) return true;
  if ((m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE) && m_pNoeud->content != nullptr &&
      *m_pNoeud->content != 0) {
    return true;
  }
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) {
    if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) return true;
  }
  return false;
}

bool CXMLNoeudRido::bADesElementsFils() {
  if (m_pNoeud == nullptr) return false;
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) {
    if (p->type == XML_ELEMENT_NODE) return true;
  }
  return false;
}

int32_t CXMLNoeudRido::nParcourtNamespace(IVisiteurXML* piVisiteur) {
  if (piVisiteur == nullptr) return 0;
  CXMLNameSpaceRido* pcl = pclGetNamespace();
  const int32_t n = nIssue(piVisiteur->vnVisiteNamespace(pcl));
  pcl->vLibere();
  return n;
}

int32_t CXMLNoeudRido::nParcourtAttributs(IVisiteurXML* piVisiteur) {
  if (piVisiteur == nullptr) return 0;
  const int32_t nNombre = nNbAttributs();
  for (int32_t i = 0; i < nNombre; ++i) {
    CXMLAttributRido* pcl = pclAttribut(i, nullptr);
    if (pcl == nullptr) return 1;  // the visitor removed attributes
    const int32_t n = nIssue(piVisiteur->vnVisiteAttribut(pcl));
    pcl->vLibere();
    if (n != 1) return n;
  }
  return 1;
}

int32_t CXMLNoeudRido::nParcourtDefinitionsNamespace(IVisiteurXML* piVisiteur) {
  if (piVisiteur == nullptr) return 0;
  const int32_t nNombre = nNbDeclarations();
  for (int32_t i = 0; i < nNombre; ++i) {
    CXMLNameSpaceRido* pcl = pclDeclaration(i, nullptr);
    if (pcl == nullptr) return 1;
    const int32_t n = nIssue(piVisiteur->vnVisiteDefinitionNamespace(pcl));
    pcl->vLibere();
    if (n != 1) return n;
  }
  return 1;
}

int32_t CXMLNoeudRido::nParcourtContenu(IVisiteurXML* piVisiteur, int32_t nFiltre) {
  int32_t n = nParcourtNamespace(piVisiteur);
  if (n == 1) n = nParcourtAttributs(piVisiteur);
  if (n == 1) n = nParcourtDefinitionsNamespace(piVisiteur);
  if (n == 1) n = nParcourtFilsGenre(piVisiteur, nFiltre);
  return n;
}

int32_t CXMLNoeudRido::nParcourtFilsGenre(IVisiteurXML* piVisiteur, int32_t nFiltre) {
  if (piVisiteur == nullptr) return 0;
  if (m_pNoeud == nullptr) return 1;
  xmlNodePtr p = m_pNoeud->children;
  while (p != nullptr && !bNoeudAccepte(p, nFiltre)) p = p->next;
  while (p != nullptr) {
    CXMLNoeudRido* pcl = pclDepuisNoeud(this, p);
    const int32_t nReponse = piVisiteur->vnVisiteNoeud(pcl);
    int32_t n = nIssue(nReponse);
    if (nReponse == 2) n = pcl->nParcourtContenu(piVisiteur, nFiltre);
    // The object follows its node even when the visitor moved it; a node
    // the visitor freed leaves no place to go on from.
    xmlNodePtr pActuel = pcl->m_pNoeud;
    pcl->vLibere();
    if (n != 1) return n;
    if (pActuel == nullptr) return 0;
    p = pActuel->next;
    while (p != nullptr && !bNoeudAccepte(p, nFiltre)) p = p->next;
  }
  return 1;
}
