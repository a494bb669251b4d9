#include "vm/decimal_operations.h"

namespace zvvm {
namespace {

using int128 = __int128;
constexpr int128 kPlusPetit = static_cast<int128>(static_cast<unsigned __int128>(1) << 127);

int128 nPuissance10(int32_t n) {
  int128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// The value cut to n places by a division whose remainder decides: -1
// toward minus infinity, 0 halves away from zero, 1 toward plus infinity.
stDECIMAL stCoupe(const stDECIMAL& st, int32_t nPlaces, int nMode) {
  if (nPlaces < 0) nPlaces = 0;
  if (nPlaces >= st.nEchelle) return st;
  const int128 p = nPuissance10(st.nEchelle - nPlaces);
  int128 q = st.nMantisse / p;
  const int128 r = st.nMantisse % p;
  if (r != 0) {
    if (nMode < 0 && r < 0) --q;
    if (nMode > 0 && r > 0) ++q;
    if (nMode == 0) {
      const int128 a = r < 0 ? -r : r;
      if (a * 2 >= p) q += r < 0 ? -1 : 1;
    }
  }
  return {q, nPlaces};
}

}  // namespace

stDECIMAL stValeurAbsolueDecimal(const stDECIMAL& st) {
  if (st.nMantisse >= 0 || st.nMantisse == kPlusPetit) return st;
  return {-st.nMantisse, st.nEchelle};
}

stDECIMAL stArrondiDecimal(const stDECIMAL& st, int32_t nPlaces) { return stCoupe(st, nPlaces, 0); }

stDECIMAL stArrondiSensDecimal(const stDECIMAL& st, int32_t nPlaces, int32_t nSens) {
  return stCoupe(st, nPlaces, nSens == kSensDecimalHaut ? 1 : -1);
}

stDECIMAL stPartieEntiereDecimal(const stDECIMAL& st) { return stCoupe(st, 0, -1); }

stDECIMAL stPartieDecimaleDecimal(const stDECIMAL& st) {
  const stDECIMAL a = stValeurAbsolueDecimal(st);
  if (a.nMantisse < 0) return st;
  return {a.nMantisse % nPuissance10(a.nEchelle), a.nEchelle};
}

}  // namespace zvvm
