#include "xml/component/composante_xml.h"

#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "base/component/component_definition.h"
#include "base/value/any.h"
#include "xml/content/charge_document.h"
#include "xml/component/xml_stubs.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/texte_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

constexpr uint32_t kErreurIndisponible = 40143;

}  // namespace

CComposanteXML::CComposanteXML() : CYJLibrary(&gstInfoModule) {}

stINDISPONIBLE CComposanteXML::Indisponible() {
  vpclGetErreur()->nSetErreur(&gstInfoModule, kErreurIndisponible);
  return {};
}

CObjetComposante* CComposanteXML::pclChargeDocument(const CAny* pclSource, int32_t nGenre, int32_t nDrapeaux) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->SetDrapeaux(CXMLDocumentRido::kDrapeauCharge);
  const uint32_t nOptions = (nDrapeaux & 1) != 0 ? kChargeGardeBlancs : 0;
  const CAny clVide;
  bChargeDocumentSource(*pclDocument, pclSource != nullptr ? *pclSource : clVide, nGenre, nOptions, pclErreur);
  return pclDocument;
}
