// Fuzz target of the backup filter's list reader: any list (UTF-8 bytes),
// then a few queries, never a crash; "*" lets everything through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive/zip/pages_code.h"
#include "logger/sauvegarde/filtre_noms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const std::wstring sListe = sDepuisUtf8(reinterpret_cast<const char*>(pDonnees), nTaille);
  CFiltreNoms filtre;
  const bool bTout = filtre.bDefinitListe(sListe.c_str());
  for (const wchar_t* psz : {L"Data", L"Data\\a.fic", L"Data/Old/b.ndx", L"", L"-x", L"a\\b\\c\\d"}) {
    const bool bInclus = filtre.bEstInclus(psz);
    if (bTout && !bInclus) std::abort();
  }
  for (size_t i = 0; i < sListe.size() && i < 64; i += 7) filtre.bEstInclus(sListe.c_str() + i);
  return 0;
}
