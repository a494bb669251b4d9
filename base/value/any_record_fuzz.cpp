// Fuzz entry of the typed value record reader: arbitrary bytes read as a
// series of records never make the reader read outside the data, run past a
// record's end or crash; what it reads writes back as a readable record.
#include <cstddef>
#include <cstdint>

#include "base/buffer/zv_buffer.h"
#include "base/value/any.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pDonnees, size_t nTaille) {
  CZVBuffer b(pDonnees, nTaille);
  CAny cl;
  while (b.nGetReste() != 0) {
    const uint64_t nAvant = b.nGetPosition();
    if (!cl.LitDepuisBuffer(b)) {
      if (b.nGetPosition() != nAvant) __builtin_trap();
      break;
    }
    if (b.nGetPosition() <= nAvant || b.nGetPosition() > b.nGetTaille()) __builtin_trap();
    CZVBuffer copie;
    cl.EcritDansBuffer(copie);
    copie.PositionneDebut(0);
    CAny clRelu;
    if (!clRelu.LitDepuisBuffer(copie) || clRelu.nGetType() != cl.nGetType()) __builtin_trap();
  }
  return 0;
}
