// Fuzz entry of the event parser: any bytes either parse or fail; every
// event keeps its element nesting, and character data never has a negative
// length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/parseur_sax.h"

namespace {

class CRecepteurControle final : public IRecepteurSAX {
 public:
  void vDebutElement(const char* pszLocal, const char*, const char*, int32_t nNb, const char** pp) override {
    if (pszLocal == nullptr || nNb < 0 || (nNb > 0 && pp == nullptr)) __builtin_trap();
    ++m_nProfondeur;
  }
  void vFinElement(const char* pszLocal, const char*, const char*) override {
    if (pszLocal == nullptr || --m_nProfondeur < 0) __builtin_trap();
  }
  void vNamespace(const char*, const char*) override {}
  void vAttribut(const char* pszLocal, const char*, const char*, const char* pszValeur) override {
    if (pszLocal == nullptr || pszValeur == nullptr) __builtin_trap();
    m_nOctets += std::strlen(pszValeur);
  }
  void vTexte(const char* p, int32_t n) override {
    if (n < 0 || (n > 0 && p == nullptr)) __builtin_trap();
    m_nOctets += static_cast<size_t>(n);
  }
  void vErreur(const wchar_t*) override {}
  void vAvertissement(const wchar_t*) override {}
  int m_nProfondeur = 0;
  size_t m_nOctets = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  InitialiseBibliothequeXML();
  for (int32_t nOptions : {0, kSAXEntites}) {
    CRecepteurControle cl;
    const bool b = CParseurSAX(cl).bAnalyse(pDonnees, nTaille, nOptions);
    if (b && cl.m_nProfondeur != 0) __builtin_trap();
  }
  return 0;
}
