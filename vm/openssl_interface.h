// The cipher-library interface "InterfaceOpenSSL" (module 10, service
// 1010) that the virtual machine hands out: the library's own routines,
// under their own names, so that a program or component uses the one copy
// of the library the machine carries. Only the routines callers use are
// listed; slot order is a cross-library contract: append, never reorder.
#pragma once

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>

// The signed-data structure (typedef PKCS7 of the library's pkcs7.h).
struct pkcs7_st;

inline constexpr int32_t kServiceOpenSSL = 1010;

class IInterfaceOpenSSL {
 public:
  using pfnMOTDEPASSE = int (*)(char*, int, int, void*);

  virtual int32_t vnGetVersion() = 0;  // 1
  virtual int OPENSSL_init_crypto(uint64_t nOptions, const OPENSSL_INIT_SETTINGS* pstReglages) = 0;
  virtual BIO* BIO_new_file(const char* pszChemin, const char* pszMode) = 0;
  virtual BIO* BIO_new_mem_buf(const void* pDonnees, int nTaille) = 0;
  virtual int BIO_free(BIO* pFlux) = 0;
  virtual pkcs7_st* d2i_PKCS7_bio(BIO* pFlux, pkcs7_st** ppSignature) = 0;
  virtual void PKCS7_free(pkcs7_st* pSignature) = 0;
  virtual int PKCS7_verify(pkcs7_st* pSignature, STACK_OF(X509) * pCertificats, X509_STORE* pMagasin, BIO* pDonnees,
                           BIO* pSortie, int nDrapeaux) = 0;
  virtual X509* PEM_read_bio_X509(BIO* pFlux, X509** ppCertificat, pfnMOTDEPASSE pfn, void* pUtilisateur) = 0;
  virtual void X509_free(X509* pCertificat) = 0;
  virtual X509_STORE* X509_STORE_new() = 0;
  virtual int X509_STORE_set_flags(X509_STORE* pMagasin, unsigned long nDrapeaux) = 0;
  virtual int X509_STORE_add_cert(X509_STORE* pMagasin, X509* pCertificat) = 0;
  virtual void X509_STORE_free(X509_STORE* pMagasin) = 0;
  virtual unsigned long ERR_peek_last_error() = 0;
  virtual void ERR_error_string_n(unsigned long nErreur, char* pszTampon, size_t nTaille) = 0;
  virtual void ERR_clear_error() = 0;

 protected:
  ~IInterfaceOpenSSL() = default;
};
