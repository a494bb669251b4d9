// Fuzz target of the STYLE attribute and the other CSS-like attributes that
// the RTF visitor reads: the bytes become the values of a span's STYLE and of
// a FONT's SIZE, COLOR and FACE.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtf/html/html_parseur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  std::string sValeur;
  for (size_t i = 0; i < nTaille; ++i) {
    const char c = static_cast<char>(pDonnees[i]);
    sValeur += c == '"' || c == '\n' ? ' ' : c;  // stays one quoted value
  }
  const std::string sHtml = "<span style=\"" + sValeur + "\">a</span><font size=\"" + sValeur + "\" color=\"" +
                            sValeur + "\" face=\"" + sValeur + "\" style=\"" + sValeur + "\">b</font><h2 style=\"" +
                            sValeur + "\">c</h2>";
  CHtmlParseur parseur;
  if (!parseur.bAnalyse(sHtml.data(), sHtml.size(), 1252)) return 0;
  std::string sRtf;
  parseur.GenereRTF(sRtf, 1252, L"\t");
  return 0;
}
