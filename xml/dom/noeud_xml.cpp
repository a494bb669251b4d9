#include "xml/dom/noeud_xml.h"

#include <libxml/parser.h>

#include <cstring>

#include "base/error/xerror.h"
#include "xml/dom/attribut_xml.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/binaires_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noms_xml.h"
#include "xml/dom/sauve_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/types_xml.h"

namespace {

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }
const char* C(const xmlChar* psz) { return reinterpret_cast<const char*>(psz); }

bool bBlanc(unsigned char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

// The text of a sibling list: text and CDATA contents and the text of
// entity references; trimmed unless bGarde (see sValeurTexte).
std::string sConcateneTexte(xmlNodePtr pPremier, bool bGarde) {
  std::string s;
  for (xmlNodePtr p = pPremier; p != nullptr; p = p->next) {
    if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) {
      if (p->content != nullptr) s += C(p->content);
    } else if (p->type == XML_ENTITY_REF_NODE) {
      xmlChar* psz = xmlNodeGetContent(p);
      if (psz != nullptr) s += C(psz);
      xmlFree(psz);
    }
  }
  if (bGarde || s.empty()) return s;
  // Leading: a whitespace-only text has no value; otherwise what precedes
  // the last line feed of the leading run goes, the indentation after it
  // stays.
  size_t nDebut = 0;
  size_t nApresSautLigne = 0;
  while (nDebut < s.size() && static_cast<unsigned char>(s[nDebut]) <= 32) {
    const auto c = static_cast<unsigned char>(s[nDebut]);
    if (!bBlanc(c)) break;
    if (c == '\n') nApresSautLigne = nDebut + 1;
    ++nDebut;
  }
  if (nDebut == s.size()) return {};
  size_t nFin = s.size();
  while (nFin > nApresSautLigne + 1 && bBlanc(static_cast<unsigned char>(s[nFin - 1]))) --nFin;
  return s.substr(nApresSautLigne, nFin - nApresSautLigne);
}

}  // namespace

xmlNsPtr pNamespaceDuNom(xmlNodePtr pNoeud, const std::string& sNom, std::string& sLocal) {
  const size_t n = sNom.find(':');
  sLocal = sNom;
  if (n == std::string::npos || n == 0 || pNoeud == nullptr) return nullptr;
  const std::string sPrefixe = sNom.substr(0, n);
  xmlNsPtr pNs = xmlSearchNs(pNoeud->doc, pNoeud, X(sPrefixe.c_str()));
  if (pNs != nullptr) sLocal = sNom.substr(n + 1);
  return pNs;
}

int32_t nGenreNoeud(const xmlNode* pNoeud) {
  if (pNoeud == nullptr) return 0;
  if (pNoeud->type == XML_CDATA_SECTION_NODE) return kGenreCDATA;
  if (pNoeud->type == XML_TEXT_NODE) return kGenreTexte;
  return kGenreElement;
}

bool bNoeudAccepte(const xmlNode* pNoeud, int32_t nMasque) {
  if (pNoeud == nullptr) return false;
  int32_t nBit;
  switch (pNoeud->type) {
    case XML_ELEMENT_NODE: nBit = kGenreElement; break;
    case XML_TEXT_NODE: nBit = kGenreTexte; break;
    case XML_CDATA_SECTION_NODE: nBit = kGenreCDATA; break;
    default: return false;
  }
  return nMasque == -1 || (nMasque & nBit) != 0;
}

void SupprimeNoeudXML(xmlNodePtr pNoeud) {
  if (pNoeud == nullptr) return;
  AssureThreadXML();
  xmlUnlinkNode(pNoeud);
  xmlFreeNode(pNoeud);
}

void VideFilsXML(xmlNodePtr pNoeud) {
  if (pNoeud == nullptr || pNoeud->children == nullptr) return;
  AssureThreadXML();
  xmlNodePtr pListe = pNoeud->children;
  for (xmlNodePtr p = pListe; p != nullptr; p = p->next) p->parent = nullptr;
  pNoeud->children = pNoeud->last = nullptr;
  xmlFreeNodeList(pListe);
}

void EchangeNoeuds(xmlNodePtr pA, xmlNodePtr pB) {
  if (pA == pB || pA == nullptr || pB == nullptr) return;
  MarqueArbresModifies();
  // Through a placeholder, so that adjacent siblings need no special case.
  xmlNode stMarque{};
  stMarque.type = XML_COMMENT_NODE;
  xmlReplaceNode(pA, &stMarque);
  xmlReplaceNode(pB, pA);
  xmlReplaceNode(&stMarque, pB);
}

void DeplaceNoeud(xmlNodePtr pNoeud, xmlNodePtr pReference, bool bAvant) {
  if (pNoeud == pReference || pNoeud == nullptr || pReference == nullptr) return;
  MarqueArbresModifies();
  xmlUnlinkNode(pNoeud);
  xmlNodePtr pParent = pReference->parent;
  pNoeud->parent = pParent;
  if (bAvant) {
    pNoeud->prev = pReference->prev;
    pNoeud->next = pReference;
    if (pReference->prev != nullptr) pReference->prev->next = pNoeud;
    pReference->prev = pNoeud;
    if (pParent != nullptr && pParent->children == pReference) pParent->children = pNoeud;
  } else {
    pNoeud->next = pReference->next;
    pNoeud->prev = pReference;
    if (pReference->next != nullptr) pReference->next->prev = pNoeud;
    pReference->next = pNoeud;
    if (pParent != nullptr && pParent->last == pReference) pParent->last = pNoeud;
  }
}

CXMLNoeudRido::~CXMLNoeudRido() {
  LacheNoeud();
  if (m_pclDocument != nullptr) m_pclDocument->vLibere();
  if (m_pclProprietaire != nullptr) m_pclProprietaire->vLibere();
}

CXMLNoeudRido* CXMLNoeudRido::pclDepuisNoeud(CXMLNoeudRido* pclProprietaire, xmlNodePtr pNoeud) {
  if (!bNoeudAccepte(pNoeud, -1)) return new CXMLNoeudRido;
  if (pNoeud->_private != nullptr) {
    auto* pcl = static_cast<CXMLNoeudRido*>(pNoeud->_private);
    pcl->vAjouteReference();
    if (pclProprietaire != nullptr && pcl->m_pclProprietaire == nullptr && pcl->m_pclDocument != nullptr) {
      pcl->m_pclDocument->vLibere();
      pcl->m_pclDocument = nullptr;
      pcl->SetProprietaire(pclProprietaire);
    }
    return pcl;
  }
  auto* pcl = new CXMLNoeudRido;
  pcl->m_pNoeud = pNoeud;
  pNoeud->_private = pcl;
  pcl->SetProprietaire(pclProprietaire);
  return pcl;
}

CXMLNoeudRido* CXMLNoeudRido::pclDepuisDocument(CXMLDocumentRido* pclDocument, xmlNodePtr pNoeud) {
  if (!bNoeudAccepte(pNoeud, -1)) return new CXMLNoeudRido;
  if (pNoeud->_private != nullptr) {
    auto* pcl = static_cast<CXMLNoeudRido*>(pNoeud->_private);
    pcl->vAjouteReference();
    return pcl;
  }
  auto* pcl = new CXMLNoeudRido;
  pcl->m_pNoeud = pNoeud;
  pNoeud->_private = pcl;
  if (pclDocument != nullptr) {
    pclDocument->vAjouteReference();
    pcl->m_pclDocument = pclDocument;
  }
  return pcl;
}

CXMLNoeudRido* CXMLNoeudRido::pclDepuisArbre(xmlNodePtr pNoeud) {
  if (pNoeud == nullptr) return new CXMLNoeudRido;
  xmlNodePtr pParent = pNoeud->parent;
  if (pParent != nullptr && pParent->type == XML_DOCUMENT_NODE) {
    return pclDepuisDocument(static_cast<CXMLDocumentRido*>(pParent->_private), pNoeud);
  }
  const bool bParentObjet =
      pParent != nullptr && pParent->_private != nullptr &&
      (pParent->type == XML_ELEMENT_NODE || pParent->type == XML_TEXT_NODE || pParent->type == XML_CDATA_SECTION_NODE);
  return pclDepuisNoeud(bParentObjet ? static_cast<CXMLNoeudRido*>(pParent->_private) : nullptr, pNoeud);
}

CXMLNoeudRido* CXMLNoeudRido::pclInvalide() {
  auto* pcl = new CXMLNoeudRido;
  pcl->m_nEtat = kInvalide;
  return pcl;
}

ITypeLangageVM* CXMLNoeudRido::vpGetTypeLangage() { return pclGetTypeXML(kTypeNoeudXML); }
int32_t CXMLNoeudRido::vnGetClasse() { return kTypeNoeudXML; }

void CXMLNoeudRido::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  if (pclSource != nullptr) CopieDepuis(*static_cast<CXMLNoeudRido*>(pclSource->vpGetObjet()));
}

void CXMLNoeudRido::SetProprietaire(CXMLNoeudRido* pclProprietaire) {
  if (pclProprietaire != nullptr) pclProprietaire->vAjouteReference();
  if (m_pclProprietaire != nullptr) m_pclProprietaire->vLibere();
  m_pclProprietaire = pclProprietaire;
}

xmlNodePtr CXMLNoeudRido::pGetNoeudLibXML(CXError* pclErreur) const {
  if (m_pNoeud == nullptr) LeveErreurXML(pclErreur, kErreurSansNoeud);
  return m_pNoeud;
}

bool CXMLNoeudRido::bEtatValide(CXError* pclErreur) const {
  if (m_nEtat != kInvalide) return true;
  LeveErreurXML(pclErreur, kErreurNoeudInvalide);
  return false;
}

// The release rule: a provisional node goes with its object; a permanent
// one only when it stands alone (a node in a tree stays in the tree).
void CXMLNoeudRido::LacheNoeud() {
  if (m_nEtat == kInvalide || m_pNoeud == nullptr) {
    m_pNoeud = nullptr;
    return;
  }
  xmlNodePtr pNoeud = m_pNoeud;
  pNoeud->_private = nullptr;
  m_pNoeud = nullptr;
  const bool bLibere = m_nEtat == kProvisoire || pNoeud->parent == nullptr;
  m_nEtat = kInvalide;
  if (bLibere) SupprimeNoeudXML(pNoeud);
}

void CXMLNoeudRido::ChangeNoeud(xmlNodePtr pNoeud) {
  if (pNoeud != m_pNoeud) {
    LacheNoeud();
    m_pNoeud = pNoeud;
    if (pNoeud != nullptr) pNoeud->_private = this;
  }
  m_nEtat = kPermanent;
}

void CXMLNoeudRido::RendPermanent() {
  if (m_nEtat != kProvisoire) return;
  if (m_pNoeud != nullptr && m_pNoeud->parent != nullptr && m_pNoeud->parent->type != XML_DOCUMENT_NODE &&
      m_pNoeud->parent->_private != nullptr) {
    static_cast<CXMLNoeudRido*>(m_pNoeud->parent->_private)->RendPermanent();
  }
  m_nEtat = kPermanent;
}

void CXMLNoeudRido::Invalide() {
  if (m_pNoeud != nullptr) m_pNoeud->_private = nullptr;
  m_pNoeud = nullptr;
  m_nEtat = kInvalide;
}

void CXMLNoeudRido::Reinitialise() {
  if (m_pNoeud == nullptr) return;
  VideFilsXML(m_pNoeud);
  if (m_pNoeud->type == XML_ELEMENT_NODE && m_pNoeud->nsDef != nullptr) {
    for (xmlNsPtr pNs = m_pNoeud->nsDef; pNs != nullptr; pNs = pNs->next) DesenregistreNamespaceXML(pNs);
    xmlSetNs(m_pNoeud, nullptr);
    xmlFreeNsList(m_pNoeud->nsDef);
    m_pNoeud->nsDef = nullptr;
  }
  xmlNodePtr pNoeud = m_pNoeud;
  Invalide();
  SupprimeNoeudXML(pNoeud);
  m_nEtat = kPermanent;
}

std::wstring CXMLNoeudRido::sGetValeur(bool bGardeBlancs) const {
  if (m_pNoeud == nullptr || m_nEtat == kProvisoire) return {};
  if (m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE) {
    return sDepuisUTF8(C(m_pNoeud->content));
  }
  return sDepuisUTF8(sConcateneTexte(m_pNoeud->children, bGardeBlancs).c_str());
}

void CXMLNoeudRido::SetTexte(const wchar_t* pszTexte, int32_t nGenre) {
  const std::string s = sVersUTF8(pszTexte);
  const xmlChar* psz = s.empty() ? nullptr : X(s.c_str());
  RendPermanent();
  AssureThreadXML();
  if (m_pNoeud == nullptr) {
    xmlNodePtr p = nGenre == kGenreCDATA ? xmlNewCDataBlock(nullptr, psz, static_cast<int>(s.size()))
                                         : xmlNewText(psz);
    if (p != nullptr) ChangeNoeud(p);
    return;
  }
  if (m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE) {
    xmlNodeSetContentLen(m_pNoeud, psz, static_cast<int>(s.size()));
    return;
  }
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr;) {
    xmlNodePtr pSuivant = p->next;
    if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) SupprimeNoeudXML(p);
    p = pSuivant;
  }
  if (psz != nullptr) {
    // Added as the last child without merging into a neighbour.
    xmlNodePtr pTexte = xmlNewDocText(m_pNoeud->doc, psz);
    if (pTexte == nullptr) return;
    pTexte->parent = m_pNoeud;
    pTexte->prev = m_pNoeud->last;
    if (m_pNoeud->last != nullptr) {
      m_pNoeud->last->next = pTexte;
    } else {
      m_pNoeud->children = pTexte;
    }
    m_pNoeud->last = pTexte;
  }
}

std::wstring CXMLNoeudRido::sGetNom() const {
  if (m_pNoeud == nullptr || m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE) return {};
  return sDepuisUTF8(C(m_pNoeud->name));
}

bool CXMLNoeudRido::SetNom(const wchar_t* pszNom) {
  std::string sNom;
  NomXMLValide(pszNom, sNom, kNomSimple);
  return Renomme(sNom.empty() ? nullptr : sNom.c_str());
}

bool CXMLNoeudRido::Renomme(const char* pszNom) {
  RendPermanent();
  AssureThreadXML();
  if (m_pNoeud == nullptr) {
    xmlNodePtr p = xmlNewNode(nullptr, X(pszNom != nullptr ? pszNom : ""));
    if (p != nullptr) ChangeNoeud(p);
    return p != nullptr;
  }
  if (m_pNoeud->type == XML_ELEMENT_NODE) {
    xmlNodeSetName(m_pNoeud, X(pszNom != nullptr ? pszNom : ""));
    return true;
  }
  // A text becomes the only child of a new element that takes its place.
  xmlNodePtr pElement = xmlNewDocNode(m_pNoeud->doc, nullptr, X(pszNom != nullptr ? pszNom : ""), nullptr);
  if (pElement == nullptr) return false;
  xmlNodePtr pTexte = m_pNoeud;
  if (pTexte->parent != nullptr) xmlReplaceNode(pTexte, pElement);
  pTexte->_private = nullptr;
  m_pNoeud = nullptr;
  xmlAddChild(pElement, pTexte);
  ChangeNoeud(pElement);
  return true;
}

int32_t CXMLNoeudRido::nGetGenreLangage() const {
  switch (nGetGenre()) {
    case kGenreElement: return 1;
    case kGenreTexte: return 8;
    case kGenreCDATA: return 4;
    default: return -1;
  }
}

bool CXMLNoeudRido::bSetGenreLangage(int32_t nCode, CXError* pclErreur) {
  const int32_t nGenre = nCode == 1 ? kGenreElement : nCode == 4 ? kGenreCDATA : nCode == 8 ? kGenreTexte : 0;
  if (nGenre == 0) {
    LeveErreurXML(pclErreur, kErreurGenreInconnu);
    return false;
  }
  RendPermanent();
  if (m_pNoeud == nullptr) {
    AssureThreadXML();
    xmlNodePtr p = nGenre == kGenreElement ? xmlNewNode(nullptr, X(""))
                   : nGenre == kGenreTexte ? xmlNewText(nullptr)
                                           : xmlNewCDataBlock(nullptr, nullptr, 0);
    if (p != nullptr) ChangeNoeud(p);
    return p != nullptr;
  }
  if (nGetGenre() != nGenre) {
    LeveErreurXML(pclErreur, kErreurAutreGenre);
    return false;
  }
  return true;
}

CXMLNameSpaceRido* CXMLNoeudRido::pclGetNamespace() {
  return CXMLNameSpaceRido::pclGetNamespace(m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE ? m_pNoeud->ns
                                                                                                   : nullptr);
}

bool CXMLNoeudRido::bSetNamespace(CXMLNameSpaceRido* pclNamespace, CXError* pclErreur) {
  RendPermanent();
  xmlNsPtr pNs = pclNamespace != nullptr ? pclNamespace->pGetNamespace(nullptr) : nullptr;
  if (pNs == nullptr) {
    if (m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE) xmlSetNs(m_pNoeud, nullptr);
    return true;
  }
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansNoeud);
    return false;
  }
  if (m_pNoeud->type != XML_ELEMENT_NODE) {
    LeveErreurXML(pclErreur, kErreurNamespaceTexte);
    return false;
  }
  xmlNsPtr pPortee = xmlSearchNs(m_pNoeud->doc, m_pNoeud, pNs->prefix);
  if (pPortee == nullptr) {
    LeveErreurXML(pclErreur, kErreurNamespaceHorsPortee);
    return false;
  }
  xmlSetNs(m_pNoeud, pPortee);
  return true;
}

CXMLNameSpaceRido* CXMLNoeudRido::pclChercheNamespace(const wchar_t* pszTexte, bool bParURI, CXError* pclErreur) const {
  if (m_pNoeud == nullptr) return nullptr;
  const std::string s = sVersUTF8(pszTexte);
  xmlNsPtr pNs = bParURI ? xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, X(s.c_str()))
                         : xmlSearchNs(m_pNoeud->doc, m_pNoeud, s.empty() ? nullptr : X(s.c_str()));
  if (pNs == nullptr) {
    const std::wstring sTexte(pszTexte != nullptr ? pszTexte : L"");
    LeveErreurXML(pclErreur, kErreurPrefixeInconnu, sTexte.c_str());
    return new CXMLNameSpaceRido;
  }
  return CXMLNameSpaceRido::pclGetNamespace(pNs);
}

std::string CXMLNoeudRido::sSerialise(bool bFormate) const {
  if (m_pNoeud == nullptr) return {};
  AssureThreadXML();
  xmlDocPtr pDocument = m_pNoeud->doc;
  const bool bTemporaire = pDocument == nullptr;
  if (bTemporaire) pDocument = xmlNewDoc(X("1.0"));
  if (pDocument == nullptr) return {};
  xmlNodePtr pCopie = xmlDocCopyNode(m_pNoeud, pDocument, 1);
  std::string s;
  if (pCopie != nullptr) {
    xmlNodePtr pAncienne = xmlDocSetRootElement(pDocument, pCopie);
    CSauveXML(pDocument, nullptr).bSauve(s, bFormate ? kSauveIndente : 0, "UTF-8");
    // The copy may not be an element: the root goes back in its place, and
    // the copy leaves the document either way.
    if (pAncienne != nullptr && pCopie->parent != nullptr) {
      xmlReplaceNode(pCopie, pAncienne);
    } else if (pAncienne != nullptr) {
      xmlDocSetRootElement(pDocument, pAncienne);
    }
    xmlUnlinkNode(pCopie);
    xmlFreeNode(pCopie);
  }
  if (bTemporaire) xmlFreeDoc(pDocument);
  return s;
}

void CXMLNoeudRido::GetContenuOctets(std::string& sOctets) const {
  if (m_pNoeud == nullptr) return;
  if (m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE) {
    sOctets = m_pNoeud->content != nullptr ? C(m_pNoeud->content) : "";
    return;
  }
  sOctets = sSerialise(true);
}

bool CXMLNoeudRido::bRestaureDepuisOctets(const void* pOctets, size_t nOctets, CXError* pclErreur) {
  AssureThreadXML();
  auto* pclTemporaire = new CXMLDocumentRido;
  bool bFait = false;
  if (pclTemporaire->bCharge(pOctets, nOctets, L"", L"", pclErreur, 0, nullptr)) {
    xmlDocPtr pTemporaire = pclTemporaire->pGetDocumentSiPresent();
    xmlNodePtr pPremier = pTemporaire != nullptr ? pTemporaire->children : nullptr;
    if (pPremier == nullptr) {
      LeveErreurXML(pclErreur, kErreurSansNoeudXML);
    } else if (xmlNodePtr pCopie = xmlDocCopyNode(pPremier, m_pNoeud != nullptr ? m_pNoeud->doc : nullptr, 1)) {
      // The release rule frees the former node when it stands alone or is
      // provisional; one in a tree leaves it here.
      xmlNodePtr pAncien = m_pNoeud;
      const bool bDansArbre = pAncien != nullptr && pAncien->parent != nullptr && m_nEtat == kPermanent;
      ChangeNoeud(pCopie);
      if (bDansArbre) SupprimeNoeudXML(pAncien);
      bFait = true;
    }
  }
  pclTemporaire->vLibere();
  return bFait;
}

std::wstring CXMLNoeudRido::sGetSource() const {
  if (m_pNoeud == nullptr || m_nEtat == kProvisoire) return {};
  if (m_pNoeud->type == XML_CDATA_SECTION_NODE) {
    return L"<![CDATA[" + sDepuisUTF8(C(m_pNoeud->content)) + L"]]>";
  }
  if (m_pNoeud->type == XML_TEXT_NODE) return sDepuisUTF8(C(m_pNoeud->content));
  const std::string s = sSerialise(true);
  return sDepuisUTF8(s.data(), s.size());
}

bool CXMLNoeudRido::bSetSourceInterne(const wchar_t* pszTexte, CXError* pclErreur) {
  if (m_nEtat == kInvalide || m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurNoeudInvalide);
    return false;
  }
  const std::string s = sVersUTF8(pszTexte);
  RendPermanent();
  AssureThreadXML();
  // Parsed before anything is removed: a text that does not read leaves the
  // node's children as they were.
  xmlNodePtr pListe = nullptr;
  if (!s.empty()) {
    const xmlParserErrors nCode = xmlParseInNodeContext(m_pNoeud, s.data(), static_cast<int>(s.size()),
                                                        XML_PARSE_NOBLANKS | XML_PARSE_NONET, &pListe);
    if (nCode != XML_ERR_OK) {
      if (pListe != nullptr) xmlFreeNodeList(pListe);
      if (pclErreur != nullptr) {
        LeveErreurXML(pclErreur, kErreurSourceInterne);
        pclErreur->SetErreurSysteme(static_cast<int32_t>(nCode));
      }
      return false;
    }
  }
  VideFilsXML(m_pNoeud);
  if (pListe != nullptr && xmlAddChildList(m_pNoeud, pListe) == nullptr) xmlFreeNodeList(pListe);
  return true;
}

std::wstring CXMLNoeudRido::sGetSourceInterne(CXError* pclErreur) const {
  if (!bEtatValide(pclErreur)) return {};
  if (m_pNoeud == nullptr || m_pNoeud->children == nullptr) return {};
  std::string s;
  CSauveXML(m_pNoeud->doc, m_pNoeud).bSauveFils(s, kSauveSansDeclaration, "UTF-8");
  return sDepuisUTF8(s.data(), s.size());
}

void CXMLNoeudRido::CopieDepuis(const CXMLNoeudRido& clSource) {
  if (&clSource == this) return;
  AssureThreadXML();
  xmlNodePtr pDestination = m_pNoeud;
  if (clSource.m_pNoeud == nullptr) {
    LacheNoeud();
    m_nEtat = kPermanent;
    return;
  }
  xmlDocPtr pDocument = pDestination != nullptr ? pDestination->doc : nullptr;
  xmlNodePtr pCopie = xmlDocCopyNode(clSource.m_pNoeud, pDocument, 1);
  if (pCopie == nullptr) return;
  CopieBinairesSousArbre(pCopie, clSource.m_pNoeud);
  if (pDestination != nullptr && pDestination->parent != nullptr) {
    xmlReplaceNode(pDestination, pCopie);
    // Unlinked now: the release rule frees it.
    m_nEtat = kPermanent;
  }
  const bool bProvisoire = m_nEtat == kProvisoire;
  ChangeNoeud(pCopie);
  if (bProvisoire) {
    m_nEtat = kProvisoire;
    RendPermanent();
  }
}

bool CXMLNoeudRido::bAjouteElement(const char* pszNom, const char* pszTexte, CXMLNoeudRido** ppclNouveau) {
  if (m_pNoeud == nullptr || m_pNoeud->type != XML_ELEMENT_NODE || pszNom == nullptr) return false;
  AssureThreadXML();
  std::string sLocal;
  xmlNsPtr pNs = pNamespaceDuNom(m_pNoeud, pszNom, sLocal);
  xmlNodePtr pElement = xmlNewDocNode(m_pNoeud->doc, pNs, X(sLocal.c_str()), nullptr);
  if (pElement == nullptr) return false;
  if (pszTexte != nullptr) xmlAddChild(pElement, xmlNewDocText(m_pNoeud->doc, X(pszTexte)));
  RendPermanent();
  xmlAddChild(m_pNoeud, pElement);
  if (ppclNouveau != nullptr) *ppclNouveau = pclDepuisNoeud(this, pElement);
  return true;
}

bool CXMLNoeudRido::bInsereNoeudObjet(CXMLNoeudRido& clObjet, CXError* pclErreur, xmlNodePtr pAvant) {
  xmlNodePtr pNoeud = clObjet.pGetNoeudLibXML(pclErreur);
  if (pNoeud == nullptr) return false;
  AssureThreadXML();
  MarqueArbresModifies();
  if (pAvant != nullptr) {
    xmlUnlinkNode(pNoeud);
    if (pNoeud->doc != pAvant->doc) xmlSetTreeDoc(pNoeud, pAvant->doc);
    DeplaceNoeud(pNoeud, pAvant, true);
  } else {
    if (pGetNoeudLibXML(pclErreur) == nullptr) return false;
    if (m_pNoeud->type != XML_ELEMENT_NODE) {
      LeveErreurXML(pclErreur, kErreurFilsDeTexte);
      return false;
    }
    if (pNoeud == m_pNoeud) {
      LeveErreurXML(pclErreur, kErreurInsertion);
      return false;
    }
    xmlUnlinkNode(pNoeud);
    xmlNodePtr pInsere = xmlAddChildList(m_pNoeud, pNoeud);
    if (pInsere == nullptr) {
      LeveErreurXML(pclErreur, kErreurInsertion);
      return false;
    }
    if (pInsere != pNoeud) clObjet.ChangeNoeud(pInsere);
  }
  clObjet.m_nEtat = kPermanent;
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bSupprimeNoeud() {
  if (m_pNoeud == nullptr) return false;
  SupprimeNoeudXML(m_pNoeud);
  return true;
}

xmlNodePtr CXMLNoeudRido::pFilsAccepte(int32_t i, int32_t nFiltre) const {
  if (m_pNoeud == nullptr || i < 0) return nullptr;
  const uint64_t nGeneration = nGenerationArbresXML();
  xmlNodePtr p = m_pNoeud->children;
  int32_t n = 0;
  stCurseur& st = m_stCurseur;
  if (st.nGeneration == nGeneration && st.nFiltre == nFiltre && st.pNoeud != nullptr &&
      st.pNoeud->parent == m_pNoeud) {
    // From the remembered child, backwards when the index lies before it.
    p = st.pNoeud;
    n = st.nIndice;
    while (n > i && p != nullptr) {
      p = p->prev;
      if (p != nullptr && bNoeudAccepte(p, nFiltre)) --n;
    }
  } else {
    while (p != nullptr && !bNoeudAccepte(p, nFiltre)) p = p->next;
  }
  while (p != nullptr && n < i) {
    p = p->next;
    if (p != nullptr && bNoeudAccepte(p, nFiltre)) ++n;
  }
  if (p == nullptr) return nullptr;
  st = {nGeneration, p, n, nFiltre};
  return p;
}

int32_t CXMLNoeudRido::nNbFils(CXError* pclErreur) const {
  if (m_pNoeud == nullptr) {
    if (m_nEtat == kInvalide) LeveErreurXML(pclErreur, kErreurNoeudInvalide);
    return 0;
  }
  const uint64_t nGeneration = nGenerationArbresXML();
  if (m_stNombre.nGeneration == nGeneration && m_stNombre.pParent == m_pNoeud && m_stNombre.nFiltre == m_nFiltre) {
    return m_stNombre.nNombre;
  }
  int32_t n = 0;
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) n += bNoeudAccepte(p, m_nFiltre) ? 1 : 0;
  m_stNombre = {nGeneration, m_pNoeud, n, m_nFiltre};
  return n;
}

CXMLNoeudRido* CXMLNoeudRido::pclFils(int32_t i, CXError* pclErreur) {
  xmlNodePtr p = pFilsAccepte(i);
  if (p == nullptr) {
    LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(i + 1).c_str());
    return nullptr;
  }
  return pclDepuisNoeud(this, p);
}

CXMLNoeudRido* CXMLNoeudRido::pclFilsNomme(const wchar_t* pszNom, bool bCree, CXError* pclErreur) {
  if (!bEtatValide(pclErreur)) return nullptr;
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansNoeud);
    return nullptr;
  }
  const std::string sNom = sVersUTF8(pszNom);
  std::string sLocal;
  xmlNsPtr pNs = pNamespaceDuNom(m_pNoeud, sNom, sLocal);
  for (xmlNodePtr p = m_pNoeud->children; p != nullptr; p = p->next) {
    if (p->type != XML_ELEMENT_NODE || std::strcmp(C(p->name), sLocal.c_str()) != 0) continue;
    if (pNs != nullptr && p->ns != pNs && (p->ns == nullptr || !xmlStrEqual(p->ns->href, pNs->href))) continue;
    return pclDepuisNoeud(this, p);
  }
  if (!bCree || m_pNoeud->type != XML_ELEMENT_NODE) {
    LeveErreurXML(pclErreur, kErreurNomAbsent, pszNom != nullptr ? pszNom : L"");
    return nullptr;
  }
  AssureThreadXML();
  xmlNodePtr pElement = xmlNewDocNode(m_pNoeud->doc, pNs, X(sLocal.c_str()), nullptr);
  if (pElement == nullptr) return nullptr;
  xmlAddChild(m_pNoeud, pElement);
  CXMLNoeudRido* pcl = pclDepuisNoeud(this, pElement);
  pcl->m_nEtat = kProvisoire;
  return pcl;
}

bool CXMLNoeudRido::bSupprimeFils(int32_t i, CXError* pclErreur, int32_t nFiltre) {
  xmlNodePtr p = pFilsAccepte(i, nFiltre);
  if (p == nullptr) {
    LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(i + 1).c_str());
    return false;
  }
  RendPermanent();
  SupprimeNoeudXML(p);
  return true;
}

int32_t CXMLNoeudRido::nNbAttributs() const {
  int32_t n = 0;
  if (m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE) {
    for (xmlAttrPtr p = m_pNoeud->properties; p != nullptr; p = p->next) ++n;
  }
  return n;
}

CXMLAttributRido* CXMLNoeudRido::pclAttribut(int32_t i, CXError* pclErreur) {
  if (m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE) {
    int32_t n = i;
    for (xmlAttrPtr p = m_pNoeud->properties; p != nullptr; p = p->next) {
      if (n-- == 0) return CXMLAttributRido::pclGetAttribut(this, p);
    }
  }
  LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(i + 1).c_str());
  return nullptr;
}

CXMLAttributRido* CXMLNoeudRido::pclAttributNomme(const wchar_t* pszNom, bool bCree, CXError* pclErreur) {
  if (!bEtatValide(pclErreur)) return nullptr;
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansNoeud);
    return nullptr;
  }
  if (m_pNoeud->type != XML_ELEMENT_NODE) {
    LeveErreurXML(pclErreur, kErreurFilsDeTexte);
    return nullptr;
  }
  const std::string sNom = sVersUTF8(pszNom);
  if (sNom.empty()) {
    LeveErreurXML(pclErreur, kErreurSansNomAttribut);
    return nullptr;
  }
  // "p:a": the attribute whose namespace has exactly the prefix p; ":a":
  // one without namespace or prefix; "a": whatever its namespace.
  const size_t nDeuxPoints = sNom.find(':');
  const bool bPrefixe = nDeuxPoints != std::string::npos;
  const std::string sPrefixe = bPrefixe ? sNom.substr(0, nDeuxPoints) : std::string();
  const std::string sLocal = bPrefixe ? sNom.substr(nDeuxPoints + 1) : sNom;
  xmlAttrPtr pAttribut = nullptr;
  for (xmlAttrPtr p = m_pNoeud->properties; p != nullptr && pAttribut == nullptr; p = p->next) {
    if (!xmlStrEqual(p->name, X(sLocal.c_str()))) continue;
    const bool bSansPrefixe = p->ns == nullptr || p->ns->prefix == nullptr || *p->ns->prefix == 0;
    if (!bPrefixe || (sPrefixe.empty() ? bSansPrefixe : !bSansPrefixe && xmlStrEqual(p->ns->prefix, X(sPrefixe.c_str())))) {
      pAttribut = p;
    }
  }
  if (pAttribut != nullptr) return CXMLAttributRido::pclGetAttribut(this, pAttribut);
  xmlNsPtr pNs = sPrefixe.empty() ? nullptr : xmlSearchNs(m_pNoeud->doc, m_pNoeud, X(sPrefixe.c_str()));
  if (!bCree) {
    LeveErreurXML(pclErreur, kErreurAttributInconnu, pszNom);
    return nullptr;
  }
  AssureThreadXML();
  pAttribut = xmlNewNsProp(m_pNoeud, pNs, X(sLocal.c_str()), nullptr);
  if (pAttribut == nullptr) return nullptr;
  CXMLAttributRido* pcl = CXMLAttributRido::pclGetAttribut(this, pAttribut);
  pcl->SetProvisoire();
  return pcl;
}

namespace {

bool bMemeNamespace(const xmlNs* a, const xmlNs* b) {
  if (a == b) return true;
  return a != nullptr && b != nullptr && xmlStrEqual(a->href, b->href);
}

bool bHomonyme(const xmlNode* p, const xmlNode* pNoeud) {
  return p->type == pNoeud->type && xmlStrEqual(p->name, pNoeud->name) &&
         (p->type != XML_ELEMENT_NODE || bMemeNamespace(p->ns, pNoeud->ns));
}

xmlNodePtr pPremierFrere(xmlNodePtr p) {
  if (p->parent != nullptr) return p->parent->children;
  while (p->prev != nullptr) p = p->prev;
  return p;
}

}  // namespace

int32_t CXMLNoeudRido::nCompteHomonymes(bool bAvecProvisoire, CXError* pclErreur) const {
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurNomAbsent, L"");
    return 0;
  }
  if ((m_nEtat == kProvisoire && !bAvecProvisoire) || m_pNoeud->name == nullptr) return 0;
  int32_t n = 0;
  for (xmlNodePtr p = pPremierFrere(m_pNoeud); p != nullptr; p = p->next) n += bHomonyme(p, m_pNoeud) ? 1 : 0;
  return n;
}

CXMLNoeudRido* CXMLNoeudRido::pclHomonyme(int32_t i, CXError* pclErreur) {
  if (m_pNoeud == nullptr || m_pNoeud->name == nullptr) {
    LeveErreurXML(pclErreur, kErreurNomAbsent, L"");
    return nullptr;
  }
  int32_t n = i;
  for (xmlNodePtr p = pPremierFrere(m_pNoeud); p != nullptr && i >= 0; p = p->next) {
    if (bHomonyme(p, m_pNoeud) && n-- == 0) return pclDepuisNoeud(this, p);
  }
  CXMLNoeudRido* pclNouveau = nullptr;
  // Past the last: a new homonym is appended; reading it raises nothing.
  if (i >= 0 && bNouvelHomonyme(&pclNouveau, nullptr)) return pclNouveau;
  LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(static_cast<int64_t>(i) + 1).c_str());
  return nullptr;
}

bool CXMLNoeudRido::bNouvelHomonyme(CXMLNoeudRido** ppclNouveau, int32_t* pnIndice) {
  if (m_pNoeud == nullptr || m_pNoeud->type != XML_ELEMENT_NODE || m_nEtat == kProvisoire || m_pNoeud->name == nullptr) {
    return false;
  }
  AssureThreadXML();
  xmlNodePtr pElement = xmlNewDocNode(m_pNoeud->doc, m_pNoeud->ns, m_pNoeud->name, nullptr);
  if (pElement == nullptr) return false;
  xmlNodePtr pDernier = m_pNoeud;
  while (pDernier->next != nullptr) pDernier = pDernier->next;
  if (xmlAddNextSibling(pDernier, pElement) == nullptr) {
    xmlFreeNode(pElement);
    return false;
  }
  // A declaration made only on the repeated node is declared again here.
  if (m_pNoeud->doc != nullptr) xmlReconciliateNs(m_pNoeud->doc, pElement);
  if (pnIndice != nullptr) {
    int32_t n = 0;
    for (xmlNodePtr p = pElement->prev; p != nullptr; p = p->prev) n += bHomonyme(p, pElement) ? 1 : 0;
    *pnIndice = n;
  }
  CXMLNoeudRido* pcl = pclDepuisNoeud(this, pElement);
  pcl->m_nEtat = kProvisoire;
  if (ppclNouveau != nullptr) {
    *ppclNouveau = pcl;
  } else {
    pcl->vLibere();
  }
  return true;
}

bool CXMLNoeudRido::bVideHomonymes() {
  if (m_pNoeud == nullptr || m_pNoeud->type != XML_ELEMENT_NODE || m_pNoeud->name == nullptr) return false;
  if (m_nEtat == kProvisoire) return true;
  AssureThreadXML();
  for (xmlNodePtr p = m_pNoeud->next; p != nullptr;) {
    xmlNodePtr pSuivant = p->next;
    if (bHomonyme(p, m_pNoeud)) SupprimeNoeudXML(p);
    p = pSuivant;
  }
  VideFilsXML(m_pNoeud);
  while (m_pNoeud->properties != nullptr) xmlRemoveProp(m_pNoeud->properties);
  m_nEtat = kProvisoire;
  return true;
}

int32_t CXMLNoeudRido::nNbDeclarations() const {
  int32_t n = 0;
  if (m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE) {
    for (xmlNsPtr p = m_pNoeud->nsDef; p != nullptr; p = p->next) ++n;
  }
  return n;
}

CXMLNameSpaceRido* CXMLNoeudRido::pclDeclaration(int32_t i, CXError* pclErreur) {
  xmlNsPtr p = m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE ? m_pNoeud->nsDef : nullptr;
  for (int32_t n = i; p != nullptr && n > 0; --n) p = p->next;
  if (p == nullptr || i < 0) {
    LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(static_cast<int64_t>(i) + 1).c_str());
    return nullptr;
  }
  return CXMLNameSpaceRido::pclGetNamespace(p);
}

bool CXMLNoeudRido::bAjouteDeclaration(CXMLNameSpaceRido& clNamespace, CXError* pclErreur) {
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansNoeud);
    return false;
  }
  xmlNsPtr pModele = clNamespace.pGetNamespace(pclErreur);
  if (pModele == nullptr) return false;
  if (m_pNoeud->type != XML_ELEMENT_NODE) {
    LeveErreurXML(pclErreur, kErreurFilsDeTexte);
    return false;
  }
  AssureThreadXML();
  xmlNsPtr pNs = xmlNewNs(m_pNoeud, pModele->href, pModele->prefix);
  if (pNs == nullptr) {
    const std::wstring sPrefixe = pModele->prefix != nullptr ? sDepuisUTF8(C(pModele->prefix)) : L"";
    LeveErreurXML(pclErreur, kErreurPrefixeDeclare, sPrefixe.c_str());
    return false;
  }
  clNamespace.SetNamespace(pNs);
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bSupprimeDeclaration(int32_t i, CXError* pclErreur) {
  if (m_pNoeud == nullptr || m_pNoeud->type != XML_ELEMENT_NODE) return i < 0;
  xmlNsPtr* ppLien = &m_pNoeud->nsDef;
  for (int32_t n = i; *ppLien != nullptr && n > 0; --n) ppLien = &(*ppLien)->next;
  if (i >= 0 && *ppLien == nullptr) {
    LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(static_cast<int64_t>(i) + 1).c_str());
    return false;
  }
  AssureThreadXML();
  while (*ppLien != nullptr) {
    xmlNsPtr pNs = *ppLien;
    *ppLien = pNs->next;
    pNs->next = nullptr;
    RemplaceNamespace(m_pNoeud, pNs, nullptr);
    DesenregistreNamespaceXML(pNs);
    xmlFreeNs(pNs);
    if (i >= 0) break;
  }
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bInsereAttributObjet(CXMLAttributRido& clAttribut, CXError* pclErreur, xmlAttrPtr pAvant) {
  if (m_pNoeud == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansNoeud);
    return false;
  }
  xmlAttrPtr pAttribut = clAttribut.pGetAttribut(pclErreur);
  if (pAttribut == nullptr) return false;
  if (m_pNoeud->type != XML_ELEMENT_NODE) {
    LeveErreurXML(pclErreur, kErreurFilsDeTexte);
    return false;
  }
  const xmlChar* pszURI = pAttribut->ns != nullptr ? pAttribut->ns->href : nullptr;
  if (xmlHasNsProp(m_pNoeud, pAttribut->name, pszURI) != nullptr) {
    const std::wstring sNom = sDepuisUTF8(C(pAttribut->name));
    LeveErreurXML(pclErreur, kErreurAttributExiste, sNom.c_str());
    return false;
  }
  xmlNsPtr pNs = nullptr;
  if (pAttribut->ns != nullptr) {
    pNs = xmlSearchNs(m_pNoeud->doc, m_pNoeud, pAttribut->ns->prefix);
    if (pNs == nullptr || !xmlStrEqual(pNs->href, pszURI)) {
      LeveErreurXML(pclErreur, kErreurNamespaceAttribut);
      return false;
    }
  }
  AssureThreadXML();
  xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(pAttribut));
  pAttribut->ns = pNs;
  if (pAttribut->doc != m_pNoeud->doc) {
    xmlDOMWrapAdoptNode(nullptr, pAttribut->doc, reinterpret_cast<xmlNodePtr>(pAttribut), m_pNoeud->doc, m_pNoeud, 0);
  }
  pAttribut->parent = m_pNoeud;
  if (pAvant != nullptr && pAvant->parent == m_pNoeud) {
    pAttribut->next = pAvant;
    pAttribut->prev = pAvant->prev;
    if (pAvant->prev != nullptr) {
      pAvant->prev->next = pAttribut;
    } else {
      m_pNoeud->properties = pAttribut;
    }
    pAvant->prev = pAttribut;
  } else {
    pAttribut->next = nullptr;
    xmlAttrPtr pDernier = m_pNoeud->properties;
    while (pDernier != nullptr && pDernier->next != nullptr) pDernier = pDernier->next;
    pAttribut->prev = pDernier;
    if (pDernier != nullptr) {
      pDernier->next = pAttribut;
    } else {
      m_pNoeud->properties = pAttribut;
    }
  }
  clAttribut.PrendPlace(this);
  RendPermanent();
  return true;
}

bool CXMLNoeudRido::bSupprimeAttributIndice(int32_t i, CXError* pclErreur) {
  xmlAttrPtr p = m_pNoeud != nullptr && m_pNoeud->type == XML_ELEMENT_NODE && i >= 0 ? m_pNoeud->properties : nullptr;
  for (int32_t n = i; p != nullptr && n > 0; --n) p = p->next;
  if (p == nullptr) {
    LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(static_cast<int64_t>(i) + 1).c_str());
    return false;
  }
  AssureThreadXML();
  RendPermanent();
  xmlRemoveProp(p);
  return true;
}

void CXMLNoeudRido::SupprimeAttributs() {
  if (m_pNoeud == nullptr || m_pNoeud->type != XML_ELEMENT_NODE) return;
  AssureThreadXML();
  RendPermanent();
  while (m_pNoeud->properties != nullptr) xmlRemoveProp(m_pNoeud->properties);
}
