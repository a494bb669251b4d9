// Fuzz entry of schema compiling: any text either fails to compile, with
// messages, or compiles into a schema whose global lists can be walked and
// whose every listed declaration is found again by its name and namespace.
#include <cstddef>
#include <cstdint>

#include "xml/xsd/document_xsd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  auto* p = new CDocumentXSD;
  const bool b = p->bChargeTexte(reinterpret_cast<const char*>(pDonnees), static_cast<int32_t>(nTaille), nullptr,
                                 (nTaille & 1) != 0 ? CDocumentXSD::kAvecEncodageSOAP : 0, L"");
  if (b != (p->pGetSchema() != nullptr)) __builtin_trap();
  if (!b && nTaille > 0 && p->sGetMessages().empty()) __builtin_trap();
  for (int32_t i = 0; i < p->nNbElementsGlobaux(); ++i) {
    xmlSchemaElementPtr e = p->pGetElementGlobal(i);
    const char* pszNom = reinterpret_cast<const char*>(e->name);
    if (pszNom != nullptr && *pszNom != 0 && p->pChercheElementNS(pszNom, reinterpret_cast<const char*>(e->targetNamespace)) == nullptr) {
      __builtin_trap();
    }
  }
  for (int32_t i = 0; i < p->nNbTypesGlobaux(); ++i) {
    if (p->pGetTypeGlobal(i) == nullptr) __builtin_trap();
  }
  p->vnRelease();
  return 0;
}
