// Conversions between JSON values and XML trees, and the language type
// JSONXMLConvertisseur that holds their settings.
//
// JSON to XML: the value is walked (its own walk); objects give child
// elements per member, arrays item elements (or repeated elements), scalars
// text. In full mode, members whose names carry the attribute, namespace
// or element-namespace prefix, or equal the text or CDATA member names,
// become attributes, declarations, text or CDATA. Member names that are not
// XML names become valid ones ("_" for each character that cannot stand).
//
// XML to JSON: an element's text becomes a typed scalar ("true"/"false",
// integers of fewer than 20 digits without leading zero, else a string),
// child elements members (repeated names an array), empty elements null or
// an empty object; in full mode attributes and namespaces become prefixed
// members and mixed text the text member.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>

class CAny;
class IElementJSON;
class CElementJSON;
class CXError;

struct stREGLAGESJSONXML {
  std::wstring sMembreTexte = L"#texte";
  std::wstring sMembreCDATA = L"!CDATA";
  bool bVideNull = true;
  bool bComplet = false;
  bool bElementsItems = true;
  std::wstring sNomItem = L"item";
  std::wstring sNomRacine = L"document";
  bool bQuatrieme = false;
  std::wstring sPrefixeDeclaration = L"%";
  std::wstring sPrefixeNamespace = L"$";
  std::wstring sPrefixeAttribut = L"@";
};

// A new document whose root element holds the value's conversion; null
// when a node could not be made (nothing is reported).
xmlDocPtr pDocumentDepuisJSON(IElementJSON* piValeur, const stREGLAGESJSONXML& st);
// The node's conversion (its own name is not used), as a new element with
// one reference for the caller; null with error 40139 for a node of
// another kind.
CElementJSON* pclJSONDepuisNoeud(xmlNodePtr pNoeud, const stREGLAGESJSONXML& st, CXError* pclErreur);
// A document's first child; error 40138 when it has none.
CElementJSON* pclJSONDepuisDocument(xmlDocPtr pDocument, const stREGLAGESJSONXML& st, CXError* pclErreur);

// The same through the machine's JSON value (language type
// "+:000:16:VM:JSON"): a document from a language value holding one (null,
// with 40130 when the value is not one); a new value of the machine held by
// a language value from a node or a document (empty with the error on
// failure).
xmlDocPtr pDocumentDepuisJSONVM(const CAny* pclValeur, const stREGLAGESJSONXML& st, CXError* pclErreur);
CAny clJSONVMDepuisNoeud(xmlNodePtr pNoeud, const stREGLAGESJSONXML& st, CXError* pclErreur);
CAny clJSONVMDepuisDocument(xmlDocPtr pDocument, const stREGLAGESJSONXML& st, CXError* pclErreur);
