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
#include "archive/formats/fuzz_archive.h"
#include "archive/formats/zv_tar.h"
#include "base/array/simple_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  // A plain file beside which the gzip copy can be made.
  const std::string sChemin = sFichierFuzz(pDonnees, nTaille, "/tmp/zv_tar_fuzzXXXXXX", 0);
  if (!sChemin.empty()) {
    CZVTar cl(false);
    if (cl.nOuvre(std::wstring(sChemin.begin(), sChemin.end()).c_str(), 0, 0) == 0) LitEntreesFuzz(cl);
    cl.nFerme();
    ::unlink(sChemin.c_str());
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
  return 0;
}
