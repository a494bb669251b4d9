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
#include "xml/json/convertisseur_json_xml.h"
#include "xml/json/convertisseur_objet.h"

namespace {

constexpr uint32_t kErreurIndisponible = 40143;

}  // namespace

CComposanteXML::CComposanteXML() : CYJLibrary(&gstInfoModule) {}

stINDISPONIBLE CComposanteXML::Indisponible() {
  vpclGetErreur()->nSetErreur(&gstInfoModule, kErreurIndisponible);
  return {};
}

namespace {

const stREGLAGESJSONXML& stReglagesJSON(void* pConvertisseur) {
  static const stREGLAGESJSONXML kDefaut;
  return pConvertisseur != nullptr ? static_cast<CJSONXMLConvertisseur*>(pConvertisseur)->Reglages() : kDefaut;
}

}  // namespace

CObjetComposante* CComposanteXML::pclJSONVersXML(const CAny* pclValeur, void* pConvertisseur) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  xmlDocPtr pDocument = pDocumentDepuisJSONVM(pclValeur, stReglagesJSON(pConvertisseur), pclErreur);
  if (pDocument == nullptr) return nullptr;
  // The node keeps the document object, which owns the tree.
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->AttacheDocument(pDocument, false);
  CXMLNoeudRido* pclNoeud = CXMLNoeudRido::pclDepuisDocument(pclDocument, xmlDocGetRootElement(pDocument));
  pclDocument->vLibere();
  return pclNoeud;
}

CAny CComposanteXML::clNoeudVersJSON(void* pNoeud, void* pConvertisseur) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  xmlNodePtr p = pNoeud != nullptr ? static_cast<CXMLNoeudRido*>(pNoeud)->pGetNoeudLibXML(pclErreur) : nullptr;
  if (pclErreur->dwGetNumero() != 0) return {};
  return clJSONVMDepuisNoeud(p, stReglagesJSON(pConvertisseur), pclErreur);
}

CAny CComposanteXML::clDocumentVersJSON(void* pDocument, void* pConvertisseur) {
  CXError* pclErreur = vpclGetErreur();
  pclErreur->Efface();
  xmlDocPtr p = pDocument != nullptr ? static_cast<CXMLDocumentRido*>(pDocument)->pGetDocumentSiPresent() : nullptr;
  return clJSONVMDepuisDocument(p, stReglagesJSON(pConvertisseur), pclErreur);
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
