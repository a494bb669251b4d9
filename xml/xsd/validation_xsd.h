// Validation of XML documents and elements against compiled schemas, and
// the schemas that documents name themselves (xsi:schemaLocation and
// xsi:noNamespaceSchemaLocation of the root element).
#pragma once

#include <string>

#include <libxml/schemasInternals.h>

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

class CAny;
class CDocumentXSD;
class CXError;

inline constexpr uint32_t kErreurSansSchema = 40102;
inline constexpr uint32_t kErreurInvalide = 40103;

// The validator's messages go into sMessages, one a line (CR LF).
bool bValideDocumentSchema(xmlSchemaPtr pSchema, xmlDocPtr pDocument, std::wstring& sMessages);
// The element and its subtree against the schema's global declaration of
// its name.
bool bValideElementSchema(xmlSchemaPtr pSchema, xmlNodePtr pElement, std::wstring& sMessages);

// The element and its subtree against a type of the schema (a built-in type
// too): through a small schema that brings in the type's schema and declares
// one element of the node's name and namespace with that type. A type
// without name (local and anonymous) is checked through its enclosing
// global element instead.
bool bValideElementType(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType, xmlNodePtr pElement, std::wstring& sMessages);

// The schema the document names on its root element, compiled (a new
// reference), or null: 40102 when it names none, the compiler's error when
// it does not compile. Relative locations are taken from the document's
// location, or from the file it was read from when the tree has none.
CDocumentXSD* pclSchemaDuDocument(xmlDocPtr pDocument, CXError* pclErreur);

// A schema from a language value (its text, or a file), as the content
// reader reads it; null with the error set.
CDocumentXSD* pclChargeSchemaValeur(const CAny& clSource, int32_t nMode, int32_t nOptions, CXError* pclErreur);

// The component's functions: a document against a schema given as a value,
// or against the one it names; a node against the schema its document names.
bool bValideDocumentXSD(void* pDocument, const CAny* pclSchema, CXError* pclErreur);
bool bValideNoeudXSD(void* pNoeud, CXError* pclErreur);
