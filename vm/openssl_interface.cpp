// The stand-in's cipher-library interface: each slot calls the library
// routine of its name. One object for the process; it holds nothing.
#include "vm/openssl_interface.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include "vm/communication_services.h"

namespace zvvm {
namespace {

class CInterfaceOpenSSL final : public IInterfaceOpenSSL {
 public:
  int32_t vnGetVersion() override { return 1; }
  int OPENSSL_init_crypto(uint64_t nOptions, const OPENSSL_INIT_SETTINGS* pst) override {
    return ::OPENSSL_init_crypto(nOptions, pst);
  }
  BIO* BIO_new_file(const char* pszChemin, const char* pszMode) override { return ::BIO_new_file(pszChemin, pszMode); }
  BIO* BIO_new_mem_buf(const void* p, int n) override { return ::BIO_new_mem_buf(p, n); }
  int BIO_free(BIO* p) override { return ::BIO_free(p); }
  PKCS7* d2i_PKCS7_bio(BIO* p, PKCS7** pp) override { return ::d2i_PKCS7_bio(p, pp); }
  void PKCS7_free(PKCS7* p) override { ::PKCS7_free(p); }
  int PKCS7_verify(PKCS7* p, STACK_OF(X509) * pCertificats, X509_STORE* pMagasin, BIO* pDonnees, BIO* pSortie,
                   int nDrapeaux) override {
    return ::PKCS7_verify(p, pCertificats, pMagasin, pDonnees, pSortie, nDrapeaux);
  }
  X509* PEM_read_bio_X509(BIO* p, X509** pp, pfnMOTDEPASSE pfn, void* pUtilisateur) override {
    return ::PEM_read_bio_X509(p, pp, pfn, pUtilisateur);
  }
  void X509_free(X509* p) override { ::X509_free(p); }
  X509_STORE* X509_STORE_new() override { return ::X509_STORE_new(); }
  int X509_STORE_set_flags(X509_STORE* p, unsigned long n) override { return ::X509_STORE_set_flags(p, n); }
  int X509_STORE_add_cert(X509_STORE* p, X509* pCertificat) override { return ::X509_STORE_add_cert(p, pCertificat); }
  void X509_STORE_free(X509_STORE* p) override { ::X509_STORE_free(p); }
  unsigned long ERR_peek_last_error() override { return ::ERR_peek_last_error(); }
  void ERR_error_string_n(unsigned long n, char* psz, size_t nTaille) override { ::ERR_error_string_n(n, psz, nTaille); }
  void ERR_clear_error() override { ::ERR_clear_error(); }
};

CInterfaceOpenSSL g_interface;

}  // namespace

IInterfaceOpenSSL* pclGetInterfaceOpenSSL() { return &g_interface; }

}  // namespace zvvm
