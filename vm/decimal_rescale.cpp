#include "vm/decimal_rescale.h"

namespace zvvm {
namespace {

using int128 = __int128;
constexpr int32_t kChiffresMax = 38;

int128 nPuissance10(int32_t n) {
  int128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

}  // namespace

bool bReechelonneDecimal(stDECIMAL& st, int32_t nPrecision, int32_t nEchelle) {
  if (nPrecision < 0 || nPrecision > kChiffresMax || nEchelle < 0 || nEchelle > nPrecision) return false;
  if (st.nEchelle < 0 || st.nEchelle > kChiffresMax) return false;
  int128 m = st.nMantisse;
  if (nEchelle >= st.nEchelle) {
    if (__builtin_mul_overflow(m, nPuissance10(nEchelle - st.nEchelle), &m)) return false;
  } else {
    const int128 p = nPuissance10(st.nEchelle - nEchelle);
    const int128 r = m % p;
    m /= p;
    const int128 a = r < 0 ? -r : r;
    if (a != 0 && a * 2 >= p) m += r < 0 ? -1 : 1;
  }
  // Every digit the precision allows, no more: |m| < 10^precision.
  const int128 nBorne = nPuissance10(nPrecision);
  if (m >= nBorne || m <= -nBorne) return false;
  st = {m, nEchelle};
  return true;
}

}  // namespace zvvm
