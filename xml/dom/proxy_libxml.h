// The table of libxml2 entry points that the XML service hands to other
// components (manager slot 17), so that they parse XML with the component's
// own libxml2 without carrying the library. Each operation forwards its
// arguments unchanged and answers the function's result; libxml2's types
// travel as untyped pointers. The slot order is a contract between
// components. One proxy per process, kept by the service.
#pragma once

#include <cstdint>

class IProxyLibXML {
 public:
  virtual int32_t vnGetVersion() = 0;                                                            // 0: 1
  virtual int32_t AddRef() = 0;                                                                  // 1
  virtual int32_t Release() = 0;                                                                 // 2
  virtual void* vpCreePushParser(void* pSAX, void* pUtilisateur, const char* pMorceau, int nTaille,
                                 const char* pszFichier) = 0;                                     // 3
  virtual int vnEnregistreSortie(void* pfnTest, void* pfnOuvre, void* pfnEcrit, void* pfnFerme) = 0;  // 4
  // -1 when libxml2 has no free set left (it then keeps none of them).
  virtual int vnEnregistreEntree(void* pfnTest, void* pfnOuvre, void* pfnLit, void* pfnFerme) = 0;    // 5
  virtual void vInitParser() = 0;                                                                // 6
  virtual int vnChangeEncodage(void* pContexte, int nEncodage) = 0;                              // 7
  virtual const unsigned char* vpDictLookup(void* pDict, const unsigned char* pszNom, int n) = 0;  // 8
  virtual int vnOptions(void* pContexte, int nOptions) = 0;                                      // 9
  virtual void* vpCreeParserMemoire(const char* pOctets, int nTaille) = 0;                       // 10
  virtual void vLibereContexte(void* pContexte) = 0;                                             // 11
  virtual void vLibereDocument(void* pDocument) = 0;                                             // 12
  virtual int vnAnalyseMorceau(void* pContexte, const char* pMorceau, int nTaille, int bFin) = 0;  // 13
  virtual unsigned char* vpStrndup(const unsigned char* psz, int n) = 0;                         // 14
  virtual unsigned char* vpStrdup(const unsigned char* psz) = 0;                                 // 15
  virtual void vSAX2DeclarationEntite(void* pContexte, const unsigned char* pszNom, int nType,
                                      const unsigned char* pszPublic, const unsigned char* pszSysteme,
                                      unsigned char* pszContenu) = 0;                            // 16
  virtual void* vpEntiteDocument(void* pDocument, const unsigned char* pszNom) = 0;              // 17
  virtual void* vpEntitePredefinie(const unsigned char* pszNom) = 0;                             // 18
  virtual void vSAX2DebutDocument(void* pContexte) = 0;                                          // 19
  virtual void vSAX2FinDocument(void* pContexte) = 0;                                            // 20
  virtual void vSAX2SousEnsembleInterne(void* pContexte, const unsigned char* pszNom, const unsigned char* pszExterne,
                                        const unsigned char* pszSysteme) = 0;                    // 21
  virtual void vArreteParser(void* pContexte) = 0;                                               // 22
  virtual void* vpDerniereErreur(void* pContexte) = 0;                                           // 23
  virtual long vnOctetsConsommes(void* pContexte) = 0;                                           // 24
  virtual void vAnalyseContenu(void* pContexte) = 0;                                             // 25
  virtual void* vppAllocation() = 0;                                                             // 26
  virtual void* vppLiberation() = 0;                                                             // 27
  virtual ~IProxyLibXML() = default;                                                             // 28, 29
};

// The process's proxy with one more reference for the caller.
IProxyLibXML* pclGetProxyLibXML();
