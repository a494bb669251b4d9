// Fuzz entry of document loading: arbitrary bytes, loaded with the option
// bits of their first byte, never crash the loader; a loaded document's text
// loads again and saves to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  InitialiseBibliothequeXML();
  if (nTaille == 0) return 0;
  // DTD loading reads files: not from fuzzed input.
  const uint32_t nOptions = pDonnees[0] & (kChargeHTML | kChargeEntites | kChargeGardeBlancs);
  auto* pcl = new CXMLDocumentRido;
  if (pcl->bCharge(pDonnees + 1, nTaille - 1, L"", L"", nullptr, nOptions, nullptr) && (nOptions & kChargeHTML) == 0) {
    const std::string s = pcl->sExporteTexte(nullptr, 0);
    auto* pclRelu = new CXMLDocumentRido;
    if (!s.empty() && pclRelu->bCharge(s.data(), s.size(), L"", L"", nullptr, nOptions & kChargeGardeBlancs, nullptr)) {
      if (pclRelu->sExporteTexte(nullptr, 0) != s) __builtin_trap();
    }
    pclRelu->vLibere();
  }
  pcl->vLibere();
  return 0;
}
