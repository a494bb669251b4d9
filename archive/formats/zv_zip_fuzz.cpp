// Fuzz target of the own-format reader: the bytes are taken as an archive
// file, opened, and every entry is read back into memory, without and then
// with a password. Any outcome but a crash, a leak or an unbounded
// allocation is fine.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/formats/fuzz_archive.h"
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
        LitEntreesFuzz(cl);
      }
    }
  }
  ::close(nDescripteur);
  return 0;
}
