// Fuzz target of the tar reader and the gzip decoder: the bytes are taken
// as an archive file (plain or gzip), opened, every entry read back into
// memory; then decoded as gzip data. Any outcome but a crash, a leak or an
// unbounded allocation is fine.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "archive/formats/flux_gz.h"
#include "archive/formats/zv_tar.h"
#include "base/array/simple_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  // A plain file beside which the gzip copy can be made.
  char acChemin[] = "/tmp/zv_tar_fuzzXXXXXX";
  const int nDescripteur = ::mkstemp(acChemin);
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
    CZVTar cl(false);
    if (cl.nOuvre(std::wstring(sChemin.begin(), sChemin.end()).c_str(), 0, 0) == 0) {
      for (int32_t i = 0; i < cl.nNombreEntrees(); ++i) {
        // Entries claiming more than the file could give are skipped.
        if (cl.nTailleEntree(i) > (uint64_t{1} << 24)) continue;
        CSimpleBuffer clTampon;
        const std::wstring sNom = cl.pszNomEntree(i);
        cl.nExtraitFichierMemoire(sNom.c_str(), clTampon, nullptr, nullptr, nullptr);
      }
    }
    cl.nFerme();
  }
  size_t nLu = 0, nSortie = 0;
  bDecodeGz(
      [&](void* p, size_t n, size_t& k) {
        k = std::min(n, nTaille - nLu);
        if (k != 0) std::memcpy(p, pDonnees + nLu, k);
        nLu += k;
        return true;
      },
      [&](const void*, size_t n) { return (nSortie += n) < (size_t{1} << 26); });
  ::unlink(acChemin);
  return 0;
}
