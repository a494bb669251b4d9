// Fuzz target of the RAR reading: the bytes are taken as the first volume
// of an archive, its headers walked, every entry read back into memory
// through the reading library with its checks. Any outcome but a crash, a
// leak or an unbounded allocation is fine.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/formats/fuzz_archive.h"
#include "archive/formats/zv_rar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  const std::string sChemin = sFichierFuzz(pDonnees, nTaille, "/tmp/zv_rar_fuzzXXXXXX.rar", 4);
  if (sChemin.empty()) return 0;
  {
    CZVRar cl;
    if (cl.nOuvre(std::wstring(sChemin.begin(), sChemin.end()).c_str(), 0, 0) == 0) LitEntreesFuzz(cl);
  }
  ::unlink(sChemin.c_str());
  return 0;
}
