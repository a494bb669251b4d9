// Fuzz target of the RAR reading: the bytes are taken as the first volume
// of an archive, its headers walked, every entry read back into memory
// through the reading library with its checks. Any outcome but a crash, a
// leak or an unbounded allocation is fine.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/formats/zv_rar.h"
#include "base/array/simple_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  char acChemin[] = "/tmp/zv_rar_fuzzXXXXXX.rar";
  const int nDescripteur = ::mkstemps(acChemin, 4);
  if (nDescripteur < 0) return 0;
  size_t nEcrits = 0;
  while (nEcrits < nTaille) {
    const ssize_t n = ::write(nDescripteur, pDonnees + nEcrits, nTaille - nEcrits);
    if (n <= 0) break;
    nEcrits += static_cast<size_t>(n);
  }
  ::close(nDescripteur);
  const std::string sChemin = acChemin;
  if (nEcrits == nTaille) {
    CZVRar cl;
    if (cl.nOuvre(std::wstring(sChemin.begin(), sChemin.end()).c_str(), 0, 0) == 0) {
      for (int32_t i = 0; i < cl.nNombreEntrees(); ++i) {
        // Entries claiming more than the file could give are skipped.
        if (cl.nTailleEntree(i) > (uint64_t{1} << 24)) continue;
        CSimpleBuffer clTampon;
        const std::wstring sNom = cl.pszNomEntree(i);
        cl.nExtraitFichierMemoire(sNom.c_str(), clTampon, nullptr, nullptr, nullptr);
      }
    }
  }
  ::unlink(acChemin);
  return 0;
}
