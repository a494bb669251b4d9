// Fuzz entry of a node's inner XML: an arbitrary text set as the content of
// an element either replaces its children or leaves them as they were; what
// was set reads back and sets again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/dom/bibliotheque_xml.h"
#include "xml/dom/document_xml.h"
#include "xml/dom/noeud_xml.h"
#include "xml/dom/texte_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  InitialiseBibliothequeXML();
  auto* pclDocument = new CXMLDocumentRido;
  pclDocument->bCharge("<r xmlns:p='u'><avant/></r>", 27, L"", L"", nullptr, 0, nullptr);
  CXMLNoeudRido* pclRacine = pclDocument->pclGetFils(0, nullptr);
  const std::wstring sTexte = sDepuisUTF8(reinterpret_cast<const char*>(pDonnees), nTaille);
  if (pclRacine->bSetSourceInterne(sTexte.c_str(), nullptr)) {
    const std::wstring sLu = pclRacine->sGetSourceInterne(nullptr);
    if (!pclRacine->bSetSourceInterne(sLu.c_str(), nullptr)) __builtin_trap();
    if (pclRacine->sGetSourceInterne(nullptr) != sLu) __builtin_trap();
  } else if (pclRacine->sGetSourceInterne(nullptr) != L"<avant/>") {
    __builtin_trap();
  }
  pclRacine->vLibere();
  pclDocument->vLibere();
  return 0;
}
