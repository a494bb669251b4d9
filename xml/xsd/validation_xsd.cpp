#include "xml/xsd/validation_xsd.h"

#include <libxml/uri.h>

#include <sstream>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/content/contenu_initialise.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/xsd/document_xsd.h"

namespace {

constexpr const char* kEspaceInstance = "http://www.w3.org/2001/XMLSchema-instance";

std::wstring Large(const char* psz) {
  const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8(psz != nullptr ? psz : "");
  return std::wstring(w.pszGet() != nullptr ? w.pszGet() : L"", static_cast<size_t>(w.nLongueur()));
}

void Recueille(void* pContexte, xmlErrorPtr pErreur) {
  if (pErreur == nullptr || pErreur->message == nullptr) return;
  auto& s = *static_cast<std::wstring*>(pContexte);
  std::wstring w = Large(pErreur->message);
  while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r')) w.pop_back();
  if (!s.empty()) s.append(L"\r\n");
  s.append(w);
}

template <class F>
bool bValide(xmlSchemaPtr pSchema, std::wstring& sMessages, F f) {
  sMessages.clear();
  if (pSchema == nullptr) return false;
  xmlSchemaValidCtxtPtr p = xmlSchemaNewValidCtxt(pSchema);
  if (p == nullptr) return false;
  xmlSchemaSetValidStructuredErrors(p, &Recueille, &sMessages);
  const int n = f(p);
  xmlSchemaFreeValidCtxt(p);
  return n == 0;
}

std::string Attribut(xmlNodePtr p, const char* pszNom) {
  xmlChar* v = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>(pszNom), reinterpret_cast<const xmlChar*>(kEspaceInstance));
  std::string s = v != nullptr ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

std::string Echappe(const std::string& s) {
  std::string r;
  for (const char c : s) {
    switch (c) {
      case '&': r.append("&amp;"); break;
      case '<': r.append("&lt;"); break;
      case '"': r.append("&quot;"); break;
      default: r.push_back(c);
    }
  }
  return r;
}

bool bEchecValidation(CXError* pclErreur, const std::wstring& sMessages) {
  if (pclErreur != nullptr) {
    LeveErreurXML(pclErreur, kErreurInvalide);
    if (!sMessages.empty()) pclErreur->AjouteDetail(sMessages.c_str());
  }
  return false;
}

}  // namespace

bool bValideDocumentSchema(xmlSchemaPtr pSchema, xmlDocPtr pDocument, std::wstring& sMessages) {
  return pDocument != nullptr && bValide(pSchema, sMessages, [&](xmlSchemaValidCtxtPtr p) { return xmlSchemaValidateDoc(p, pDocument); });
}

bool bValideElementSchema(xmlSchemaPtr pSchema, xmlNodePtr pElement, std::wstring& sMessages) {
  return pElement != nullptr && pElement->type == XML_ELEMENT_NODE &&
         bValide(pSchema, sMessages, [&](xmlSchemaValidCtxtPtr p) { return xmlSchemaValidateOneElement(p, pElement); });
}

bool bValideElementType(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType, xmlNodePtr pElement, std::wstring& sMessages) {
  sMessages.clear();
  if (pclDocument == nullptr || pType == nullptr || pElement == nullptr || pElement->type != XML_ELEMENT_NODE) return false;
  if (pType->name == nullptr) return bValideElementSchema(pclDocument->pGetSchema(), pElement, sMessages);
  const std::string sEspaceNoeud = pElement->ns != nullptr ? reinterpret_cast<const char*>(pElement->ns->href) : "";
  const std::string sEspaceType = pType->targetNamespace != nullptr ? reinterpret_cast<const char*>(pType->targetNamespace) : "";
  const bool bPredefini = pType->type == XML_SCHEMA_TYPE_BASIC;
  std::ostringstream o;
  o << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified")";
  if (!sEspaceNoeud.empty()) o << " targetNamespace=\"" << Echappe(sEspaceNoeud) << "\"";
  if (!sEspaceType.empty()) o << " xmlns:t=\"" << Echappe(sEspaceType) << "\"";
  o << ">";
  // The type's schema by its own location when it has one, so that its
  // relative imports still resolve; from its text otherwise.
  const std::string sLieu = pclDocument->pszEmplacement() != nullptr ? Echappe(pclDocument->pszEmplacement())
                                                                       : CDocumentXSD::pszEmplacementInterne();
  if (!bPredefini) {
    // The type's schema joins as an include when it shares the namespace.
    if (sEspaceType == sEspaceNoeud) {
      o << "<xs:include schemaLocation=\"" << sLieu << "\"/>";
    } else {
      o << "<xs:import " << (sEspaceType.empty() ? "" : "namespace=\"" + Echappe(sEspaceType) + "\" ") << "schemaLocation=\"" << sLieu << "\"/>";
    }
  }
  o << "<xs:element name=\"" << Echappe(reinterpret_cast<const char*>(pElement->name)) << "\" type=\""
    << (bPredefini ? "xs:" : sEspaceType.empty() ? "" : "t:") << Echappe(reinterpret_cast<const char*>(pType->name))
    << "\"/></xs:schema>";
  auto* pclEnveloppe = new CDocumentXSD;
  const bool bCompile = pclEnveloppe->bChargeTexteAvecSources(
      o.str(), {{CDocumentXSD::pszEmplacementInterne(), pclDocument->sTexteSchema()}}, nullptr);
  const bool b = bCompile && bValideElementSchema(pclEnveloppe->pGetSchema(), pElement, sMessages);
  if (!bCompile) sMessages = pclEnveloppe->sGetMessages();
  pclEnveloppe->vnRelease();
  return b;
}

CDocumentXSD* pclSchemaDuDocument(xmlDocPtr pDocument, CXError* pclErreur) {
  xmlNodePtr pRacine = pDocument != nullptr ? xmlDocGetRootElement(pDocument) : nullptr;
  if (pRacine == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansSchema);
    return nullptr;
  }
  // A schema that imports every location named, resolved against the
  // document's own location.
  const std::string sPaires = Attribut(pRacine, "schemaLocation");
  const std::string sSansEspace = Attribut(pRacine, "noNamespaceSchemaLocation");
  std::string sBase = pDocument->URL != nullptr ? reinterpret_cast<const char*>(pDocument->URL) : "";
  if (sBase.empty() && pDocument->_private != nullptr) {
    const std::wstring& sFichier = static_cast<CXMLDocumentRido*>(pDocument->_private)->sGetFichier();
    const CXYString<char> a = sUTF8DepuisTexteW(sFichier.c_str());
    sBase = CDocumentXSD::EchappeEmplacement(a.pszGet() != nullptr ? a.pszGet() : "");
  }
  std::ostringstream o;
  o << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">)";
  int nImports = 0;
  auto Importe = [&](const std::string& sEspace, const std::string& sLieu) {
    xmlChar* p = xmlBuildURI(reinterpret_cast<const xmlChar*>(sLieu.c_str()), reinterpret_cast<const xmlChar*>(sBase.c_str()));
    const std::string sAbsolu = p != nullptr ? reinterpret_cast<const char*>(p) : sLieu;
    xmlFree(p);
    // A schema without namespace is included: the wrapper has none either.
    if (sEspace.empty()) {
      o << "<xs:include ";
    } else {
      o << "<xs:import namespace=\"" << Echappe(sEspace) << "\" ";
    }
    o << "schemaLocation=\"" << Echappe(sAbsolu) << "\"/>";
    ++nImports;
  };
  std::istringstream i(sPaires);
  std::string sEspace, sLieu;
  while (i >> sEspace >> sLieu) Importe(sEspace, sLieu);
  if (!sSansEspace.empty()) Importe("", sSansEspace);
  o << "</xs:schema>";
  if (nImports == 0) {
    LeveErreurXML(pclErreur, kErreurSansSchema);
    return nullptr;
  }
  auto* pclSchema = new CDocumentXSD;
  const std::string s = o.str();
  if (!pclSchema->bChargeTexte(s.data(), static_cast<int32_t>(s.size()), pclErreur, 0, nullptr)) {
    pclSchema->vnRelease();
    return nullptr;
  }
  return pclSchema;
}

CDocumentXSD* pclChargeSchemaValeur(const CAny& clSource, int32_t nMode, int32_t nOptions, CXError* pclErreur) {
  CContenuInitialise clLecteur;
  CAny clContenu;
  if (!clLecteur.bLitContenuSansProjet(clSource, nMode, clContenu)) {
    if (pclErreur != nullptr) *pclErreur = clLecteur.Erreur();
    return nullptr;
  }
  std::wstring sLieu;
  if (clLecteur.nGetTypeSource(clSource, nMode) == kSourceFichier) sLieu = clLecteur.sGetNomSource(clSource, nMode);
  std::string sOctets;
  if (clContenu.nGetCode() == 28) {
    const void* p = nullptr;
    size_t n = 0;
    if (clContenu.Noyau().vnGetAdresseDonnee(p) <= 99 && clContenu.Noyau().vnGetTailleDonnee(n) <= 99 && p != nullptr) {
      sOctets.assign(static_cast<const char*>(p), n);
    }
  } else {
    CXYString<wchar_t> w;
    clContenu.nGetChaine(w, nullptr);
    const CXYString<char> a = sUTF8DepuisChaineW(w);
    sOctets.assign(a.pszGet() != nullptr ? a.pszGet() : "", static_cast<size_t>(a.nLongueur()));
  }
  auto* pclSchema = new CDocumentXSD;
  if (!pclSchema->bChargeTexte(sOctets.data(), static_cast<int32_t>(sOctets.size()), pclErreur, nOptions, sLieu.c_str())) {
    if (pclErreur != nullptr && pclErreur->nGetNiveau() != 1) pclErreur->SetNiveau(2);
    pclSchema->vnRelease();
    return nullptr;
  }
  return pclSchema;
}

bool bValideDocumentXSD(void* pDocument, const CAny* pclSchema, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  auto* pclDocument = static_cast<CXMLDocumentRido*>(pDocument);
  xmlDocPtr pArbre = pclDocument != nullptr ? pclDocument->pGetDocumentSiPresent() : nullptr;
  if (pArbre == nullptr) {
    LeveErreurXML(pclErreur, kErreurSansArbre);
    return false;
  }
  CDocumentXSD* pclXSD = pclSchema != nullptr ? pclChargeSchemaValeur(*pclSchema, kSourceAuto, 0, pclErreur)
                                              : pclSchemaDuDocument(pArbre, pclErreur);
  if (pclXSD == nullptr) return false;
  std::wstring sMessages;
  const bool b = bValideDocumentSchema(pclXSD->pGetSchema(), pArbre, sMessages);
  pclXSD->vnRelease();
  return b || bEchecValidation(pclErreur, sMessages);
}

bool bValideNoeudXSD(void* pNoeud, CXError* pclErreur) {
  if (pclErreur != nullptr) pclErreur->Efface();
  auto* pclNoeud = static_cast<CXMLNoeudRido*>(pNoeud);
  xmlNodePtr p = pclNoeud != nullptr ? pclNoeud->pGetNoeudLibXML(pclErreur) : nullptr;
  if (p == nullptr) return false;
  CDocumentXSD* pclXSD = pclSchemaDuDocument(p->doc, pclErreur);
  if (pclXSD == nullptr) return false;
  std::wstring sMessages;
  const bool b = bValideElementSchema(pclXSD->pGetSchema(), p, sMessages);
  pclXSD->vnRelease();
  return b || bEchecValidation(pclErreur, sMessages);
}
