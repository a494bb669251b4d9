#include "xml/legacy/contexte_xml.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xpathInternals.h>

#include <cstdarg>
#include <cstring>

#include "base/error/xerror.h"
#include "base/string/text_helpers.h"
#include "base/value/any.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/fonctions_xpath.h"
#include "xml/dom/texte_xml.h"
#include "xml/legacy/textes_ancien.h"

namespace {

constexpr uint32_t kErreurSansPosition = 40004;
constexpr uint32_t kErreurNumeroPosition = 40007;
constexpr uint32_t kErreurEnsembleNoeuds = 40012;
constexpr uint32_t kErreurRacineSansParent = 40013;
constexpr uint32_t kErreurOption = 40014;
constexpr uint32_t kErreurIntrouvable = 40015;

const char* C(const xmlChar* p) { return reinterpret_cast<const char*>(p); }
xmlNodePtr N(xmlAttrPtr p) { return reinterpret_cast<xmlNodePtr>(p); }

// The kinds a position can be: texts are skipped, and so are the document
// type and its declarations, which the interface never hands out.
bool bPosition(const xmlNode* p) {
  switch (p->type) {
    case XML_ELEMENT_NODE: case XML_ATTRIBUTE_NODE: case XML_CDATA_SECTION_NODE: case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    default:
      return false;
  }
}
bool bAttribut(const xmlNode* p) { return p != nullptr && p->type == XML_ATTRIBUTE_NODE; }

xmlNodePtr pPremierNonTexte(xmlNodePtr p) {
  while (p != nullptr && !bPosition(p)) p = p->next;
  return p;
}
xmlNodePtr pDernierNonTexte(xmlNodePtr p) {
  while (p != nullptr && !bPosition(p)) p = p->prev;
  return p;
}
xmlNodePtr pSuivantNonTexte(xmlNodePtr p) { return pPremierNonTexte(p->next); }
xmlNodePtr pPrecedentNonTexte(xmlNodePtr p) { return pDernierNonTexte(p->prev); }

xmlNodePtr pPremierAttribut(xmlNodePtr p) {
  return p != nullptr && p->type == XML_ELEMENT_NODE ? N(p->properties) : nullptr;
}
xmlNodePtr pDernierAttribut(xmlNodePtr p) {
  xmlNodePtr pAttribut = pPremierAttribut(p);
  while (pAttribut != nullptr && pAttribut->next != nullptr) pAttribut = pAttribut->next;
  return pAttribut;
}
// The first of the attributes, then the non-text children.
xmlNodePtr pPremierDedans(xmlNodePtr p) {
  if (p == nullptr || bAttribut(p)) return nullptr;
  xmlNodePtr pAttribut = pPremierAttribut(p);
  return pAttribut != nullptr ? pAttribut : pPremierNonTexte(p->children);
}

// True when pAncetre is a proper ancestor of the node.
bool bSous(const xmlNode* p, const xmlNode* pAncetre) {
  if (pAncetre == nullptr) return false;
  for (p = p->parent; p != nullptr; p = p->parent) {
    if (p == pAncetre) return true;
  }
  return false;
}

void AjouteMessage(void* pContexte, const char* pszFormat, va_list args) {
  auto* pParseur = static_cast<xmlParserCtxtPtr>(pContexte);
  auto* psMessages = static_cast<std::wstring*>(pParseur->_private);
  if (psMessages == nullptr) return;
  char sz[1024];
  std::vsnprintf(sz, sizeof sz, pszFormat, args);
  *psMessages += L"\r\n";
  *psMessages += sDepuisUTF8(sz);
}
void MessageParseur(void* pContexte, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AjouteMessage(pContexte, pszFormat, args);
  va_end(args);
}

void PrepareParseur(xmlParserCtxtPtr pParseur, std::wstring* psMessages) {
  pParseur->_private = psMessages;
  pParseur->sax->error = &MessageParseur;
  pParseur->sax->warning = &MessageParseur;
  pParseur->sax->fatalError = &MessageParseur;
  pParseur->sax->serror = nullptr;
  pParseur->vctxt.error = &IgnoreMessageXML;
  pParseur->vctxt.warning = &IgnoreMessageXML;
}

// Encodings of the text builder by code.
const char* pszCodage(int32_t nCode) {
  static const char* const kapsz[] = {"UTF-8",      "UTF-16",     "UCS-2",      "UCS-4",      "ISO-8859-1",
                                      "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6",
                                      "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-2022-JP", "SHIFT_JIS",
                                      "EUC-JP",     "ISO-8859-10", "ISO-8859-11", "ISO-8859-12", "ISO-8859-13",
                                      "ISO-8859-14", "ISO-8859-15"};
  return nCode >= 2 && nCode <= 23 ? kapsz[nCode - 2] : nullptr;
}

}  // namespace

CXMLDocContexte::CXMLDocContexte(std::wstring sNom) : m_sNom(std::move(sNom)) {}

CXMLDocContexte::~CXMLDocContexte() {
  VideXPath();
  if (m_pDocument != nullptr) {
    AssureThreadXML();
    xmlFreeDoc(m_pDocument);
  }
}

bool CXMLDocContexte::bCharge(const char* pOctets, size_t nOctets, int32_t nMode, const char* pszEncodage) {
  std::lock_guard verrou(m_verrou);
  AssureThreadXML();
  if (m_pDocument != nullptr) xmlFreeDoc(m_pDocument);
  m_pDocument = nullptr;
  m_nMode = nMode;
  m_sMessages.clear();
  const int nLongueur = nOctets > static_cast<size_t>(INT32_MAX) ? -1 : static_cast<int>(nOctets);
  if (nLongueur > 0 && (nMode & kModeHTMLSeul) != kModeHTMLSeul) {
    xmlParserCtxtPtr pParseur = xmlNewParserCtxt();
    if (pParseur == nullptr) return false;
    PrepareParseur(pParseur, &m_sMessages);
    // The DTD is read and validated, but never fetched from the network;
    // entities are not substituted.
    xmlDocPtr pDocument = xmlCtxtReadMemory(pParseur, pOctets, nLongueur, nullptr, pszEncodage,
                                            XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET);
    if (pParseur->wellFormed == 0) {
      if (pParseur->errNo == XML_ERR_DOCUMENT_EMPTY) {
        if (pDocument == nullptr) {
          pDocument = xmlNewDoc(pParseur->version != nullptr ? pParseur->version : BAD_CAST "1.0");
        }
        if (pDocument != nullptr) {
          xmlFree(const_cast<xmlChar*>(pDocument->encoding));
          pDocument->encoding = xmlStrdup(BAD_CAST "ISO-8859-1");
        }
      } else if (pDocument != nullptr) {
        xmlFreeDoc(pDocument);
        pDocument = nullptr;
      }
    }
    xmlFreeParserCtxt(pParseur);
    m_pDocument = pDocument;
  }
  if (nLongueur > 0 && (nMode & kModeHTMLPossible) != 0 && m_pDocument == nullptr) {
    htmlParserCtxtPtr pParseur = htmlNewParserCtxt();
    if (pParseur == nullptr) return false;
    PrepareParseur(pParseur, &m_sMessages);
    m_pDocument = htmlCtxtReadMemory(pParseur, pOctets, nLongueur, nullptr, pszEncodage, HTML_PARSE_NONET);
    htmlFreeParserCtxt(pParseur);
  }
  if (nLongueur == 0) {
    m_pDocument = xmlNewDoc(BAD_CAST "1.0");
    if (m_pDocument != nullptr) m_pDocument->encoding = xmlStrdup(BAD_CAST "ISO-8859-1");
  }
  return m_pDocument != nullptr;
}

// ---- Moves ----

bool CXMLDocContexte::bDeplaceVers(xmlNodePtr pElement, xmlNodePtr pItem) {
  m_stPosition.pElement = pElement;
  m_stPosition.pItem = pItem;
  m_bHorsDocument = false;
  return true;
}

bool CXMLDocContexte::bEchec() {
  m_bHorsDocument = true;
  return false;
}

void CXMLDocContexte::PlaceSurNoeud(xmlNodePtr pNoeud) {
  if (bAttribut(pNoeud)) {
    bDeplaceVers(pNoeud->parent, pNoeud);
  } else {
    bDeplaceVers(pNoeud, nullptr);
  }
}

bool CXMLDocContexte::bRacine() {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  xmlNodePtr pRacine = m_pDocument != nullptr ? xmlDocGetRootElement(m_pDocument) : nullptr;
  return pRacine != nullptr ? bDeplaceVers(pRacine, nullptr) : bEchec();
}

bool CXMLDocContexte::bPremier() {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) return bRacine();
  if (st.pItem != nullptr) {
    xmlNodePtr p = pPremierDedans(st.pElement);
    return p != nullptr ? bDeplaceVers(st.pElement, p) : bEchec();
  }
  xmlNodePtr p = st.pElement;
  while (p->prev != nullptr) p = p->prev;
  p = pPremierNonTexte(p);
  return p != nullptr ? bDeplaceVers(p, nullptr) : bEchec();
}

bool CXMLDocContexte::bDernier() {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) return bRacine();
  if (st.pItem != nullptr) {
    xmlNodePtr p = pDernierNonTexte(st.pElement->last);
    if (p == nullptr) p = pDernierAttribut(st.pElement);
    return p != nullptr ? bDeplaceVers(st.pElement, p) : bEchec();
  }
  xmlNodePtr p = st.pElement;
  while (p->next != nullptr) p = p->next;
  p = pDernierNonTexte(p);
  return p != nullptr ? bDeplaceVers(p, nullptr) : bEchec();
}

bool CXMLDocContexte::bSuivantXPath(int32_t nPas) {
  const auto nNombre = static_cast<int32_t>(m_apNoeudsXPath.size());
  if (nNombre == 0) return bEchec();
  const int32_t nAncien = m_nCurseur;
  m_nCurseur += nPas;
  if (nPas > 0 ? (m_nCurseur < 0 || m_nCurseur >= nNombre) : (nAncien <= 0 || nAncien > nNombre)) return bEchec();
  return bDeplaceVers(m_apNoeudsXPath[static_cast<size_t>(m_nCurseur)], nullptr);
}

bool CXMLDocContexte::bSuivant(CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  if (m_bXPath) return bSuivantXPath(1);
  stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansPosition, m_sNom.c_str());
    return false;
  }
  if (st.stRecherche.bActive) {
    xmlNodePtr p = pProchaineCorrespondance(pNoeudCourant(), st.stRecherche);
    if (p == nullptr) return bEchec();
    PlaceSurNoeud(p);
    return true;
  }
  if (st.pItem != nullptr) {
    xmlNodePtr p = pSuivantNonTexte(st.pItem);
    if (p == nullptr && bAttribut(st.pItem)) p = pPremierNonTexte(st.pElement->children);
    return p != nullptr ? bDeplaceVers(st.pElement, p) : bEchec();
  }
  xmlNodePtr p = pSuivantNonTexte(st.pElement);
  return p != nullptr ? bDeplaceVers(p, nullptr) : bEchec();
}

bool CXMLDocContexte::bPrecedent(CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  if (m_bXPath) return bSuivantXPath(-1);
  stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansPosition, m_sNom.c_str());
    return false;
  }
  if (st.stRecherche.bActive) {
    xmlNodePtr p = pCorrespondancePrecedente(pNoeudCourant(), st.stRecherche);
    if (p == nullptr) return bEchec();
    PlaceSurNoeud(p);
    return true;
  }
  if (st.pItem != nullptr) {
    xmlNodePtr p = pPrecedentNonTexte(st.pItem);
    if (p == nullptr && !bAttribut(st.pItem)) p = pDernierAttribut(st.pElement);
    return p != nullptr ? bDeplaceVers(st.pElement, p) : bEchec();
  }
  xmlNodePtr p = pPrecedentNonTexte(st.pElement);
  return p != nullptr ? bDeplaceVers(p, nullptr) : bEchec();
}

bool CXMLDocContexte::bFils() {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) return bRacine();
  if (st.pItem != nullptr) {
    if (bAttribut(st.pItem)) return bEchec();
    xmlNodePtr p = pPremierDedans(st.pItem);
    return p != nullptr ? bDeplaceVers(st.pItem, p) : bEchec();
  }
  xmlNodePtr p = pPremierDedans(st.pElement);
  return p != nullptr ? bDeplaceVers(st.pElement, p) : bEchec();
}

bool CXMLDocContexte::bParent(CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) return bRacine();
  if (st.pItem != nullptr) return bDeplaceVers(st.pElement, nullptr);
  if (st.pElement == xmlDocGetRootElement(m_pDocument)) {
    LeveErreurXML(pclErreur, kErreurRacineSansParent);
    return false;
  }
  xmlNodePtr p = st.pElement->parent;
  if (p == nullptr || p->type == XML_DOCUMENT_NODE || p->type == XML_HTML_DOCUMENT_NODE) return bEchec();
  return bDeplaceVers(p, nullptr);
}

// ---- Saved positions ----

int32_t CXMLDocContexte::nSauvePosition() {
  std::lock_guard verrou(m_verrou);
  stPOSITION st = m_stPosition;
  if (!m_anLibres.empty()) {
    const int32_t n = m_anLibres.back();
    m_anLibres.pop_back();
    m_aPositions[static_cast<size_t>(n)] = std::move(st);
    return n;
  }
  if (m_aPositions.size() >= static_cast<size_t>(INT32_MAX)) return -1;
  m_aPositions.emplace_back(std::move(st));
  return static_cast<int32_t>(m_aPositions.size() - 1);
}

bool CXMLDocContexte::bRetourPosition(int32_t nNumero, int32_t nOptions, CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  if (nNumero < 0 || static_cast<size_t>(nNumero) >= m_aPositions.size() ||
      !m_aPositions[static_cast<size_t>(nNumero)].has_value()) {
    LeveErreurXML(pclErreur, kErreurNumeroPosition);
    return false;
  }
  std::optional<stPOSITION>& o = m_aPositions[static_cast<size_t>(nNumero)];
  VideXPath();
  m_stPosition.pElement = o->pElement;
  m_stPosition.pItem = o->pItem;
  if ((nOptions & kRetourRecherche) != 0) m_stPosition.stRecherche = o->stRecherche;
  if ((nOptions & kRetourGarde) == 0) {
    o.reset();
    m_anLibres.push_back(nNumero);
  }
  return true;
}

// A node being deleted: nothing may keep pointing into its subtree.
void CXMLDocContexte::OublieSousArbre(xmlNodePtr pNoeud) {
  const auto bDedans = [pNoeud](xmlNodePtr p) { return p != nullptr && (p == pNoeud || bSous(p, pNoeud)); };
  const auto Nettoie = [&](stPOSITION& st) {
    if (bDedans(st.pElement)) st.pElement = st.pItem = nullptr;
    if (bDedans(st.pItem)) st.pItem = nullptr;
    if (bDedans(st.stRecherche.pDebutElement) || bDedans(st.stRecherche.pDebutItem)) st.stRecherche = {};
  };
  for (std::optional<stPOSITION>& o : m_aPositions) {
    if (o.has_value()) Nettoie(*o);
  }
}

// ---- Reading ----

std::string CXMLDocContexte::sNom() const {
  xmlNodePtr p = pNoeudCourant();
  return p != nullptr && p->name != nullptr ? C(p->name) : "";
}

std::string CXMLDocContexte::sPrefixe() const {
  xmlNodePtr p = pNoeudCourant();
  return p != nullptr && (p->type == XML_ELEMENT_NODE || bAttribut(p)) && p->ns != nullptr && p->ns->prefix != nullptr
             ? C(p->ns->prefix)
             : "";
}

std::string CXMLDocContexte::sURI() const {
  xmlNodePtr p = pNoeudCourant();
  return p != nullptr && (p->type == XML_ELEMENT_NODE || bAttribut(p)) && p->ns != nullptr && p->ns->href != nullptr
             ? C(p->ns->href)
             : "";
}

std::string CXMLDocContexte::sNomParent() const {
  const stPOSITION& st = m_stPosition;
  if (st.pElement == nullptr) return "";
  xmlNodePtr p = st.pItem != nullptr ? st.pElement : st.pElement->parent;
  if (p == nullptr || p->type == XML_DOCUMENT_NODE || p->type == XML_HTML_DOCUMENT_NODE || p->name == nullptr) {
    return "";
  }
  return C(p->name);
}

int32_t CXMLDocContexte::nTypeNoeud() const { return bAttribut(pNoeudCourant()) ? 2 : 1; }

const char* CXMLDocContexte::pszValeur(const xmlNode* pNoeud) {
  if (pNoeud == nullptr) return "";
  if (pNoeud->type == XML_CDATA_SECTION_NODE) return pNoeud->content != nullptr ? C(pNoeud->content) : "";
  for (const xmlNode* p = pNoeud->children; p != nullptr; p = p->next) {
    if (p->type == XML_TEXT_NODE) return p->content != nullptr ? C(p->content) : "";
  }
  return "";
}

std::string CXMLDocContexte::sTexteComplet() const {
  xmlNodePtr p = pNoeudCourant();
  if (p == nullptr) return "";
  xmlChar* psz = xmlNodeGetContent(p);
  std::string s = psz != nullptr ? C(psz) : "";
  xmlFree(psz);
  return s;
}

std::optional<std::string> CXMLDocContexte::osLitAttribut(const std::string& sNom, int32_t nCriteres,
                                                          CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  xmlNodePtr pCourant = pNoeudCourant();
  if (sNom.empty()) return std::string(pszValeur(pCourant));
  if (pCourant != nullptr && pCourant->type != XML_DTD_NODE) {
    stCRITERES st;
    st.bTexte = true;
    st.sTexte = sNom;
    st.nTypes = kChercheNomsAttributs | kChercheDescend;
    st.nCriteres = nCriteres;
    for (xmlNodePtr p = pPremierAttribut(pCourant); p != nullptr; p = p->next) {
      if (bCorrespond(p, st)) return std::string(pszValeur(p));
    }
  }
  LeveErreurXML(pclErreur, kErreurIntrouvable, sDepuisUTF8(sNom.c_str()).c_str());
  return std::nullopt;
}

bool CXMLDocContexte::bAEnfants(int32_t nOptions, CXError* pclErreur) const {
  if ((nOptions & 3) == 0) {
    LeveErreurXML(pclErreur, kErreurOption);
    return false;
  }
  xmlNodePtr p = pNoeudCourant();
  if (p == nullptr || bAttribut(p)) return false;
  return ((nOptions & 1) != 0 && pPremierNonTexte(p->children) != nullptr) ||
         ((nOptions & 2) != 0 && pPremierAttribut(p) != nullptr);
}

// ---- Search ----

bool CXMLDocContexte::bCompareTexte(const char* pszTexte, const stCRITERES& st) const {
  const std::wstring sTexte = sDepuisUTF8(pszTexte);
  const std::wstring sCherche = sDepuisUTF8(st.sTexte.c_str());
  const uint32_t dwFlags = (st.nCriteres & kCritereSansCasse) != 0 ? 1 : 0;
  if ((st.nCriteres & kCritereEgal) != 0) return nCompareChainesLocale(sTexte.c_str(), sCherche.c_str(), dwFlags) == 0;
  if ((st.nCriteres & kCritereDebut) != 0) {
    return nCompareChainesLocaleN(sTexte.c_str(), sCherche.c_str(), static_cast<int32_t>(sCherche.size()), dwFlags) == 0;
  }
  return sTexte.find(sCherche) != std::wstring::npos;
}

bool CXMLDocContexte::bCorrespond(const xmlNode* pNoeud, const stCRITERES& st) const {
  if (!st.bTexte) return true;
  const bool bEstAttribut = bAttribut(pNoeud);
  if ((!bEstAttribut && (st.nTypes & kChercheNoms) != 0) || (bEstAttribut && (st.nTypes & kChercheNomsAttributs) != 0)) {
    if (pNoeud->name != nullptr) {
      std::string sNom = C(pNoeud->name);
      const bool bAvecNs = pNoeud->type == XML_ELEMENT_NODE || bEstAttribut;
      if ((st.nCriteres & kCritereNomQualifie) != 0 && bAvecNs && pNoeud->ns != nullptr &&
          pNoeud->ns->prefix != nullptr && *pNoeud->ns->prefix != 0) {
        sNom = std::string(C(pNoeud->ns->prefix)) + ":" + sNom;
      }
      if (bCompareTexte(sNom.c_str(), st)) return true;
    }
  }
  return (st.nTypes & kChercheValeurs) != 0 && bCompareTexte(pszValeur(pNoeud), st);
}

// The node after pNoeud in the search's walk, or null at its end.
xmlNodePtr CXMLDocContexte::pSuivantRecherche(xmlNodePtr pNoeud, const stCRITERES& st) const {
  xmlNodePtr pNiveau = st.pDebutItem != nullptr ? st.pDebutElement : st.pDebutElement->parent;
  xmlNodePtr pDepart = st.pDebutItem != nullptr ? st.pDebutItem : st.pDebutElement;
  if ((st.nTypes & kChercheDescend) != 0 && !bAttribut(pNoeud)) {
    if (xmlNodePtr p = pPremierDedans(pNoeud)) return p;
  }
  const bool bAuNiveau = pNoeud->parent == nullptr || pNoeud->parent == pNiveau;
  if (!bAuNiveau || (st.nTypes & kChercheFreres) != 0) {
    xmlNodePtr p = pSuivantNonTexte(pNoeud);
    if (p == nullptr && bAttribut(pNoeud)) p = pPremierNonTexte(pNoeud->parent->children);
    if (p != nullptr) return p;
  }
  const bool bMonte = (st.nTypes & kChercheDocument) != 0 || bSous(pNoeud, pNiveau) ||
                      (pNoeud->parent == pNiveau && (st.nTypes & kChercheFreres) != 0);
  if (!bMonte) return nullptr;
  for (xmlNodePtr pAncetre = pNoeud->parent; pAncetre != nullptr; pAncetre = pAncetre->parent) {
    if (pAncetre->type == XML_DOCUMENT_NODE || pAncetre->type == XML_HTML_DOCUMENT_NODE) break;
    xmlNodePtr s = pSuivantNonTexte(pAncetre);
    if (s == nullptr) continue;
    if (bSous(s, pDepart) || ((st.nTypes & kChercheFreres) != 0 && s->parent == pNiveau) ||
        (st.nTypes & kChercheDocument) != 0) {
      return s;
    }
  }
  return nullptr;
}

xmlNodePtr CXMLDocContexte::pProchaineCorrespondance(xmlNodePtr pDepuis, const stCRITERES& st) const {
  for (xmlNodePtr p = pSuivantRecherche(pDepuis, st); p != nullptr; p = pSuivantRecherche(p, st)) {
    if (bCorrespond(p, st)) return p;
  }
  return nullptr;
}

// The last match of the walk from its start that comes before pAvant.
xmlNodePtr CXMLDocContexte::pCorrespondancePrecedente(xmlNodePtr pAvant, const stCRITERES& st) const {
  xmlNodePtr pDepart = st.pDebutItem != nullptr ? st.pDebutItem : st.pDebutElement;
  if (pDepart == nullptr || pDepart == pAvant) return nullptr;
  xmlNodePtr pTrouve = st.bDebutTeste && bCorrespond(pDepart, st) ? pDepart : nullptr;
  for (xmlNodePtr p = pSuivantRecherche(pDepart, st); p != nullptr && p != pAvant; p = pSuivantRecherche(p, st)) {
    if (bCorrespond(p, st)) pTrouve = p;
  }
  return pTrouve;
}

bool CXMLDocContexte::bCherche(const char* pszTexte, int32_t nTypes, int32_t nCriteres) {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  stPOSITION& stPos = m_stPosition;
  stCRITERES& st = stPos.stRecherche;
  st.bActive = true;
  st.bTexte = pszTexte != nullptr;
  st.sTexte = pszTexte != nullptr ? pszTexte : "";
  if ((nTypes & (kChercheNoms | kChercheNomsAttributs | kChercheValeurs)) == 0) {
    nTypes |= kChercheNoms | kChercheNomsAttributs;
  }
  if ((nTypes & (kChercheDescend | kChercheFreres | kChercheDocument)) == 0) nTypes |= kChercheDescend | kChercheFreres;
  if ((nCriteres & (kCritereEgal | kCritereDebut | kCritereContient)) == 0) nCriteres |= kCritereEgal;
  if ((nCriteres & kCritereEgal) != 0) {
    nCriteres &= ~(kCritereDebut | kCritereContient);
  } else if ((nCriteres & kCritereDebut) != 0) {
    nCriteres &= ~kCritereContient;
  }
  st.nTypes = nTypes;
  st.nCriteres = nCriteres;
  xmlNodePtr pRacine = m_pDocument != nullptr ? xmlDocGetRootElement(m_pDocument) : nullptr;
  st.pDebutElement = stPos.pElement != nullptr ? stPos.pElement : pRacine;
  st.pDebutItem = stPos.pItem;
  if (st.pDebutElement == nullptr) return bEchec();
  xmlNodePtr pTrouve = nullptr;
  if (stPos.pElement == nullptr) {
    st.bDebutTeste = true;
    pTrouve = bCorrespond(pRacine, st) ? pRacine : pProchaineCorrespondance(pRacine, st);
  } else {
    pTrouve = pProchaineCorrespondance(pNoeudCourant(), st);
  }
  if (pTrouve == nullptr) return bEchec();
  PlaceSurNoeud(pTrouve);
  return true;
}

void CXMLDocContexte::VideXPath() {
  if (m_pResultatXPath != nullptr) xmlXPathFreeObject(m_pResultatXPath);
  if (m_pContexteXPath != nullptr) {
    xmlFree(m_pContexteXPath->namespaces);
    m_pContexteXPath->namespaces = nullptr;
    xmlXPathFreeContext(m_pContexteXPath);
  }
  m_pResultatXPath = nullptr;
  m_pContexteXPath = nullptr;
  m_apNoeudsXPath.clear();
  m_bXPath = false;
  m_nCurseur = -1;
}

void CXMLDocContexte::TermineRecherche() {
  std::lock_guard verrou(m_verrou);
  m_stPosition.stRecherche = {};
  VideXPath();
}

bool CXMLDocContexte::bExecuteXPath(const char* pszExpression, CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  TermineRecherche();
  if (pszExpression == nullptr || *pszExpression == 0 || m_pDocument == nullptr) {
    LeveErreurXML(pclErreur, kErreurXPathVide);
    return false;
  }
  AssureThreadXML();
  xmlXPathContextPtr pContexte = xmlXPathNewContext(m_pDocument);
  if (pContexte == nullptr) {
    LeveErreurXML(pclErreur, kErreurXPathVide);
    return false;
  }
  pContexte->error = [](void*, xmlErrorPtr) {};
  EnregistreFonctionsXPath(pContexte);
  // Prefixes declared in scope at the root element can be used.
  if (xmlNodePtr pRacine = xmlDocGetRootElement(m_pDocument)) {
    xmlNsPtr* ppNs = xmlGetNsList(m_pDocument, pRacine);
    int n = 0;
    while (ppNs != nullptr && ppNs[n] != nullptr) ++n;
    pContexte->namespaces = ppNs;
    pContexte->nsNr = n;
  }
  xmlXPathObjectPtr pResultat = xmlXPathEvalExpression(BAD_CAST pszExpression, pContexte);
  const auto Libere = [&] {
    xmlFree(pContexte->namespaces);
    pContexte->namespaces = nullptr;
    xmlXPathFreeContext(pContexte);
  };
  if (pResultat == nullptr) {
    Libere();
    LeveErreurXML(pclErreur, kErreurXPathVide);
    return false;
  }
  // The nodes a position can be, and texts; namespace nodes and the
  // document are not positions.
  if (pResultat->type == XPATH_NODESET && pResultat->nodesetval != nullptr) {
    for (int i = 0; i < pResultat->nodesetval->nodeNr; ++i) {
      xmlNodePtr p = pResultat->nodesetval->nodeTab[i];
      if (p != nullptr && (bPosition(p) || p->type == XML_TEXT_NODE)) m_apNoeudsXPath.push_back(p);
    }
  }
  if (pResultat->type == XPATH_NODESET && m_apNoeudsXPath.empty()) {
    xmlXPathFreeObject(pResultat);
    Libere();
    return bEchec();
  }
  m_bXPath = true;
  m_pContexteXPath = pContexte;
  m_pResultatXPath = pResultat;
  m_nCurseur = -1;
  if (pResultat->type != XPATH_NODESET) {
    m_bHorsDocument = true;
    return true;
  }
  m_nCurseur = 0;
  PlaceSurNoeud(m_apNoeudsXPath[0]);
  return true;
}

bool CXMLDocContexte::bValeurXPath(CAny& clValeur, int32_t nModeChaines, CXError* pclErreur) {
  std::lock_guard verrou(m_verrou);
  if (!m_bXPath || m_pResultatXPath == nullptr) return false;
  switch (m_pResultatXPath->type) {
    case XPATH_NODESET:
      LeveErreurXML(pclErreur, kErreurEnsembleNoeuds);
      return false;
    case XPATH_BOOLEAN: {
      const int32_t b = m_pResultatXPath->boolval != 0 ? 1 : 0;
      clValeur.ChangeType(1);
      clValeur.Noyau().vSetDonnee(&b);
      return true;
    }
    case XPATH_NUMBER:
      clValeur.ChangeType(12);
      clValeur.Noyau().vSetDonnee(&m_pResultatXPath->floatval);
      return true;
    case XPATH_STRING: {
      const stTEXTEPROGRAMME st = stTexteProgramme(C(m_pResultatXPath->stringval), nModeChaines, m_pDocument);
      if (st.bHuitBits) {
        clValeur.ChangeType(19);
        clValeur.Noyau().vSetChaineATaille(st.sOctets.data(), static_cast<int32_t>(st.sOctets.size()));
      } else {
        clValeur.ChangeType(16);
        clValeur.Noyau().vSetChaineWTaille(st.sLarge.data(), static_cast<int32_t>(st.sLarge.size()));
      }
      return true;
    }
    default:
      return false;
  }
}

// ---- Text of the document ----

bool CXMLDocContexte::bConstruitTexte(std::string& sTexte, int32_t nOptions, int32_t nCodeCodage) {
  std::lock_guard verrou(m_verrou);
  if (m_pDocument == nullptr) return false;
  AssureThreadXML();
  xmlNodePtr pCopie = nullptr;
  xmlNodePtr pAncienneRacine = nullptr;
  if ((nOptions & 1) != 0) {
    xmlNodePtr pCourant = pNoeudCourant();
    if (pCourant == nullptr || bAttribut(pCourant)) return false;
    pCopie = xmlDocCopyNode(pCourant, m_pDocument, 1);
    if (pCopie == nullptr) return false;
    pAncienneRacine = xmlDocSetRootElement(m_pDocument, pCopie);
  }
  int nSauve = 0;
  if ((nOptions & 2) != 0) nSauve |= XML_SAVE_NO_DECL;
  if ((nOptions & 8) != 0 || (nOptions & 0x100000) != 0) nSauve |= XML_SAVE_FORMAT;
  if ((m_nMode & kModeHTMLSeul) == kModeHTMLSeul) nSauve |= XML_SAVE_AS_HTML;
  const char* pszNomCodage = pszCodage(nCodeCodage);
  if (pszNomCodage == nullptr && m_pDocument->encoding != nullptr) pszNomCodage = C(m_pDocument->encoding);
  bool bFait = false;
  if (xmlBufferPtr pTampon = xmlBufferCreate()) {
    if (xmlSaveCtxtPtr pSauve = xmlSaveToBuffer(pTampon, pszNomCodage, nSauve)) {
      bFait = xmlSaveDoc(pSauve, m_pDocument) >= 0;
      bFait = xmlSaveClose(pSauve) >= 0 && bFait;
      if (bFait) sTexte.assign(C(xmlBufferContent(pTampon)), static_cast<size_t>(xmlBufferLength(pTampon)));
    }
    xmlBufferFree(pTampon);
  }
  if (pCopie != nullptr) {
    // The copy may not be an element (a CDATA section, a comment): the root
    // goes back in its place, and the copy leaves the document either way.
    if (pAncienneRacine != nullptr && pCopie->parent != nullptr) {
      xmlReplaceNode(pCopie, pAncienneRacine);
    } else if (pAncienneRacine != nullptr) {
      xmlDocSetRootElement(m_pDocument, pAncienneRacine);
    }
    xmlUnlinkNode(pCopie);
    xmlFreeNode(pCopie);
  }
  return bFait;
}
