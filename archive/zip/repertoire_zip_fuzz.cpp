// Fuzz target of the zip reader: the bytes are taken as an archive file,
// its end records and central directory are read, and every entry is opened
// and read for a bounded number of bytes, then the first is deleted and the
// last renamed. Any outcome but a crash, a leak or an unbounded allocation is
// fine.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const int nDescripteur = memfd_create("zip_fuzz", MFD_CLOEXEC);
  if (nDescripteur < 0) return 0;
  CPosixFile fichier;
  fichier.vAdopte(nDescripteur);
  if (!fichier.bEcrit(pDonnees, nTaille)) return 0;
  CWinZip zip;
  zip.vChangeFlux(&fichier);
  if (zip.nOuvre("fuzz.zip", false) != kZipOk) return 0;
  zip.bChangeMotDePasse(L"fuzz");
  std::vector<unsigned char> tampon(4096);
  for (int n = zip.nPremiereEntree(); n == kZipOk; n = zip.nEntreeSuivante()) {
    zip.nChercheNom(zip.pEntreeCourante()->sNom, false);
    if (zip.nOuvreEntree() != kZipOk) continue;
    size_t nProduits = 0;
    for (int i = 0; i < 64 && zip.bLitDonnees(tampon.data(), tampon.size(), nProduits) && nProduits > 0; ++i) {
    }
    zip.nFermeEntree(true, false);
  }
  // Changes in place must not go wrong on a damaged archive either, and
  // must leave one that opens again.
  if (zip.nNombreEntrees() > 0) {
    const std::wstring sPremier = zip.Entree(0).sNom;
    const std::wstring sDernier = zip.Entree(zip.nNombreEntrees() - 1).sNom;
    const bool bSupprime = zip.bSupprime(sPremier);
    const int nRenomme = zip.nRenomme(sDernier, sDernier + L".renomme");
    if (bSupprime || nRenomme == kZipOk) {
      CWinZip relu;
      relu.vChangeFlux(&fichier);
      relu.nOuvre("fuzz.zip", false);
    }
  }
  return 0;
}
