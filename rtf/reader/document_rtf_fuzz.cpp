// Fuzz target of RTF into the logical document: the reader drives the table
// collector and the builder, then the document is numbered, laid out at two
// widths, its rendered elements made and its plain text taken. Any outcome
// but a crash, a leak or an unbounded allocation is fine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtf/layout/elements_rendus_rtf.h"
#include "rtf/reader/parseur_rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  auto* p = new CParseurRTF(std::string(reinterpret_cast<const char*>(pDonnees), nTaille));
  auto* d = new CDestinationDC(96, 96);
  if (p->vbAnalyse(d, {300, 400})) {
    for (int32_t i = 0; i < p->vnGetNbElement(); ++i) p->vpGetElement(i)->Release();
    p->vnGetHauteur(d, 17);
    STRechercheTexteRtf st;
    st.pszMotif = L"a";
    p->vbRechercheTexte(d, {300, 400}, &st, nullptr);
    p->vDessine(d, {0, 0, 300, 400});
    std::wstring s;
    p->Document().GetTexte(s);
  }
  d->Release();
  p->vRelease();
  return 0;
}
