// Fuzz target of the decoding of a picture's hexadecimal text, with the
// length its reader gives (one past the last digit) and shorter ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rtf/layout/document_rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  std::string s;
  DecodeHexaImage(pDonnees, nTaille, s);
  if (s.size() > nTaille / 2 + 1) __builtin_trap();
  if (nTaille > 0) DecodeHexaImage(pDonnees, nTaille - 1, s);
  return 0;
}
