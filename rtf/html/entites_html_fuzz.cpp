// Fuzz target of the character-reference decoder and the text escaping.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtf/html/entites_html.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  std::wstring s;
  for (size_t i = 0; i + 1 < nTaille; i += 2) s += static_cast<wchar_t>(pDonnees[i] | pDonnees[i + 1] << 8);
  bDecodeEntitesHtml(s, nTaille % 2 == 0 ? 0 : 65001, nTaille % 3 == 0 ? 65001 : 1252);
  std::string sHtml;
  EchappeTexteHtml(sHtml, std::string(reinterpret_cast<const char*>(pDonnees), nTaille));
  nCouleurDepuisNomHtml(s);
  return 0;
}
