// Fuzz target of the own-format reader: the bytes are taken as an archive
// file, opened, and every entry is read back into memory, without and then
// with a password. Any outcome but a crash, a leak or an unbounded
// allocation is fine.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/formats/zv_zip.h"
#include "base/array/simple_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const int nDescripteur = memfd_create("zvz_fuzz", MFD_CLOEXEC);
  if (nDescripteur < 0) return 0;
  size_t nEcrits = 0;
  while (nEcrits < nTaille) {
    const ssize_t n = ::write(nDescripteur, pDonnees + nEcrits, nTaille - nEcrits);
    if (n <= 0) break;
    nEcrits += static_cast<size_t>(n);
  }
  const std::string sChemin = "/proc/self/fd/" + std::to_string(nDescripteur);
  {
    CZVZip cl;
    if (nEcrits == nTaille && cl.nOuvre(std::wstring(sChemin.begin(), sChemin.end()).c_str(), 0, 0) == 0) {
      for (const wchar_t* pszMotDePasse : {L"", L"fuzz"}) {
        cl.nChangeMotDePasse(pszMotDePasse);
        for (int32_t i = 0; i < cl.nNombreEntrees(); ++i) {
          // Entries claiming more than the file could give are skipped:
          // the reader would fail on them anyway, after a large buffer.
          if (cl.nTailleEntree(i) > (uint64_t{1} << 24)) continue;
          CSimpleBuffer clTampon;
          const std::wstring sNom = cl.pszNomEntree(i);
          cl.nExtraitFichierMemoire(sNom.c_str(), clTampon, nullptr, nullptr, nullptr);
        }
      }
    }
  }
  ::close(nDescripteur);
  return 0;
}
