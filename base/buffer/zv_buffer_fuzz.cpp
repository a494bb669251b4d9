// Fuzz entry of the serialisation reader: arbitrary bytes read as strings of
// every mode, version headers, sized blocks, byte blocks and a coded zone
// never make a reader read outside the data or report more than is there.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/array/simple_buffer.h"
#include "base/buffer/zv_buffer.h"
#include "base/string/tstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  for (int32_t nMode = 0; nMode <= 4; ++nMode) {
    CZVBuffer b(pDonnees, nTaille);
    CTString s;
    while (b.nGetReste() != 0 && b.bLitChaine(s, nMode, 1252)) {
    }
    if (b.nGetPosition() > b.nGetTaille()) __builtin_trap();
  }
  CZVBuffer b(pDonnees, nTaille);
  uint32_t nVersion, nCompatible, nBloc;
  b.nLitEnteteVersion(5, 1, &nVersion, &nCompatible);
  const uint64_t nFin = b.nLitDebutBloc(&nBloc);
  if (nBloc != 0 && nFin < b.nGetPosition()) __builtin_trap();
  CSimpleBuffer octets;
  if (b.bLitSimpleBuffer(octets) && octets.nGetTaille() > nTaille) __builtin_trap();

  // The bytes as a compressed coded zone: a coded buffer whose content is
  // replaced in place, the coding flags kept.
  if (nTaille == 0) return 0;
  CZVBuffer code;
  code.SetModeCompression(1);
  code.bEcritValeur<uint8_t>(0);
  code.Encode();
  if (!code.bSetTaille(nTaille)) return 0;
  std::memcpy(const_cast<uint8_t*>(code.pGetDonnees()), pDonnees, nTaille);
  if (code.bDecode() && code.bEstCode()) __builtin_trap();
  return 0;
}
