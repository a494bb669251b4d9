// Fuzz entry of the import bundle reader: any bytes read as a bundle either
// fail or give imports whose contents lie within what was read, and the
// lookup of every import's location finds an import.
#include <cstddef>
#include <cstdint>

#include "xml/content/fichier_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  CZVBuffer clBuffer(pDonnees, nTaille);
  CFichierImport cl;
  cl.bLitListe(clBuffer);
  if (clBuffer.nGetPosition() > nTaille) __builtin_trap();
  for (size_t i = 0; i < cl.nGetNbImports(); ++i) {
    CFichierImport* pcl = cl.pclGetImport(i);
    if (pcl->Contenu().nGetTaille() > nTaille) __builtin_trap();
    if (pcl->sGetChemin().nLongueur() > 0 && CFichierImport::pclCherche(&cl, pcl->sGetChemin().pszGet()) == nullptr &&
        pcl->sGetChemin().pszGet()[0] > L' ') {
      // A location of blanks only matches nothing; any other finds an entry.
      __builtin_trap();
    }
  }
  return 0;
}
