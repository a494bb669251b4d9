#include "xml/dom/proxy_libxml.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>

#include <atomic>
#include <cstdio>

#include "xml/dom/bibliotheque_xml.h"

namespace {

xmlParserCtxtPtr Ctx(void* p) { return static_cast<xmlParserCtxtPtr>(p); }

class CProxyLibXML final : public IProxyLibXML {
 public:
  int32_t vnGetVersion() override { return 1; }
  // The service's own reference is never given back: the proxy lives as
  // long as the process, so a caller's last release cannot pull it away.
  int32_t AddRef() override { return ++m_nRef; }
  int32_t Release() override { return --m_nRef; }
  void* vpCreePushParser(void* pSAX, void* pUtilisateur, const char* pMorceau, int nTaille,
                         const char* pszFichier) override {
    AssureThreadXML();
    return xmlCreatePushParserCtxt(static_cast<xmlSAXHandlerPtr>(pSAX), pUtilisateur, pMorceau, nTaille, pszFichier);
  }
  int vnEnregistreSortie(void* pfnTest, void* pfnOuvre, void* pfnEcrit, void* pfnFerme) override {
    return xmlRegisterOutputCallbacks(reinterpret_cast<xmlOutputMatchCallback>(pfnTest),
                                      reinterpret_cast<xmlOutputOpenCallback>(pfnOuvre),
                                      reinterpret_cast<xmlOutputWriteCallback>(pfnEcrit),
                                      reinterpret_cast<xmlOutputCloseCallback>(pfnFerme));
  }
  int vnEnregistreEntree(void* pfnTest, void* pfnOuvre, void* pfnLit, void* pfnFerme) override {
    const int n = xmlRegisterInputCallbacks(reinterpret_cast<xmlInputMatchCallback>(pfnTest),
                                            reinterpret_cast<xmlInputOpenCallback>(pfnOuvre),
                                            reinterpret_cast<xmlInputReadCallback>(pfnLit),
                                            reinterpret_cast<xmlInputCloseCallback>(pfnFerme));
    // libxml2 holds a fixed number of sets: the caller learns it from -1.
    if (n < 0) std::fprintf(stderr, "zvxml64: libxml2 has no room for another set of input callbacks\n");
    return n;
  }
  void vInitParser() override { xmlInitParser(); }
  int vnChangeEncodage(void* pContexte, int nEncodage) override {
    return xmlSwitchEncoding(Ctx(pContexte), static_cast<xmlCharEncoding>(nEncodage));
  }
  const unsigned char* vpDictLookup(void* pDict, const unsigned char* pszNom, int n) override {
    return xmlDictLookup(static_cast<xmlDictPtr>(pDict), pszNom, n);
  }
  int vnOptions(void* pContexte, int nOptions) override { return xmlCtxtUseOptions(Ctx(pContexte), nOptions); }
  void* vpCreeParserMemoire(const char* pOctets, int nTaille) override {
    AssureThreadXML();
    return xmlCreateMemoryParserCtxt(pOctets, nTaille);
  }
  void vLibereContexte(void* pContexte) override { xmlFreeParserCtxt(Ctx(pContexte)); }
  void vLibereDocument(void* pDocument) override {
    AssureThreadXML();
    xmlFreeDoc(static_cast<xmlDocPtr>(pDocument));
  }
  int vnAnalyseMorceau(void* pContexte, const char* pMorceau, int nTaille, int bFin) override {
    return xmlParseChunk(Ctx(pContexte), pMorceau, nTaille, bFin);
  }
  unsigned char* vpStrndup(const unsigned char* psz, int n) override { return xmlStrndup(psz, n); }
  unsigned char* vpStrdup(const unsigned char* psz) override { return xmlStrdup(psz); }
  void vSAX2DeclarationEntite(void* pContexte, const unsigned char* pszNom, int nType, const unsigned char* pszPublic,
                              const unsigned char* pszSysteme, unsigned char* pszContenu) override {
    xmlSAX2EntityDecl(pContexte, pszNom, nType, pszPublic, pszSysteme, pszContenu);
  }
  void* vpEntiteDocument(void* pDocument, const unsigned char* pszNom) override {
    return xmlGetDocEntity(static_cast<xmlDocPtr>(pDocument), pszNom);
  }
  void* vpEntitePredefinie(const unsigned char* pszNom) override { return xmlGetPredefinedEntity(pszNom); }
  void vSAX2DebutDocument(void* pContexte) override { xmlSAX2StartDocument(pContexte); }
  void vSAX2FinDocument(void* pContexte) override { xmlSAX2EndDocument(pContexte); }
  void vSAX2SousEnsembleInterne(void* pContexte, const unsigned char* pszNom, const unsigned char* pszExterne,
                                const unsigned char* pszSysteme) override {
    xmlSAX2InternalSubset(pContexte, pszNom, pszExterne, pszSysteme);
  }
  void vArreteParser(void* pContexte) override { xmlStopParser(Ctx(pContexte)); }
  void* vpDerniereErreur(void* pContexte) override { return xmlCtxtGetLastError(pContexte); }
  long vnOctetsConsommes(void* pContexte) override { return xmlByteConsumed(Ctx(pContexte)); }
  void vAnalyseContenu(void* pContexte) override { xmlParseContent(Ctx(pContexte)); }
  void* vppAllocation() override { return &xmlMalloc; }
  void* vppLiberation() override { return &xmlFree; }

 private:
  std::atomic<int32_t> m_nRef{1};
};

}  // namespace

IProxyLibXML* pclGetProxyLibXML() {
  static CProxyLibXML g_cl;
  g_cl.AddRef();
  return &g_cl;
}
