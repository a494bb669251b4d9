#include "xml/xsd/document_xsd.h"

#include <libxml/uri.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <string_view>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "xml/dom/erreurs_xml.h"

namespace {

constexpr uint32_t kErreurCompilation = 40058;
constexpr int32_t kNiveauCompilation = 2;
constexpr int kCodeReferenceNonResolue = 3004;  // XML_SCHEMAP_SRC_RESOLVE

constexpr const char* kEspaceXSD = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kEspaceXML = "http://www.w3.org/XML/1998/namespace";
constexpr const char* kEspaceEncodageSOAP = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* kPrefixeImport = "zvxsd-import:";

// The schema of the xml: attributes, as the W3C publishes it in substance.
constexpr const char* kSchemaXML = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="http://www.w3.org/XML/1998/namespace" xml:lang="en">
  <xs:attribute name="lang">
    <xs:simpleType><xs:union memberTypes="xs:language"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value=""/></xs:restriction></xs:simpleType></xs:union></xs:simpleType>
  </xs:attribute>
  <xs:attribute name="space">
    <xs:simpleType><xs:restriction base="xs:NCName"><xs:enumeration value="default"/><xs:enumeration value="preserve"/></xs:restriction></xs:simpleType>
  </xs:attribute>
  <xs:attribute name="base" type="xs:anyURI"/>
  <xs:attribute name="id" type="xs:ID"/>
  <xs:attributeGroup name="specialAttrs">
    <xs:attribute ref="xml:base"/>
    <xs:attribute ref="xml:lang"/>
    <xs:attribute ref="xml:space"/>
    <xs:attribute ref="xml:id"/>
  </xs:attributeGroup>
</xs:schema>
)";

bool bSansCasse(std::string_view a, std::string_view b) {
  if (a.size() < b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

bool bEstHTTP(std::string_view s) { return bSansCasse(s, "http://") || bSansCasse(s, "https://"); }

// Locations of the xml: schema that imports name; all are answered offline.
bool bEmplacementSchemaXML(std::string_view s) {
  static constexpr std::string_view k[] = {"http://www.w3.org/2001/xml.xsd", "http://www.w3.org/2001/03/xml.xsd",
                                           "https://www.w3.org/2001/xml.xsd", "https://www.w3.org/2001/03/xml.xsd",
                                           "http://www.w3.org/XML/1998/namespace.xsd"};
  for (const auto& e : k) {
    if (s == e) return true;
  }
  return false;
}

// Texts that a load in progress on this thread serves under internal
// locations (imports without schemaLocation).
thread_local std::map<std::string, std::string>* t_pTextesImport = nullptr;

struct CLectureMemoire {
  const std::string* pTexte;
  std::string sCopie;
  size_t nPosition = 0;
};

int nReconnait(const char* pszURI) {
  if (pszURI == nullptr) return 0;
  if (bEmplacementSchemaXML(pszURI)) return 1;
  return t_pTextesImport != nullptr && t_pTextesImport->count(pszURI) != 0 ? 1 : 0;
}

void* pOuvre(const char* pszURI) {
  auto* p = new CLectureMemoire;
  if (bEmplacementSchemaXML(pszURI)) {
    p->sCopie = kSchemaXML;
  } else {
    p->sCopie = t_pTextesImport->at(pszURI);
  }
  p->pTexte = &p->sCopie;
  return p;
}

int nLit(void* pContexte, char* pBuffer, int nTaille) {
  auto* p = static_cast<CLectureMemoire*>(pContexte);
  const size_t n = std::min(static_cast<size_t>(nTaille), p->pTexte->size() - p->nPosition);
  std::memcpy(pBuffer, p->pTexte->data() + p->nPosition, n);
  p->nPosition += n;
  return static_cast<int>(n);
}

int nFerme(void* pContexte) {
  delete static_cast<CLectureMemoire*>(pContexte);
  return 0;
}

void InstalleLecteurSchemas() {
  static std::once_flag s_bFait;
  std::call_once(s_bFait, [] {
    xmlInitParser();
    xmlRegisterInputCallbacks(&nReconnait, &pOuvre, &nLit, &nFerme);
  });
}

std::wstring Large(const char* psz) {
  const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8(psz != nullptr ? psz : "");
  return std::wstring(w.pszGet() != nullptr ? w.pszGet() : L"", static_cast<size_t>(w.nLongueur()));
}

std::string UTF8(const wchar_t* psz) {
  const CXYString<char> a = sUTF8DepuisTexteW(psz != nullptr ? psz : L"");
  return std::string(a.pszGet() != nullptr ? a.pszGet() : "", static_cast<size_t>(a.nLongueur()));
}

struct CContexteMessages {
  CDocumentXSD* pDocument;
  bool bAvertissements;
};

// The compiler's messages; a reference that does not resolve names the
// namespace that is missing.
void RecoitErreur(void* pContexte, xmlErrorPtr pErreur) {
  auto* p = static_cast<CContexteMessages*>(pContexte);
  if (pErreur == nullptr || (pErreur->level == XML_ERR_WARNING && !p->bAvertissements)) return;
  std::string s = pErreur->message != nullptr ? pErreur->message : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  // libxml2's texts are UTF-8: names with accents stay readable.
  p->pDocument->AjouteMessage(Large(s.c_str()));
  if (pErreur->code != kCodeReferenceNonResolue) return;
  size_t nDebut = std::string::npos, nFin = std::string::npos;
  const size_t nQName = s.find("The QName value");
  if (nQName != std::string::npos) {
    nDebut = s.find('{', nQName);
    if (nDebut == std::string::npos) nDebut = s.find('{');
    if (nDebut != std::string::npos) nFin = s.find('}', nDebut);
    if (nFin != std::string::npos) p->pDocument->AjouteEspaceNomNonResolu(s.substr(nDebut + 1, nFin - nDebut - 1).c_str());
  } else if (s.find("an import statement.") != std::string::npos) {
    nFin = s.rfind('\'');
    if (nFin != std::string::npos && nFin > 0) nDebut = s.rfind('\'', nFin - 1);
    if (nDebut != std::string::npos) p->pDocument->AjouteEspaceNomNonResolu(s.substr(nDebut + 1, nFin - nDebut - 1).c_str());
  }
}

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }

bool bMemeTexte(const xmlChar* a, const xmlChar* b) { return xmlStrEqual(a, b) != 0; }

// An entry of a compiled schema's import table, as libxml2 2.9 and 2.10 lay
// it out; its last field is the imported schema, whose own tables hold the
// imported declarations.
struct stIMPORTSCHEMA {
  int nGenre;
  int nDrapeaux;
  const xmlChar* pszEmplacement;
  const xmlChar* pszEspaceOrigine;
  const xmlChar* pszEspace;
  xmlDocPtr pDocument;
  void* pRelations;
  int nTrouve;
  int nAnalyse;
  int nImporte;
  int nGardeDocument;
  void* pGlobaux;
  void* pLocaux;
  xmlSchemaPtr pSchema;
};

bool bEspaceVide(const xmlChar* p) { return p == nullptr || *p == 0; }

// An import element of the XML Schema namespace.
bool bEstElementXSD(xmlNodePtr p, const char* pszNom) {
  return p != nullptr && p->type == XML_ELEMENT_NODE && p->ns != nullptr && bMemeTexte(p->ns->href, X(kEspaceXSD)) &&
         bMemeTexte(p->name, X(pszNom));
}

std::string Attribut(xmlNodePtr p, const char* pszNom) {
  xmlChar* v = xmlGetNoNsProp(p, X(pszNom));
  std::string s = v != nullptr ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

}  // namespace

CDocumentXSD::CDocumentXSD() { InstalleLecteurSchemas(); }

CDocumentXSD::~CDocumentXSD() { Vide(); }

int32_t CDocumentXSD::vnAddRef() { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }

int32_t CDocumentXSD::vnRelease() {
  const int32_t n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
  if (n == 0) delete this;
  return n;
}

void CDocumentXSD::Vide() {
  m_sMessages.clear();
  m_espacesNonResolus.clear();
  if (m_pSchema != nullptr) xmlSchemaFree(m_pSchema);
  m_pSchema = nullptr;
  if (m_pDocument != nullptr) xmlFreeDoc(m_pDocument);
  m_pDocument = nullptr;
  std::lock_guard<std::recursive_mutex> l(m_verrou);
  m_elements.clear();
  m_types.clear();
  m_nDrapeaux = 0;
}

void* CDocumentXSD::pGetParticule(const void* pItem) const {
  const auto i = m_particules.find(pItem);
  return i != m_particules.end() ? i->second : nullptr;
}

bool CDocumentXSD::bRetireParticule(const void* pItem, const void* pParticule) {
  const auto i = m_particules.find(pItem);
  if (i == m_particules.end() || i->second != pParticule) return false;
  m_particules.erase(i);
  return true;
}

void CDocumentXSD::AjouteMessage(const std::wstring& s) {
  if (!m_sMessages.empty()) m_sMessages.append(L"\r\n");
  m_sMessages.append(s);
}

void CDocumentXSD::AjouteEspaceNomNonResolu(const char* pszEspace) {
  if (pszEspace != nullptr) m_espacesNonResolus.insert(pszEspace);
}

void CDocumentXSD::AjouteDocumentSchema(xmlDocPtr pDocument, const char* pszEspaceNom) {
  if (pDocument == nullptr || pszEspaceNom == nullptr) return;
  m_documentsEnregistres[pszEspaceNom] = pDocument;
}

std::string CDocumentXSD::EchappeEmplacement(const std::string& sUTF8) {
  std::string s = sUTF8;
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  if (bEstHTTP(s)) {
    std::string r;
    for (const char c : s) {
      if (c == ' ') {
        r.append("%20");
      } else {
        r.push_back(c);
      }
    }
    return r;
  }
  xmlChar* p = xmlURIEscapeStr(X(s.c_str()), X(":/?_.#&;=@"));
  std::string r = p != nullptr ? reinterpret_cast<const char*>(p) : "";
  xmlFree(p);
  return r;
}

std::wstring CDocumentXSD::DesechappeEmplacement(const std::string& sUTF8) {
  if (bEstHTTP(sUTF8)) {
    std::wstring w = Large(sUTF8.c_str());
    for (size_t n; (n = w.find(L"%20")) != std::wstring::npos;) w.replace(n, 3, L" ");
    return w;
  }
  char* p = xmlURIUnescapeString(sUTF8.c_str(), 0, nullptr);
  std::wstring w = Large(p);
  xmlFree(p);
  return w;
}

bool CDocumentXSD::bCompile(xmlDocPtr pDocument, bool bAvertissements, CXError* pclErreur, bool bDoublePourcent) {
  m_pDocument = pDocument;
  xmlSchemaParserCtxtPtr pContexte = xmlSchemaNewDocParserCtxt(pDocument);
  if (pContexte == nullptr) return false;
  CContexteMessages stMessages{this, bAvertissements};
  xmlSchemaSetParserStructuredErrors(pContexte, &RecoitErreur, &stMessages);
  m_pSchema = xmlSchemaParse(pContexte);
  xmlSchemaFreeParserCtxt(pContexte);
  if (m_pSchema != nullptr) return true;
  if (bDoublePourcent) {
    for (size_t n = 0; (n = m_sMessages.find(L'%', n)) != std::wstring::npos; n += 2) m_sMessages.insert(n, 1, L'%');
  }
  if (pclErreur != nullptr) {
    LeveErreurXML(pclErreur, kErreurCompilation);
    pclErreur->SetNiveau(kNiveauCompilation);
    pclErreur->SetMessageSysteme(m_sMessages.c_str());
  }
  return false;
}

bool CDocumentXSD::bChargeTexte(const char* pTexte, int32_t nLongueur, CXError* pclErreur, int32_t nOptions,
                                const wchar_t* pszEmplacement) {
  Vide();
  m_nDrapeaux = static_cast<uint16_t>(nOptions & kAvecEncodageSOAP);
  if (pTexte == nullptr || nLongueur <= 0) return false;
  std::string sBase;
  if (pszEmplacement != nullptr && *pszEmplacement != 0) sBase = EchappeEmplacement(UTF8(pszEmplacement));
  // Parsed here so that the tree carries the base location; no network for
  // the document's own DTD.
  xmlDocPtr p = xmlReadMemory(pTexte, nLongueur, sBase.empty() ? nullptr : sBase.c_str(), nullptr, XML_PARSE_NONET);
  if (p == nullptr) {
    const xmlError* e = xmlGetLastError();
    std::string s = e != nullptr && e->message != nullptr ? e->message : "not an XML document";
    while (!s.empty() && s.back() == '\n') s.pop_back();
    AjouteMessage(Large(s.c_str()));
    if (pclErreur != nullptr) {
      LeveErreurXML(pclErreur, kErreurCompilation);
      pclErreur->SetNiveau(kNiveauCompilation);
      pclErreur->SetMessageSysteme(m_sMessages.c_str());
    }
    return false;
  }
  return bCompile(p, true, pclErreur, false);
}

bool CDocumentXSD::bChargeTexteAvecSources(const std::string& sTexte, const std::map<std::string, std::string>& sources,
                                           CXError* pclErreur) {
  auto copie = sources;
  t_pTextesImport = &copie;
  const bool b = bChargeTexte(sTexte.data(), static_cast<int32_t>(sTexte.size()), pclErreur, 0, nullptr);
  t_pTextesImport = nullptr;
  return b;
}

std::string CDocumentXSD::sTexteSchema() const {
  if (m_pDocument == nullptr) return {};
  xmlChar* p = nullptr;
  int n = 0;
  xmlDocDumpMemory(m_pDocument, &p, &n);
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  xmlFree(p);
  return s;
}

const char* CDocumentXSD::pszEmplacementInterne() { return "zvxsd-import:principal"; }

bool CDocumentXSD::bChargeDocument(xmlDocPtr pDocument, const char* pszEmplacement, CXError* pclErreur) {
  Vide();
  if (pDocument == nullptr) return false;
  xmlDocPtr p = xmlCopyDoc(pDocument, 1);
  if (p == nullptr) {
    LeveErreurXML(pclErreur, 25193);
    return false;
  }
  if (p->URL != nullptr) xmlFree(const_cast<xmlChar*>(p->URL));
  p->URL = pszEmplacement != nullptr ? xmlStrdup(X(pszEmplacement)) : nullptr;
  // Imports without a location: a registered document of the namespace
  // answers under an internal location.
  std::map<std::string, std::string> textes;
  xmlNodePtr pRacine = xmlDocGetRootElement(p);
  for (xmlNodePtr n = pRacine != nullptr ? pRacine->children : nullptr; n != nullptr; n = n->next) {
    if (!bEstElementXSD(n, "import") || xmlHasProp(n, X("schemaLocation")) != nullptr) continue;
    const std::string sEspace = Attribut(n, "namespace");
    const auto i = m_documentsEnregistres.find(sEspace);
    std::string sEmplacement;
    if (i != m_documentsEnregistres.end()) {
      xmlChar* pTexte = nullptr;
      int nTaille = 0;
      xmlDocDumpMemory(i->second, &pTexte, &nTaille);
      sEmplacement = kPrefixeImport + std::to_string(textes.size());
      textes[sEmplacement].assign(reinterpret_cast<const char*>(pTexte), static_cast<size_t>(nTaille));
      xmlFree(pTexte);
    } else if (sEspace == kEspaceXML) {
      sEmplacement = "http://www.w3.org/2001/03/xml.xsd";
    }
    if (!sEmplacement.empty()) xmlSetProp(n, X("schemaLocation"), X(sEmplacement.c_str()));
  }
  t_pTextesImport = &textes;
  const bool b = bCompile(p, false, pclErreur, true);
  t_pTextesImport = nullptr;
  return b;
}

void CDocumentXSD::ConstruitListes() {
  std::lock_guard<std::recursive_mutex> l(m_verrou);
  if ((m_nDrapeaux & 3) != 0 || m_pSchema == nullptr) return;
  // The main schema's tables hold its own and included declarations; each
  // imported schema has tables of its own. The built-in namespaces are left
  // out.
  auto bGarde = [this](const xmlChar* pEspace) {
    if (pEspace == nullptr) return true;
    if (bMemeTexte(pEspace, X(kEspaceXSD)) || bMemeTexte(pEspace, X(kEspaceXML))) return false;
    return (m_nDrapeaux & kAvecEncodageSOAP) != 0 || !bMemeTexte(pEspace, X(kEspaceEncodageSOAP));
  };
  std::function<void(void*)> fElement = [&](void* p) {
    auto* e = static_cast<xmlSchemaElementPtr>(p);
    if (bGarde(e->targetNamespace)) m_elements.push_back(e);
  };
  std::function<void(void*)> fType = [&](void* p) {
    auto* t = static_cast<xmlSchemaTypePtr>(p);
    if (bGarde(t->targetNamespace)) m_types.push_back(t);
  };
  auto Parcours = [](void* pLoad, void* pData, const xmlChar*) { (*static_cast<std::function<void(void*)>*>(pData))(pLoad); };
  std::vector<xmlSchemaPtr> schemas{m_pSchema};
  if (m_pSchema->schemasImports != nullptr && xmlHashSize(m_pSchema->schemasImports) > 1) {
    std::function<void(void*)> fImport = [&](void* p) {
      xmlSchemaPtr pImporte = static_cast<stIMPORTSCHEMA*>(p)->pSchema;
      if (pImporte != nullptr && std::find(schemas.begin(), schemas.end(), pImporte) == schemas.end()) schemas.push_back(pImporte);
    };
    xmlHashScan(m_pSchema->schemasImports, Parcours, &fImport);
  }
  for (xmlSchemaPtr p : schemas) {
    if (p->elemDecl != nullptr) xmlHashScan(p->elemDecl, Parcours, &fElement);
    if (p->typeDecl != nullptr) xmlHashScan(p->typeDecl, Parcours, &fType);
  }
  m_nDrapeaux |= 3;
}

int32_t CDocumentXSD::nNbElementsGlobaux() {
  ConstruitListes();
  return static_cast<int32_t>(m_elements.size());
}

int32_t CDocumentXSD::nNbTypesGlobaux() {
  ConstruitListes();
  return static_cast<int32_t>(m_types.size());
}

xmlSchemaElementPtr CDocumentXSD::pGetElementGlobal(int32_t nIndice) {
  ConstruitListes();
  return nIndice >= 0 && static_cast<size_t>(nIndice) < m_elements.size() ? m_elements[static_cast<size_t>(nIndice)] : nullptr;
}

xmlSchemaTypePtr CDocumentXSD::pGetTypeGlobal(int32_t nIndice) {
  ConstruitListes();
  return nIndice >= 0 && static_cast<size_t>(nIndice) < m_types.size() ? m_types[static_cast<size_t>(nIndice)] : nullptr;
}

xmlSchemaElementPtr CDocumentXSD::pChercheElement(const char* pszNom) {
  ConstruitListes();
  for (xmlSchemaElementPtr e : m_elements) {
    if (bMemeTexte(e->name, X(pszNom))) return e;
  }
  return nullptr;
}

namespace {

template <class T>
T* pChercheNS(const std::vector<T*>& v, const char* pszNom, const char* pszEspace) {
  for (T* p : v) {
    if (!bMemeTexte(p->name, X(pszNom))) continue;
    const bool bVide = pszEspace == nullptr || *pszEspace == 0;
    if (bVide && bEspaceVide(p->targetNamespace)) return p;
    if (!bVide && p->targetNamespace != nullptr && bMemeTexte(p->targetNamespace, X(pszEspace))) return p;
  }
  return nullptr;
}

template <class T>
T* pChercheUnique(const std::vector<T*>& v, const char* pszNom, bool& bAmbigu) {
  bAmbigu = false;
  T* pTrouve = nullptr;
  for (T* p : v) {
    if (!bMemeTexte(p->name, X(pszNom))) continue;
    if (pTrouve != nullptr) {
      bAmbigu = true;
      return nullptr;
    }
    pTrouve = p;
  }
  return pTrouve;
}

}  // namespace

xmlSchemaElementPtr CDocumentXSD::pChercheElementNS(const char* pszNom, const char* pszEspace) {
  if (pszNom == nullptr || *pszNom == 0 || m_pSchema == nullptr) return nullptr;
  ConstruitListes();
  return pChercheNS(m_elements, pszNom, pszEspace);
}

xmlSchemaTypePtr CDocumentXSD::pChercheTypeNS(const char* pszNom, const char* pszEspace) {
  if (pszNom == nullptr || *pszNom == 0 || m_pSchema == nullptr) return nullptr;
  ConstruitListes();
  return pChercheNS(m_types, pszNom, pszEspace);
}

xmlSchemaElementPtr CDocumentXSD::pChercheElementUnique(const char* pszNom, bool& bAmbigu) {
  if (pszNom == nullptr || *pszNom == 0 || m_pSchema == nullptr) return nullptr;
  ConstruitListes();
  return pChercheUnique(m_elements, pszNom, bAmbigu);
}

xmlSchemaTypePtr CDocumentXSD::pChercheTypeUnique(const char* pszNom, bool& bAmbigu) {
  if (pszNom == nullptr || *pszNom == 0 || m_pSchema == nullptr) return nullptr;
  ConstruitListes();
  return pChercheUnique(m_types, pszNom, bAmbigu);
}

const char* CDocumentXSD::pszGetEspaceNomCible() const {
  return m_pSchema != nullptr ? reinterpret_cast<const char*>(m_pSchema->targetNamespace) : nullptr;
}

void CDocumentXSD::RecupereEmplacements(std::vector<std::wstring>& tab) {
  if (m_pSchema == nullptr || m_pDocument == nullptr) return;
  // From the schema documents themselves: imports first, then includes,
  // each level after the one that names it.
  std::vector<std::string> imports, inclusions;
  std::set<std::string> vus;
  std::function<void(xmlDocPtr)> Parcours = [&](xmlDocPtr pDoc) {
    xmlNodePtr pRacine = xmlDocGetRootElement(pDoc);
    for (xmlNodePtr n = pRacine != nullptr ? pRacine->children : nullptr; n != nullptr; n = n->next) {
      const bool bImport = bEstElementXSD(n, "import");
      if (!bImport && !bEstElementXSD(n, "include") && !bEstElementXSD(n, "redefine")) continue;
      const std::string sLieu = Attribut(n, "schemaLocation");
      if (sLieu.empty()) continue;
      xmlChar* pAbsolu = xmlBuildURI(X(sLieu.c_str()), pDoc->URL);
      const std::string s = pAbsolu != nullptr ? reinterpret_cast<const char*>(pAbsolu) : sLieu;
      xmlFree(pAbsolu);
      (bImport ? imports : inclusions).push_back(s);
      if (!vus.insert(s).second || s.rfind(kPrefixeImport, 0) == 0 || bEmplacementSchemaXML(s)) continue;
      xmlDocPtr pFils = xmlReadFile(s.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
      if (pFils != nullptr) {
        Parcours(pFils);
        xmlFreeDoc(pFils);
      }
    }
  };
  Parcours(m_pDocument);
  for (const auto& s : imports) tab.push_back(DesechappeEmplacement(s));
  for (const auto& s : inclusions) tab.push_back(DesechappeEmplacement(s));
}
