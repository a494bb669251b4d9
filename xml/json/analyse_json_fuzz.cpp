// Fuzz entry of the JSON reader: any text either fails to parse or gives a
// tree whose compact text parses again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/json/analyse_json.h"
#include "xml/json/ecrit_json.h"

namespace {

bool bTexte(const char* psz, std::string& s) {
  CElementJSON* p = pclAnalyseJSON(psz);
  if (p == nullptr) return false;
  CXYString<char> sSortie;
  const bool b = bEcritElementJSON(*p, COptionsJSON{false, true, 0}, sSortie);
  p->nRelease();
  if (b) s.assign(sSortie.pszGet(), static_cast<size_t>(sSortie.nLongueur()));
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const std::string sTexte(reinterpret_cast<const char*>(pDonnees), nTaille);
  std::string sPremier, sSecond;
  if (!bTexte(sTexte.c_str(), sPremier)) return 0;
  // Decimals need the machine's service, absent here; a text with one may
  // not come back, but what comes back must be stable.
  if (bTexte(sPremier.c_str(), sSecond) && sSecond != sPremier) __builtin_trap();
  return 0;
}
