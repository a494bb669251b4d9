#include "xml/dom/bibliotheque_xml.h"

#include "xml/dom/entrees_xml.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <atomic>
#include <mutex>

#include "xml/dom/attribut_xml.h"
#include "xml/dom/binaires_xml.h"
#include "xml/dom/namespace_xml.h"
#include "xml/dom/noeud_xml.h"

namespace {

// Namespace records carry no deregistration of their own: they go with the
// element (or document) that declares them, so their objects are told here.
void OublieDeclarations(xmlNsPtr pNs) {
  for (; pNs != nullptr; pNs = pNs->next) DesenregistreNamespaceXML(pNs);
}

std::atomic<uint64_t> g_nGeneration{0};

void EnregistreNoeudXML(xmlNodePtr) { MarqueArbresModifies(); }

void DesenregistreNoeudXML(xmlNodePtr pNoeud) {
  MarqueArbresModifies();
  SupprimeBinaireNoeud(pNoeud);
  switch (pNoeud->type) {
    case XML_ATTRIBUTE_NODE:
      if (pNoeud->_private != nullptr) static_cast<CXMLAttributRido*>(pNoeud->_private)->OublieRecord();
      break;
    case XML_ELEMENT_NODE:
      OublieDeclarations(pNoeud->nsDef);
      [[fallthrough]];
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      if (pNoeud->_private != nullptr) static_cast<CXMLNoeudRido*>(pNoeud->_private)->Invalide();
      break;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
      OublieDeclarations(reinterpret_cast<xmlDocPtr>(pNoeud)->oldNs);
      break;
    default:
      break;
  }
}

std::once_flag g_stDefauts;
thread_local bool t_bThreadPret = false;

void PoseDefautsProcessus() {
  // Names that programs and older documents use for the encodings.
  xmlAddEncodingAlias("UTF-16", "UNICODE");
  xmlAddEncodingAlias("ISO-8859-1", "ISO8859-1");
  char szNom[] = "ISO-8859-0";
  char szAlias[] = "ISO8859-0";
  for (char c = '2'; c <= '9'; ++c) {
    szNom[9] = c;
    szAlias[8] = c;
    xmlAddEncodingAlias(szNom, szAlias);
  }
  xmlAddEncodingAlias("ISO-8859-1", "8859-1");
  xmlThrDefDeregisterNodeDefault(&DesenregistreNoeudXML);
  xmlThrDefRegisterNodeDefault(&EnregistreNoeudXML);
  xmlThrDefSetGenericErrorFunc(nullptr, &IgnoreMessageXML);
  xmlInitParser();
  EnregistreEntreesXML();
}

}  // namespace

void IgnoreMessageXML(void*, const char*, ...) {}

uint64_t nGenerationArbresXML() { return g_nGeneration.load(std::memory_order_acquire); }
void MarqueArbresModifies() { g_nGeneration.fetch_add(1, std::memory_order_acq_rel); }

void AssureThreadXML() {
  if (t_bThreadPret) return;
  std::call_once(g_stDefauts, &PoseDefautsProcessus);
  xmlDeregisterNodeDefault(&DesenregistreNoeudXML);
  xmlRegisterNodeDefault(&EnregistreNoeudXML);
  xmlSetGenericErrorFunc(nullptr, &IgnoreMessageXML);
  t_bThreadPret = true;
}

void InitialiseBibliothequeXML() {
  xmlInitParser();
  AssureThreadXML();
}
