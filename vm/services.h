// The service objects of the stand-in virtual machine, handed to components
// by Execution(3053, index).
#pragma once

#include <cstddef>
#include <cstdint>

class IDecimalVM;

namespace zvvm {

// Answer of Execution(3053, nIndice): a service pointer or a number.
int64_t nService(int32_t nIndice);

// Counted strings made by the value helpers, laid out as the components'
// strings are (a header of six 32-bit words whose fourth is the reference
// count and sixth the length in bytes, the text, a zeroed terminator), in
// buffers of the memory service. Null when the memory service refuses.
void* pCreeChaine(const void* pOctets, size_t nOctets);
size_t nOctetsChaine(const void* pTexte);
// Drops one reference; the last one frees the buffer.
void LibereChaine(void* pTexte);

// The stand-in's decimals: a 16-byte two's complement count of units of
// 10^-echelle, then the scale (0 to 28), then a zero byte; this is also
// their exchange form.
struct stDECIMAL {
  __int128 nMantisse;
  int32_t nEchelle;
};
constexpr int32_t kEchelleDecimaleMax = 28;
IDecimalVM* pCreeDecimal(const stDECIMAL& st);
stDECIMAL stLitDecimal(IDecimalVM* pDecimal);
void LibereDecimal(IDecimalVM* pDecimal);

}  // namespace zvvm
