// Fuzz target of the HTML reader: scanner, parser with its table repairs,
// then the text and RTF visitors over the tree. Any outcome but a crash, a
// leak or an unbounded allocation is fine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtf/html/html_parseur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  CHtmlParseur parseur;
  if (!parseur.bAnalyse(reinterpret_cast<const char*>(pDonnees), nTaille, nTaille % 2 == 0 ? 1252 : 65001)) return 0;
  std::wstring sTexte;
  parseur.GenereTexte(sTexte, -1, L"\t", static_cast<int32_t>(nTaille % 4));
  std::string sRtf;
  parseur.GenereRTF(sRtf, nTaille % 3 == 0 ? 65001 : -1, L"\t");
  return 0;
}
