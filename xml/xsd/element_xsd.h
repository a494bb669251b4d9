// Element particles: one object per global element declaration of a
// compiled schema, cached in its document like type particles.
#pragma once

#include <cstdint>

#include <libxml/schemasInternals.h>

#include "xml/xsd/particule_xsd.h"

class CTypeXSD;

class CElementXSD final : public CParticuleXSD {
 public:
  static constexpr int32_t kElement = 14;

  static CElementXSD* pElementParticule(CDocumentXSD* pclDocument, xmlSchemaElementPtr pElement);

  xmlSchemaElementPtr pGetElement() const { return m_pElement; }
  int32_t nGetNature() const { return m_pElement != nullptr ? kElement : -1; }
  const char* pszGetNom() const { return reinterpret_cast<const char*>(m_pElement->name); }
  const char* pszGetEspaceNom() const { return reinterpret_cast<const char*>(m_pElement->targetNamespace); }
  // The declared type (a new reference), null without one.
  CTypeXSD* pGetType();
  // A global declaration occurs once where it is used by itself.
  int32_t nGetMinOccurs() const { return 1; }
  int32_t nGetMaxOccurs() const { return 1; }
  // Whether the other element's substitution-group head is this one.
  bool bEstSubstituable(const CElementXSD& clAutre) const;
  // Whether the element holds a single simple value (its type's answer).
  bool bValeurSimple() const;

 private:
  CElementXSD(CDocumentXSD* pclDocument, xmlSchemaElementPtr pElement)
      : CParticuleXSD(pclDocument, pElement), m_pElement(pElement) {}

  xmlSchemaElementPtr m_pElement;
};
