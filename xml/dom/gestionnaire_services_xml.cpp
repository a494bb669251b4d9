// What the XML service makes for other components: documents loaded from a
// language value, from bytes, or new and empty (each handed out as its
// IDocumentXML with one reference for the caller), event parsing and push
// writers.
#include "base/error/xerror.h"
#include "base/value/any.h"
#include "xml/content/charge_document.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/gestionnaire_xml.h"
#include "xml/dom/parseur_sax.h"
#include "xml/dom/proxy_libxml.h"
#include "xml/dom/writer_push_xml.h"
#include "xml/dom/xpath_xml.h"

namespace {

// The value kinds a document can come from: texts (wide and 8-bit) and bytes.
bool bSourceDocument(const CAny& clSource) {
  switch (clSource.nGetCode()) {
    case 16: case 110: case 18: case 19: case 28: case 29: return true;
    default: return false;
  }
}

IDocumentXML* piDocument(CXMLDocumentRido* pcl) { return pcl; }

}  // namespace

void* CGestionnaireXML::vpNouveauDocument() { return piDocument(new CXMLDocumentRido); }

void* CGestionnaireXML::vpChargeDocument(const CAny* pclSource, int32_t nMode, void*, int32_t nOptions,
                                         CXError* pclErreur) {
  if (pclSource == nullptr || !bSourceDocument(*pclSource)) return nullptr;
  auto* pcl = new CXMLDocumentRido;
  if (!bChargeDocumentSource(*pcl, *pclSource, nMode, static_cast<uint32_t>(nOptions), pclErreur)) {
    pcl->vLibere();
    return nullptr;
  }
  return piDocument(pcl);
}

void* CGestionnaireXML::vpAnalyseDocument(const void* pOctets, int32_t nOctets, int32_t nOptions, CXError* pclErreur) {
  auto* pcl = new CXMLDocumentRido;
  if (pOctets == nullptr || nOctets < 0 ||
      !pcl->bCharge(pOctets, static_cast<size_t>(nOctets), L"", L"", pclErreur, static_cast<uint32_t>(nOptions),
                    nullptr)) {
    if (pclErreur != nullptr && pclErreur->bEstErreur()) pclErreur->SetNiveau(2);
    pcl->vLibere();
    return nullptr;
  }
  return piDocument(pcl);
}

int32_t CGestionnaireXML::vnAnalyseSAX(const void* pOctets, int32_t nOctets, void* pGestionnaire, int32_t nOptions,
                                       CXError*) {
  if (pGestionnaire == nullptr || pOctets == nullptr || nOctets < 0) return 0;
  CParseurSAX clParseur(*static_cast<IRecepteurSAX*>(pGestionnaire));
  return clParseur.bAnalyse(pOctets, static_cast<size_t>(nOctets), nOptions) ? 1 : 0;
}

void* CGestionnaireXML::vpNouveauWriterPush(void* pSortie) {
  return pclNouveauWriterPushXML(static_cast<ISortieWriterPushXML*>(pSortie));
}

void* CGestionnaireXML::vpGetProxyLibXML() { return pclGetProxyLibXML(); }

void* CGestionnaireXML::vpCreeExpressionXPath(const char* pszExpression, CXError* pclErreur) {
  IXPathExpression* pi = CXPathExpression::pclCompile(pszExpression != nullptr ? pszExpression : "", pclErreur);
  return pi;
}
