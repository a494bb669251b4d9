// The XML component's service object "GestionnaireXML": one per process,
// handed to the virtual machine and to other components by pQueryProxy
// number 10 with one reference per request. Through it other components
// parse XML and make documents, XPath expressions, writers and valid names
// without linking libxml2 themselves; the slot order of IGestionnaireXML is
// a contract between components.
//
// The singleton is created under one process-wide recursive mutex; its
// reference count is atomic. Operations whose layer is not built yet
// (documents and schemas handed to other components, WSDL, SAX, push
// writers, proxies) answer null or 0.
#pragma once

#include <cstdint>

#include "base/component/yj_library.h"

class CXError;
class CAny;
template <class T>
class CXYString;

class IGestionnaireXML : public IStdVersion {
 public:
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual void vReserve5() = 0;
  virtual void vnRelease() = 0;                                                                          // 6
  virtual void vnAddRef() = 0;                                                                           // 7
  virtual void* vpChargeDocument(const CAny* pclSource, int32_t nMode, void* pElement, int32_t nOptions,
                                 CXError* pclErreur) = 0;                                                // 8
  virtual void* vpChargeSchema(const CAny* pclSource, int32_t nMode, void* pElement, int32_t nOptions,
                               CXError* pclErreur) = 0;                                                  // 9
  virtual void* vpChargeWSDL(const CAny* pclSource, int32_t nMode, void* pElement, int32_t nOptions,
                             CXError* pclErreur) = 0;                                                    // 10
  virtual void* vpChargeWSDLImports(void* pBundle, int32_t nOptions, CXError* pclErreur) = 0;           // 11
  virtual void* vpNouveauDocument() = 0;                                                                 // 12
  virtual void* vpProxyEnteteSoapClient(void* pClient) = 0;                                              // 13
  virtual void* vpCreeExpressionXPath(const char* pszExpression, CXError* pclErreur) = 0;               // 14
  virtual void* vpAnalyseDocument(const void* pOctets, int32_t nOctets, int32_t nOptions,
                                  CXError* pclErreur) = 0;                                               // 15
  virtual void vNomXMLValide(const wchar_t* pszTexte, CXYString<char>& sSortie, int32_t nMode) = 0;      // 16
  virtual void* vpGetProxyLibXML() = 0;                                                                  // 17
  virtual void* vpChargeSchemaImports(void* pBundle, int32_t nOptions, CXError* pclErreur) = 0;         // 18
  virtual int32_t vnAnalyseSAX(const void* pOctets, int32_t nOctets, void* pGestionnaire, int32_t nOptions,
                               CXError* pclErreur) = 0;                                                  // 19
  virtual void* vpNouveauWriterPush(void* pSortie) = 0;                                                  // 20
  virtual void* vpChargeWSDLModifiable(void* pBundle, void* pObservateur, int32_t nOptions,
                                       CXError* pclErreur) = 0;                                          // 21
  virtual void* vpProxyEnteteSoapRequete(void* pRequete) = 0;                                            // 22
  virtual ~IGestionnaireXML() = default;                                                                 // 23, 24
};

class CGestionnaireXML final : public IGestionnaireXML {
 public:
  int32_t vnGetVersion() override { return 11; }
  int32_t vnGetSousVersion() override { return 1; }
  int32_t vnGetNumeroModule() override { return 4; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void vnRelease() override;
  void vnAddRef() override { __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  // Documents for other components (their IDocumentXML, one reference).
  void* vpChargeDocument(const CAny* pclSource, int32_t nMode, void* pElement, int32_t nOptions,
                         CXError* pclErreur) override;
  void* vpChargeSchema(const CAny* pclSource, int32_t nMode, void* pElement, int32_t nOptions, CXError* pclErreur) override;
  void* vpChargeWSDL(const CAny*, int32_t, void*, int32_t, CXError*) override { return nullptr; }
  void* vpChargeWSDLImports(void*, int32_t, CXError*) override { return nullptr; }
  void* vpNouveauDocument() override;
  void* vpProxyEnteteSoapClient(void*) override { return nullptr; }
  // A compiled expression (its IXPathExpression, one reference).
  void* vpCreeExpressionXPath(const char* pszExpression, CXError* pclErreur) override;
  void* vpAnalyseDocument(const void* pOctets, int32_t nOctets, int32_t nOptions, CXError* pclErreur) override;
  void vNomXMLValide(const wchar_t* pszTexte, CXYString<char>& sSortie, int32_t nMode) override;
  // The libxml2 proxy (proxy_libxml.h), one more reference for the caller.
  void* vpGetProxyLibXML() override;
  void* vpChargeSchemaImports(void* pBundle, int32_t nOptions, CXError* pclErreur) override;
  // The handler is an IRecepteurSAX, the output an ISortieWriterPushXML.
  int32_t vnAnalyseSAX(const void* pOctets, int32_t nOctets, void* pGestionnaire, int32_t nOptions,
                       CXError* pclErreur) override;
  void* vpNouveauWriterPush(void* pSortie) override;
  void* vpChargeWSDLModifiable(void*, void*, int32_t, CXError*) override { return nullptr; }
  void* vpProxyEnteteSoapRequete(void*) override { return nullptr; }

  int32_t nGetRef() const { return __atomic_load_n(&m_nRef, __ATOMIC_ACQUIRE); }

 private:
  int32_t m_nRef = 1;
};

// The singleton with one more reference (created on the first call), or
// null when it cannot be made.
CGestionnaireXML* pclGetGestionnaireXML();
// End of execution: the component's reference goes and the singleton is
// forgotten (holders keep theirs).
void LibereGestionnaireXML();
