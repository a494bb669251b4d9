#include "xml/dom/document_xml.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/resource/resource_strings.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "base/text/code_page.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/binaires_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/noms_xml.h"
#include "xml/dom/sauve_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/types_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }
const char* C(const xmlChar* psz) { return reinterpret_cast<const char*>(psz); }

// Encoding names by the numbers a program may give instead of a name.
const char* pszEncodageDepuisNumero(int32_t n) {
  static const char* const kapsz[] = {
      nullptr,      nullptr,      "UTF-8",      "UTF-16",     "UCS-2",      "UCS-4",      "ISO-8859-1",  "ISO-8859-2",
      "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9",  "ISO-2022-JP",
      "SHIFT_JIS",  "EUC-JP",     "ISO-8859-10", "ISO-8859-11", "ISO-8859-12", "ISO-8859-13", "ISO-8859-14",
      "ISO-8859-15"};
  return n >= 0 && n < static_cast<int32_t>(sizeof kapsz / sizeof *kapsz) ? kapsz[n] : nullptr;
}

// libxml2's structured errors of a parse: each message is collected with its
// line and column; a prefix used without a declaration is remembered, as it
// makes the document unreadable for namespace-aware readers.
thread_local bool t_bPrefixeNonDeclare = false;

void SurErreurAnalyseXML(void* pContexte, xmlErrorPtr pstErreur) {
  auto* pstContexte = static_cast<xmlParserCtxtPtr>(pContexte);
  if (pstErreur == nullptr) return;
  if (pstErreur->code == XML_NS_ERR_UNDEFINED_NAMESPACE) t_bPrefixeNonDeclare = true;
  if (pstErreur->domain == XML_FROM_VALID || pstErreur->domain == XML_FROM_DTD) {
    if (pstErreur->level != XML_ERR_FATAL) return;  // validity findings do not stop a load
  }
  if (pstContexte != nullptr && pstContexte->_private != nullptr) {
    const int32_t nLigne = pstErreur->line >= 1 ? pstErreur->line : -1;
    const int32_t nColonne = pstErreur->int2 >= 1 ? pstErreur->int2 : -1;
    static_cast<CXMLDocumentRido*>(pstContexte->_private)
        ->AjouteMessage(pstErreur->message != nullptr ? pstErreur->message : "", nLigne, nColonne);
  }
}

// External entities are not read for a document loaded with entity
// substitution unless the program asked for its DTD: a document from
// outside must not make the component read local files.
// Entity parsers inherit the document's context pointer.
thread_local const void* t_pSansEntitesExternes = nullptr;
xmlExternalEntityLoader g_pfnChargeurDefaut = nullptr;

xmlParserInputPtr pChargeEntite(const char* pszURL, const char* pszID, xmlParserCtxtPtr pstContexte) {
  if (pstContexte != nullptr && pstContexte->_private != nullptr && pstContexte->_private == t_pSansEntitesExternes) {
    return nullptr;
  }
  return g_pfnChargeurDefaut(pszURL, pszID, pstContexte);
}

void InstalleChargeurEntites() {
  static const bool bInstalle = [] {
    g_pfnChargeurDefaut = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(&pChargeEntite);
    return true;
  }();
  static_cast<void>(bInstalle);
}

bool bUnSeulFils(xmlDocPtr pDocument) {
  int32_t n = 0;
  for (xmlNodePtr p = pDocument != nullptr ? pDocument->children : nullptr; p != nullptr; p = p->next) {
    n += bNoeudAccepte(p, -1) ? 1 : 0;
  }
  return n <= 1;
}

}  // namespace

uint32_t nDrapeauxSauveDepuisOptions(int32_t nOptions) {
  uint32_t n = 0;
  if ((nOptions & (0x8 | 0x100000)) != 0) n |= kSauveIndente;
  if ((nOptions & 0x2) != 0) n |= kSauveSansDeclaration;
  if ((nOptions & 0x4) != 0) n |= kSauveSansValidation;
  return n;
}

CXMLDocumentRido::~CXMLDocumentRido() { LacheDocument(); }

ITypeLangageVM* CXMLDocumentRido::vpGetTypeLangage() { return pclGetTypeXML(kTypeDocumentXML); }
int32_t CXMLDocumentRido::vnGetClasse() { return kTypeDocumentXML; }

void CXMLDocumentRido::vCopie(stCONTEXTECREATION*, void*, IObjetComposante* pclSource) {
  if (pclSource != nullptr) Copie(*static_cast<CXMLDocumentRido*>(pclSource->vpGetObjet()));
}

void CXMLDocumentRido::LacheDocument() {
  if (m_pDocument == nullptr) return;
  xmlDocPtr pDocument = m_pDocument;
  m_pDocument = nullptr;
  pDocument->_private = nullptr;
  if ((m_nDrapeaux & kDrapeauEmprunte) == 0) {
    AssureThreadXML();
    xmlFreeDoc(pDocument);
  }
  m_nDrapeaux &= ~kDrapeauEmprunte;
}

void CXMLDocumentRido::AttacheDocument(xmlDocPtr pDocument, bool bEmprunte) {
  LacheDocument();
  m_pDocument = pDocument;
  if (pDocument != nullptr) pDocument->_private = this;
  if (bEmprunte && pDocument != nullptr) {
    m_nDrapeaux |= kDrapeauEmprunte;
  } else {
    m_nDrapeaux &= ~kDrapeauEmprunte;
  }
}

xmlDocPtr CXMLDocumentRido::pDetacheDocument() {
  xmlDocPtr p = m_pDocument;
  if (p != nullptr) p->_private = nullptr;
  m_pDocument = nullptr;
  m_nDrapeaux &= ~kDrapeauEmprunte;
  return p;
}

xmlDocPtr CXMLDocumentRido::pCreeDocumentVide(const char* pszVersion, const char* pszEncodage) {
  AssureThreadXML();
  xmlDocPtr p = xmlNewDoc(X(pszVersion != nullptr ? pszVersion : "1.0"));
  if (p == nullptr) return nullptr;
  p->encoding = xmlStrdup(X(pszEncodage != nullptr && *pszEncodage != 0 ? pszEncodage : "UTF-8"));
  m_sMessages.clear();
  AttacheDocument(p, false);
  return p;
}

xmlDocPtr CXMLDocumentRido::pGetDocument() {
  return m_pDocument != nullptr ? m_pDocument : pCreeDocumentVide(nullptr, nullptr);
}

void CXMLDocumentRido::Vide() {
  m_sMessages.clear();
  LacheDocument();
}

void CXMLDocumentRido::Copie(CXMLDocumentRido& clAutre) {
  if (&clAutre == this) return;
  m_sMessages.clear();
  LacheDocument();
  if (clAutre.m_pDocument == nullptr) return;
  if ((clAutre.m_nDrapeaux & kDrapeauCharge) != 0) {
    // A freshly loaded document moves into the variable it is assigned to.
    const bool bEmprunte = (clAutre.m_nDrapeaux & kDrapeauEmprunte) != 0;
    AttacheDocument(clAutre.pDetacheDocument(), bEmprunte);
    m_sFichier = clAutre.m_sFichier;
    return;
  }
  AssureThreadXML();
  AttacheDocument(xmlCopyDoc(clAutre.m_pDocument, 1), false);
  if (m_pDocument != nullptr) {
    CopieBinairesSousArbre(reinterpret_cast<xmlNodePtr>(m_pDocument), reinterpret_cast<xmlNodePtr>(clAutre.m_pDocument));
  }
}

void CXMLDocumentRido::Transfere(CXMLDocumentRido& clAutre) {
  if (&clAutre == this) return;
  LacheDocument();
  const uint32_t nDrapeaux = clAutre.m_nDrapeaux;
  AttacheDocument(clAutre.pDetacheDocument(), (nDrapeaux & kDrapeauEmprunte) != 0);
  m_sMessages = clAutre.m_sMessages;
  m_nDerniereErreur = clAutre.m_nDerniereErreur;
  m_sFichier = clAutre.m_sFichier;
  m_nDrapeaux = nDrapeaux;
}

void CXMLDocumentRido::AjouteMessage(const char* pszTexte, int32_t nLigne, int32_t nColonne) {
  std::wstring sTexte = sDepuis1252(pszTexte);
  while (!sTexte.empty() && (sTexte.back() == L'\n' || sTexte.back() == L'\r')) sTexte.pop_back();
  if (nLigne != -1 && nColonne != -1) {
    CTString sFormate;
    if (bChargeChaineRessourceFormat(gstInfoModule, kMessagePosition, &sFormate, sTexte.c_str(), nLigne, nColonne)) {
      sTexte.assign(sFormate.pszGet());
    }
  }
  if (!m_sMessages.empty()) m_sMessages += L"\r\n";
  m_sMessages += sTexte;
}

bool CXMLDocumentRido::bCharge(const void* pOctets, size_t nOctets, const wchar_t* pszFichier, const wchar_t* pszBase,
                               CXError* pclErreur, uint32_t nOptions, const char* pszEncodage) {
  AssureThreadXML();
  m_sFichier.assign(pszFichier != nullptr ? pszFichier : L"");
  m_nDerniereErreur = 0;
  m_sMessages.clear();
  LacheDocument();
  if (nOctets > static_cast<size_t>(INT32_MAX)) nOctets = 0;
  const auto* pszOctets = static_cast<const char*>(nOctets > 0 ? pOctets : "");
  xmlDocPtr pDocument = nullptr;
  if ((nOptions & kChargeHTML) != 0) {
    htmlParserCtxtPtr pstContexte = htmlNewParserCtxt();
    if (pstContexte == nullptr) return false;
    pstContexte->sax->warning = &IgnoreMessageXML;
    pstContexte->sax->error = &IgnoreMessageXML;
    pstContexte->sax->fatalError = &IgnoreMessageXML;
    pstContexte->vctxt.error = &IgnoreMessageXML;
    pstContexte->vctxt.warning = &IgnoreMessageXML;
    pDocument = htmlCtxtReadMemory(pstContexte, pszOctets, static_cast<int>(nOctets), nullptr, nullptr, 0);
    htmlFreeParserCtxt(pstContexte);
  } else {
    InstalleChargeurEntites();
    xmlParserCtxtPtr pstContexte = xmlNewParserCtxt();
    if (pstContexte == nullptr) {
      LeveErreurXML(pclErreur, kErreurChargement);
      return false;
    }
    pstContexte->sax->serror = &SurErreurAnalyseXML;
    pstContexte->vctxt.error = &IgnoreMessageXML;
    pstContexte->vctxt.warning = &IgnoreMessageXML;
    pstContexte->_private = this;
    // Entity substitution never goes with the lifted size limits: a document
    // of nested entities would otherwise expand without bound.
    int nLibXML = (nOptions & kChargeEntites) != 0 ? XML_PARSE_NONET : XML_PARSE_HUGE | XML_PARSE_NONET;
    if ((nOptions & kChargeDTD) != 0) {
      nLibXML |= XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID;
      if (pszBase != nullptr && *pszBase != 0) {
        const std::string sBase = sVersUTF8(pszBase);
        pstContexte->directory = xmlParserGetDirectory(sBase.c_str());
      }
    }
    if ((nOptions & kChargeGardeBlancs) == 0) nLibXML |= XML_PARSE_NOBLANKS;
    if ((nOptions & kChargeEntites) != 0) nLibXML |= XML_PARSE_NOENT;
    const bool bSansExternes = (nOptions & kChargeEntites) != 0 && (nOptions & kChargeDTD) == 0;
    if (bSansExternes) t_pSansEntitesExternes = this;
    t_bPrefixeNonDeclare = false;
    pDocument = xmlCtxtReadMemory(pstContexte, pszOctets, static_cast<int>(nOctets), nullptr, pszEncodage, nLibXML);
    t_pSansEntitesExternes = nullptr;
    // A prefix without a declaration makes the document unreadable for
    // every namespace-aware reader: it is refused here too.
    if (t_bPrefixeNonDeclare) pstContexte->wellFormed = 0;
    if (!pstContexte->wellFormed || pDocument == nullptr) {
      if (pstContexte->errNo != XML_ERR_DOCUMENT_EMPTY) {
        m_nDerniereErreur = pstContexte->errNo != 0 ? pstContexte->errNo : XML_ERR_INTERNAL_ERROR;
        if (pDocument != nullptr) xmlFreeDoc(pDocument);
        pDocument = nullptr;
      } else {
        if (pDocument == nullptr) {
          pDocument = xmlNewDoc(pstContexte->version != nullptr ? pstContexte->version : X("1.0"));
        }
        if (pDocument != nullptr) {
          xmlFree(const_cast<xmlChar*>(pDocument->encoding));
          pDocument->encoding = xmlStrdup(X("UTF-8"));
        }
      }
    }
    xmlFreeParserCtxt(pstContexte);
  }
  AttacheDocument(pDocument, false);
  if (pclErreur != nullptr && m_pDocument == nullptr) {
    LeveErreurXML(pclErreur, kErreurChargement);
    if (!m_sMessages.empty()) pclErreur->AjouteDetail(m_sMessages.c_str());
  }
  return m_pDocument != nullptr;
}

namespace {

void RemplaceChamp(xmlDocPtr pDocument, const xmlChar*& pszChamp, const char* pszTexte) {
  if (pszChamp != nullptr && (pDocument->dict == nullptr || !xmlDictOwns(pDocument->dict, pszChamp))) {
    xmlFree(const_cast<xmlChar*>(pszChamp));
  }
  pszChamp = pszTexte != nullptr ? xmlStrdup(X(pszTexte)) : nullptr;
}

}  // namespace

void CXMLDocumentRido::SetEncodage(const char* pszEncodage) {
  if (m_pDocument == nullptr) {
    pCreeDocumentVide(nullptr, pszEncodage);
    return;
  }
  RemplaceChamp(m_pDocument, m_pDocument->encoding, pszEncodage);
}

void CXMLDocumentRido::SetVersion(const char* pszVersion) {
  if (m_pDocument == nullptr) {
    pCreeDocumentVide(pszVersion, nullptr);
    return;
  }
  RemplaceChamp(m_pDocument, m_pDocument->version, pszVersion);
}

std::wstring CXMLDocumentRido::sGetEncodageTexte() const {
  return m_pDocument == nullptr ? L"UTF-8" : sDepuis1252(C(m_pDocument->encoding));
}

std::wstring CXMLDocumentRido::sGetVersionTexte() const {
  return m_pDocument == nullptr ? L"1.0" : sDepuis1252(C(m_pDocument->version));
}

void CXMLDocumentRido::SetEncodageTexte(const wchar_t* pszEncodage) {
  std::string s = sVersUTF8(pszEncodage);
  if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 6) {
    const char* pszNom = pszEncodageDepuisNumero(std::atoi(s.c_str()));
    if (pszNom != nullptr) s = pszNom;
  }
  SetEncodage(s.c_str());
}

void CXMLDocumentRido::SetVersionTexte(const wchar_t* pszVersion) {
  std::string s;
  const int32_t n = pszVersion != nullptr ? nWideCharToMultiByte(1252, 0, pszVersion, -1, nullptr, 0, nullptr, nullptr) : 0;
  if (n > 1) {
    s.resize(static_cast<size_t>(n));
    nWideCharToMultiByte(1252, 0, pszVersion, -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
  }
  SetVersion(s.c_str());
}

int32_t CXMLDocumentRido::nNbFils() {
  xmlDocPtr pDocument = pGetDocument();
  int32_t n = 0;
  for (xmlNodePtr p = pDocument != nullptr ? pDocument->children : nullptr; p != nullptr; p = p->next) {
    n += bNoeudAccepte(p, -1) ? 1 : 0;
  }
  return n;
}

CXMLNoeudRido* CXMLDocumentRido::pclGetFils(int32_t i, CXError* pclErreur) {
  xmlDocPtr pDocument = pGetDocument();
  if (pDocument == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansArbre);
    return nullptr;
  }
  int32_t n = i;
  for (xmlNodePtr p = pDocument->children; p != nullptr && n >= 0; p = p->next) {
    if (bNoeudAccepte(p, -1) && n-- == 0) return CXMLNoeudRido::pclDepuisDocument(this, p);
  }
  LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(i + 1).c_str());
  return nullptr;
}

CXMLNoeudRido* CXMLDocumentRido::pclGetFilsNomme(const wchar_t* pszNom, bool bCree, CXError* pclErreur) {
  xmlDocPtr pDocument = pGetDocument();
  if (pDocument == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansArbre);
    return nullptr;
  }
  std::string sNom = sVersUTF8(pszNom);
  const size_t nDeuxPoints = sNom.find(':');
  std::string sLocal = nDeuxPoints == std::string::npos ? sNom : sNom.substr(nDeuxPoints + 1);
  for (xmlNodePtr p = pDocument->children; p != nullptr; p = p->next) {
    if (p->type == XML_ELEMENT_NODE && (sNom == C(p->name) || sLocal == C(p->name))) {
      return CXMLNoeudRido::pclDepuisDocument(this, p);
    }
  }
  if (!bCree) {
    LeveErreurXML(pclErreur, pDocument->type == XML_HTML_DOCUMENT_NODE ? kErreurNomAbsent : kErreurRacineAbsente,
                  pszNom != nullptr ? pszNom : L"");
    return nullptr;
  }
  // Only the prefix "xml" is in scope at the document level.
  if (nDeuxPoints != std::string::npos && sNom.compare(0, nDeuxPoints, "xml") != 0) sNom = sLocal;
  AssureThreadXML();
  xmlNodePtr pElement = xmlNewDocNode(pDocument, nullptr, X(sNom.c_str()), nullptr);
  if (pElement == nullptr || xmlAddChild(reinterpret_cast<xmlNodePtr>(pDocument), pElement) == nullptr) {
    if (pElement != nullptr) xmlFreeNode(pElement);
    return nullptr;
  }
  if (pclErreur != nullptr) pclErreur->Efface();
  CXMLNoeudRido* pcl = CXMLNoeudRido::pclDepuisDocument(this, pElement);
  pcl->SetProvisoire();
  return pcl;
}

bool CXMLDocumentRido::bInsereNoeud(CXMLNoeudRido& clNoeud, CXError* pclErreur, xmlNodePtr pAvant) {
  xmlNodePtr pNoeud = clNoeud.pGetNoeudLibXML(pclErreur);
  if (pNoeud == nullptr) return false;
  AssureThreadXML();
  MarqueArbresModifies();
  if (pAvant != nullptr) {
    xmlUnlinkNode(pNoeud);
    if (pNoeud->doc != pAvant->doc) xmlSetTreeDoc(pNoeud, pAvant->doc);
    DeplaceNoeud(pNoeud, pAvant, true);
    clNoeud.ChangeNoeud(pNoeud);
    return true;
  }
  xmlDocPtr pDocument = pGetDocument();
  xmlUnlinkNode(pNoeud);
  xmlNodePtr pInsere = pDocument != nullptr ? xmlAddChildList(reinterpret_cast<xmlNodePtr>(pDocument), pNoeud) : nullptr;
  if (pInsere == nullptr) {
    LeveErreurXML(pclErreur, kErreurInsertion);
    return false;
  }
  clNoeud.ChangeNoeud(pInsere);
  return true;
}

bool CXMLDocumentRido::bSupprimeFils(int32_t i, CXError* pclErreur) {
  xmlDocPtr pDocument = pGetDocument();
  int32_t n = i;
  for (xmlNodePtr p = pDocument != nullptr ? pDocument->children : nullptr; p != nullptr; p = p->next) {
    if (bNoeudAccepte(p, -1) && n-- == 0) {
      SupprimeNoeudXML(p);
      return true;
    }
  }
  LeveErreurXML(pclErreur, kErreurIndice, std::to_wstring(i + 1).c_str());
  return false;
}

bool CXMLDocumentRido::bCreeRacine(const wchar_t* pszNom, CXMLNoeudRido** ppclNoeud) {
  std::string sNom;
  NomXMLValide(pszNom, sNom, 3);
  xmlDocPtr pDocument = pGetDocument();
  if (pDocument == nullptr || sNom.empty()) return false;
  AssureThreadXML();
  xmlNodePtr pElement = xmlNewDocNode(pDocument, nullptr, X(sNom.c_str()), nullptr);
  if (pElement == nullptr) return false;
  xmlAddChild(reinterpret_cast<xmlNodePtr>(pDocument), pElement);
  if (ppclNoeud != nullptr) *ppclNoeud = CXMLNoeudRido::pclDepuisDocument(this, pElement);
  return true;
}

CXPathResultatRido* CXMLDocumentRido::pEvalueXPath(const wchar_t* pszExpression, CXError* pclErreur) {
  auto* pclResultat = new CXPathResultatRido;
  CXPathExpression* pclExpression = CXPathExpression::pclCompile(sVersUTF8(pszExpression).c_str(), pclErreur);
  if (pclExpression == nullptr) return pclResultat;
  if (pclExpression->bEvalue(this, pclErreur)) pclResultat->Remplit(*pclExpression);
  pclExpression->Libere();
  return pclResultat;
}

bool CXMLDocumentRido::vbSauveVers(IContenuXMLSortie& clCible, uint32_t nDrapeaux, CXError* pclErreur) {
  if (m_pDocument == nullptr) return false;
  std::string sTemporaire;
  std::string* psTampon = clCible.vpGetTampon();
  std::string& s = psTampon != nullptr ? *psTampon : sTemporaire;
  xmlResetLastError();
  if (!CSauveXML(m_pDocument, nullptr).bSauve(s, nDrapeaux, nullptr)) {
    if (pclErreur != nullptr) {
      const xmlError* pstErreur = xmlGetLastError();
      std::wstring sArgument;
      if (pstErreur != nullptr && pstErreur->code == XML_SAVE_UNKNOWN_ENCODING) {
        CXYString<wchar_t> sMessage;
        if (bChargeChaineRessourceXY(gstInfoModule, kMessageEncodageInconnu, sMessage, nullptr, stLANGUE{0, 0})) {
          sArgument.assign(sMessage.pGetTexte() != nullptr ? sMessage.pGetTexte() : L"");
        }
        sArgument += L"\r\n";
      }
      LeveErreurXML(pclErreur, kErreurEcriture, sArgument.c_str());
      if (pstErreur != nullptr && pstErreur->message != nullptr) {
        pclErreur->AjouteDetail(sDepuis1252(pstErreur->message).c_str());
      }
    }
    return false;
  }
  return psTampon != nullptr || clCible.vbEcritContenu(s.data(), s.size(), pclErreur);
}

bool CXMLDocumentRido::bSauve(CXError* pclErreur, const wchar_t* pszChemin, int32_t nOptions) {
  pGetDocument();
  if (!bUnSeulFils(m_pDocument)) {
    LeveErreurXML(pclErreur, kErreurPlusieursRacines);
    return false;
  }
  const std::wstring sChemin = pszChemin != nullptr && *pszChemin != 0 ? std::wstring(pszChemin) : m_sFichier;
  if (sChemin.empty()) {
    LeveErreurXML(pclErreur, kErreurSansFichier);
    return false;
  }
  CContenuXMLSortieFichier clCible(sChemin.c_str());
  if (!vbSauveVers(clCible, nDrapeauxSauveDepuisOptions(nOptions), pclErreur)) return false;
  m_sFichier = sChemin;
  return true;
}

std::string CXMLDocumentRido::sExporteTexte(CXError* pclErreur, int32_t nOptions) {
  std::string s;
  CContenuXMLSortieMemoire clCible(s);
  if (!vbSauveVers(clCible, nDrapeauxSauveDepuisOptions(nOptions), pclErreur)) s.clear();
  return s;
}
