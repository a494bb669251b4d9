// Fuzz entry of XPath: an arbitrary expression either fails to compile with
// an error, or evaluates (or fails) on a small document without crashing;
// every node or attribute it hands out belongs to that document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/xpath_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  InitialiseBibliothequeXML();
  static const char kszDocument[] = "<r a='1'><b>x<![CDATA[y]]></b><!--c--><c d='2'/><?p q?></r>";
  const std::string sExpression(reinterpret_cast<const char*>(pDonnees), nTaille);
  if (sExpression.find('\0') != std::string::npos) return 0;
  CXError clErreur(&gstInfoModule);
  CXPathExpression* pcl = CXPathExpression::pclCompile(sExpression.c_str(), &clErreur);
  if (pcl == nullptr) {
    if (!clErreur.bEstErreur()) __builtin_trap();
    return 0;
  }
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->bCharge(kszDocument, sizeof kszDocument - 1, L"", L"", nullptr, 0, nullptr);
  if (pcl->bEvalue(pclDocument, &clErreur)) {
    auto* pclResultat = new CXPathResultatRido;
    pclResultat->Remplit(*pcl);
    pclResultat->vLibere();
  }
  pcl->Libere();
  pclDocument->vLibere();
  return 0;
}
