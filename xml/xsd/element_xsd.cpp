#include "xml/xsd/element_xsd.h"

#include "xml/xsd/type_xsd.h"

CElementXSD* CElementXSD::pElementParticule(CDocumentXSD* pclDocument, xmlSchemaElementPtr pElement) {
  if (pElement == nullptr) return nullptr;
  return pDepuisCache<CElementXSD>(pclDocument, pElement, [&] { return new CElementXSD(pclDocument, pElement); });
}

CTypeXSD* CElementXSD::pGetType() {
  xmlSchemaTypePtr t = m_pElement->subtypes;
  if (t == nullptr) return nullptr;
  // Built-in types belong to no document.
  return CTypeXSD::pTypeParticule(t->type == XML_SCHEMA_TYPE_BASIC ? nullptr : pclGetDocument(), t);
}

bool CElementXSD::bEstSubstituable(const CElementXSD& clAutre) const {
  const xmlSchemaElementPtr e = clAutre.m_pElement;
  return e != nullptr && e != m_pElement && e->substGroup != nullptr && xmlStrEqual(e->substGroup, m_pElement->name) != 0 &&
         xmlStrEqual(e->substGroupNs, m_pElement->targetNamespace) != 0;
}

bool CElementXSD::bValeurSimple() const {
  xmlSchemaTypePtr t = m_pElement->subtypes;
  if (t == nullptr) return false;
  return t->type != XML_SCHEMA_TYPE_COMPLEX || t->contentType == XML_SCHEMA_CONTENT_SIMPLE ||
         t->contentType == XML_SCHEMA_CONTENT_BASIC;
}
