#include "xml/xsd/type_xsd.h"

#include <libxml/xmlschemastypes.h>

#include <sstream>

#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/xsd/document_xsd.h"
#include "xml/xsd/valeurs_xsd.h"

namespace {

constexpr int kProfondeurMax = 64;

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }

int32_t nBasePredefinie(xmlSchemaTypePtr t) {
  if (t == nullptr) return 0;
  if (t->type == XML_SCHEMA_TYPE_COMPLEX) {
    if (t->contentType != XML_SCHEMA_CONTENT_SIMPLE && t->contentType != XML_SCHEMA_CONTENT_BASIC) return 0;
    t = t->baseType;
  }
  for (int i = 0; t != nullptr && t->type != XML_SCHEMA_TYPE_BASIC && i < kProfondeurMax; ++i) {
    if (t->type != XML_SCHEMA_TYPE_COMPLEX && (t->flags & XML_SCHEMAS_TYPE_VARIETY_LIST) != 0) {
      t = t->subtypes;
    } else {
      t = t->baseType;
    }
  }
  return t != nullptr && t->type == XML_SCHEMA_TYPE_BASIC ? static_cast<int32_t>(t->builtInType) : 0;
}

// The facets of one derivation step: enumerations and patterns each hold
// when one of theirs matches, every other facet must hold.
bool bFacettesDuNiveau(xmlSchemaTypePtr t, const char* pszTexte) {
  if (t->facets == nullptr) return true;
  const int32_t nCode = nBasePredefinie(t);
  xmlSchemaTypePtr pBase = xmlSchemaGetBuiltInType(static_cast<xmlSchemaValType>(nCode));
  if (pBase == nullptr) return true;
  const bool bGardeBlancs = nCode == zvxsd::kXsdString || nCode == 2;
  xmlChar* pNormal = bGardeBlancs ? nullptr : xmlSchemaCollapseString(X(pszTexte));
  const xmlChar* pValeurTexte = pNormal != nullptr ? pNormal : X(pszTexte);
  xmlSchemaValPtr pValeur = nullptr;
  xmlSchemaValPredefTypeNode(pBase, pValeurTexte, &pValeur, nullptr);
  bool bEnumeration = false, bEnumerationTrouvee = false, bMotif = false, bMotifTrouve = false, bAutres = true;
  for (xmlSchemaFacetPtr f = t->facets; f != nullptr; f = f->next) {
    const bool b = xmlSchemaValidateFacet(pBase, f, pValeurTexte, pValeur) == 0;
    if (f->type == XML_SCHEMA_FACET_ENUMERATION) {
      bEnumeration = true;
      bEnumerationTrouvee = bEnumerationTrouvee || b;
    } else if (f->type == XML_SCHEMA_FACET_PATTERN) {
      bMotif = true;
      bMotifTrouve = bMotifTrouve || b;
    } else if (f->type != XML_SCHEMA_FACET_WHITESPACE) {
      bAutres = bAutres && b;
    }
  }
  if (pValeur != nullptr) xmlSchemaFreeValue(pValeur);
  xmlFree(pNormal);
  return bAutres && (!bEnumeration || bEnumerationTrouvee) && (!bMotif || bMotifTrouve);
}

bool bValideType(xmlSchemaTypePtr t, const char* pszTexte, xmlNodePtr pNoeud, int nProfondeur) {
  if (t == nullptr || nProfondeur > kProfondeurMax) return false;
  if (t->type == XML_SCHEMA_TYPE_BASIC) return zvxsd::bTexteValidePredefini(t->builtInType, pszTexte, pNoeud);
  if (t->type == XML_SCHEMA_TYPE_COMPLEX &&
      t->contentType != XML_SCHEMA_CONTENT_SIMPLE && t->contentType != XML_SCHEMA_CONTENT_BASIC) {
    return false;
  }
  if ((t->flags & XML_SCHEMAS_TYPE_VARIETY_LIST) != 0) {
    std::istringstream i(pszTexte);
    std::string s;
    while (i >> s) {
      if (!bValideType(t->subtypes, s.c_str(), pNoeud, nProfondeur + 1)) return false;
    }
    return true;
  }
  if ((t->flags & XML_SCHEMAS_TYPE_VARIETY_UNION) != 0) {
    for (xmlSchemaTypeLinkPtr l = t->memberTypes; l != nullptr; l = l->next) {
      if (bValideType(l->type, pszTexte, pNoeud, nProfondeur + 1)) return true;
    }
    return false;
  }
  return bValideType(t->baseType, pszTexte, pNoeud, nProfondeur + 1) && bFacettesDuNiveau(t, pszTexte);
}

std::wstring Large(const char* psz) {
  const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8(psz != nullptr ? psz : "");
  return std::wstring(w.pszGet() != nullptr ? w.pszGet() : L"", static_cast<size_t>(w.nLongueur()));
}

std::wstring NomPourErreur(xmlNodePtr pNoeud, xmlSchemaTypePtr pType) {
  if (pNoeud != nullptr) return Large(reinterpret_cast<const char*>(pNoeud->name));
  return Large(pType != nullptr ? reinterpret_cast<const char*>(pType->name) : "");
}

}  // namespace

CTypeXSD* CTypeXSD::pTypeParticule(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) {
  if (pType == nullptr) return nullptr;
  return pDepuisCache<CTypeXSD>(pclDocument, pType, [&] { return new CTypeXSD(pclDocument, pType); });
}

CTypeXSD* CTypeXSD::pGetTypePredefini(const char* pszNom) {
  xmlSchemaInitTypes();
  xmlSchemaTypePtr p = xmlSchemaGetPredefinedType(X(pszNom), X("http://www.w3.org/2001/XMLSchema"));
  return p != nullptr ? new CTypeXSD(nullptr, p) : nullptr;
}

int32_t CTypeXSD::nGetNature() const {
  switch (m_pType->type) {
    case XML_SCHEMA_TYPE_BASIC: return kPredefini;
    case XML_SCHEMA_TYPE_SIMPLE: return kSimple;
    case XML_SCHEMA_TYPE_COMPLEX: return kComplexe;
    default: return -1;
  }
}

const char* CTypeXSD::pszGetNom() const {
  return nGetNature() != -1 ? reinterpret_cast<const char*>(m_pType->name) : nullptr;
}

const char* CTypeXSD::pszGetEspaceNom() const { return reinterpret_cast<const char*>(m_pType->targetNamespace); }

int32_t CTypeXSD::nTypePredefini() const { return nBasePredefinie(m_pType); }

CTypeXSD* CTypeXSD::pGetTypeBase() {
  if (m_pType->type == XML_SCHEMA_TYPE_BASIC || m_pType->baseType == nullptr) return nullptr;
  // Built-in bases belong to no document.
  return pTypeParticule(m_pType->baseType->type == XML_SCHEMA_TYPE_BASIC ? nullptr : pclGetDocument(), m_pType->baseType);
}

int32_t CTypeXSD::nVariete() const {
  const int f = m_pType->flags;
  if ((f & XML_SCHEMAS_TYPE_VARIETY_LIST) != 0) return 64;
  if ((f & XML_SCHEMAS_TYPE_VARIETY_UNION) != 0) return 128;
  if ((f & XML_SCHEMAS_TYPE_DERIVATION_METHOD_RESTRICTION) != 0) return 4;
  if ((f & XML_SCHEMAS_TYPE_DERIVATION_METHOD_EXTENSION) != 0) return 2;
  return 0;
}

int32_t CTypeXSD::nContenu() const {
  switch (m_pType->contentType) {
    case XML_SCHEMA_CONTENT_EMPTY: return 1;
    case XML_SCHEMA_CONTENT_ELEMENTS: return 2;
    case XML_SCHEMA_CONTENT_MIXED: return 3;
    case XML_SCHEMA_CONTENT_SIMPLE: return 4;
    case XML_SCHEMA_CONTENT_BASIC: return 5;
    case XML_SCHEMA_CONTENT_ANY: return 6;
    default: return 0;
  }
}

bool CTypeXSD::bDeriveDirectementDe(const char* pszNom, const char* pszEspace) const {
  const xmlSchemaTypePtr b = m_pType->type == XML_SCHEMA_TYPE_COMPLEX ? m_pType->baseType : nullptr;
  return b != nullptr && xmlStrEqual(b->name, X(pszNom)) != 0 && xmlStrEqual(b->targetNamespace, X(pszEspace)) != 0;
}

CRestrictionXSD* CTypeXSD::pGetRestriction(int32_t n) {
  if (m_pType->type != XML_SCHEMA_TYPE_SIMPLE || n < 0) return nullptr;
  xmlSchemaFacetPtr f = m_pType->facets;
  for (int32_t i = 0; f != nullptr && i < n; ++i) f = f->next;
  return f != nullptr ? new CRestrictionXSD(pclGetDocument(), f) : nullptr;
}

bool CTypeXSD::bTexteValide(xmlNodePtr pNoeud, const char* pszTexte) const {
  return bValideType(m_pType, pszTexte != nullptr ? pszTexte : "", pNoeud, 0);
}

bool CTypeXSD::bTexteVersValeurType(xmlNodePtr pNoeud, const char* pszTexte, CAny& clValeur, CXError* pclErreur) const {
  const int32_t nNature = nGetNature();
  const int32_t nContenuType = nContenu();
  if (nNature == kComplexe && nContenuType == 3) {
    const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8(pszTexte != nullptr ? pszTexte : "");
    clValeur.ChangeType(16);
    clValeur.Noyau().vSetChaineWTaille(w.pszGet() != nullptr ? w.pszGet() : L"", w.nLongueur());
    return true;
  }
  if (nNature == -1 || (nNature == kComplexe && nContenuType != 4 && nContenuType != 5)) {
    LeveErreurXML(pclErreur, zvxsd::kErreurSansValeur, NomPourErreur(pNoeud, m_pType).c_str());
    return false;
  }
  // Facets first: a text the type refuses stays a text.
  if (nNature != kPredefini && !bTexteValide(pNoeud, pszTexte)) {
    const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8(pszTexte != nullptr ? pszTexte : "");
    clValeur.ChangeType(16);
    clValeur.Noyau().vSetChaineWTaille(w.pszGet() != nullptr ? w.pszGet() : L"", w.nLongueur());
    LeveErreurXML(pclErreur, zvxsd::kErreurTexteInvalide, Large(pszTexte).c_str());
    return false;
  }
  return zvxsd::bTexteVersValeurSimple(nTypePredefini(), pszTexte, pNoeud, clValeur, pclErreur);
}

bool CTypeXSD::bValeurVersTexteType(xmlNodePtr pNoeud, const CAny& clValeur, std::string& sTexte, CXError* pclErreur) const {
  sTexte.clear();
  const int32_t nNature = nGetNature();
  const int32_t nContenuType = nContenu();
  if (nNature == kComplexe && nContenuType == 1 && (clValeur.bNull() || clValeur.nGetCode() == 0)) return true;
  if (nNature == kComplexe && nContenuType == 3) {
    CXYString<wchar_t> w;
    if (const_cast<CAny&>(clValeur).nGetChaine(w, nullptr) > 99) return false;
    const CXYString<char> a = sUTF8DepuisChaineW(w);
    sTexte.assign(a.pszGet() != nullptr ? a.pszGet() : "", static_cast<size_t>(a.nLongueur()));
    return true;
  }
  if (nNature == -1 || (nNature == kComplexe && nContenuType != 4 && nContenuType != 5)) {
    LeveErreurXML(pclErreur, zvxsd::kErreurSansValeur, NomPourErreur(pNoeud, m_pType).c_str());
    return false;
  }
  if (!zvxsd::bValeurVersTexteSimple(nTypePredefini(), clValeur, pNoeud, sTexte, pclErreur)) return false;
  if (nNature != kPredefini && !bTexteValide(pNoeud, sTexte.c_str())) {
    LeveErreurXML(pclErreur, zvxsd::kErreurTexteInvalide, Large(sTexte.c_str()).c_str());
    sTexte.clear();
    return false;
  }
  return true;
}
