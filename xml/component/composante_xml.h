// The XML component's library object: what pQueryProxy(60) hands to the
// virtual machine and on which the function stubs call one operation each.
// Errors of the language functions go to the object's error object
// (module 4), where the virtual machine reads them after the call.
//
// Nothing is locked here: documents are used by the thread of the call.
#pragma once

#include <cstdint>
#include <string>

#include "base/component/yj_library.h"

class CXMLDocumentRido;
class CXMLNoeudRido;
class CXMLNameSpaceRido;
class CXPathResultatRido;
struct stVALEURXML;

inline constexpr int32_t kModuleXML = 4;

class CComposanteXML : public CYJLibrary {
 public:
  CComposanteXML();

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return kModuleXML; }

  // Function 44: a document object loaded from a content source (a file
  // path, or the content itself); always a new object, holding the loading
  // error at level 2 on failure.
  CXMLDocumentRido* pclChargeDocument(const stVALEURXML& stSource, int32_t nOptions, int32_t nDrapeaux);
  // Function 45: saves to the path, or to the document's own file name.
  void SauveDocument(CXMLDocumentRido* pclDocument, const wchar_t* pszChemin, int32_t nOptions);
  // Function 30 (object form): the document's XML text.
  std::string sTexteDocument(CXMLDocumentRido* pclDocument, int32_t nOptions);
  // Function 33 (object form).
  CXPathResultatRido* pclXPath(CXMLDocumentRido* pclDocument, const wchar_t* pszExpression);
  // Functions 46 and 47.
  CXMLNameSpaceRido* pclNamespaceParPrefixe(CXMLNoeudRido* pclNoeud, const wchar_t* pszPrefixe);
  CXMLNameSpaceRido* pclNamespaceParURI(CXMLNoeudRido* pclNoeud, const wchar_t* pszURI);
  // Every function whose layer is not built yet: "not available".
  void SignaleIndisponible();
};
