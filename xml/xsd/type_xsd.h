// Type particles: one object per compiled schema type (built-in, simple or
// complex), cached in its schema document, answering questions about the
// type and converting values between its lexical form and the language;
// and facet particles, the facets of a simple type one at a time.
#pragma once

#include <cstdint>
#include <string>

#include <libxml/schemasInternals.h>
#include <libxml/tree.h>

#include "xml/xsd/particule_xsd.h"

class CAny;
class CDocumentXSD;
class CXError;

// Not cached: made on each request.
class CRestrictionXSD final : public CParticuleXSD {
 public:
  CRestrictionXSD(CDocumentXSD* pclDocument, xmlSchemaFacetPtr pFacette)
      : CParticuleXSD(pclDocument, pFacette), m_pFacette(pFacette) {}

  int32_t nGetVersion() const { return 2; }
  // libxml2's facet type code; -1 without a facet.
  int32_t nGetNatureRestriction() const { return m_pFacette != nullptr ? static_cast<int32_t>(m_pFacette->type) : -1; }

 private:
  xmlSchemaFacetPtr m_pFacette;
};

class CTypeXSD final : public CParticuleXSD {
 public:
  // Kinds.
  static constexpr int32_t kPredefini = 1;
  static constexpr int32_t kSimple = 4;
  static constexpr int32_t kComplexe = 5;

  // The one particle of the type in the document (a new reference), or a
  // plain one without document.
  static CTypeXSD* pTypeParticule(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType);
  // A built-in type of the XML Schema namespace by name, without document.
  static CTypeXSD* pGetTypePredefini(const char* pszNom);

  xmlSchemaTypePtr pGetType() const { return m_pType; }
  int32_t nGetNature() const;
  const char* pszGetNom() const;
  const char* pszGetEspaceNom() const;
  // libxml2's value-type code of the built-in base, 0 without one.
  int32_t nTypePredefini() const;
  // The base type's particle (a new reference), null for built-in types.
  CTypeXSD* pGetTypeBase();
  // 64 list, 128 union, 4 restriction, 2 extension, 0 otherwise.
  int32_t nVariete() const;
  // 1 empty, 2 elements, 3 mixed, 4 simple, 5 basic, 6 any, 0 otherwise.
  int32_t nContenu() const;
  bool bDeriveDirectementDe(const char* pszNom, const char* pszEspace) const;
  // The n-th facet of a simple type (a new reference), null past the end.
  CRestrictionXSD* pGetRestriction(int32_t n);

  // Whether the text is valid for the type, its facets included.
  bool bTexteValide(xmlNodePtr pNoeud, const char* pszTexte) const;
  bool bTexteVersValeurType(xmlNodePtr pNoeud, const char* pszTexte, CAny& clValeur, CXError* pclErreur) const;
  bool bValeurVersTexteType(xmlNodePtr pNoeud, const CAny& clValeur, std::string& sTexte, CXError* pclErreur) const;

 private:
  CTypeXSD(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) : CParticuleXSD(pclDocument, pType), m_pType(pType) {}

  xmlSchemaTypePtr m_pType;
};
