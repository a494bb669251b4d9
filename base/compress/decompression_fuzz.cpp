#include <cstddef>
#include <cstdint>

#include "base/compress/decompression_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  if (!bVerifieBlocQuelconque(pDonnees, nTaille)) __builtin_trap();
  return 0;
}
