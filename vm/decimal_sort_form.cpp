#include "vm/decimal_sort_form.h"

#include <cstdint>

namespace zvvm {

namespace {

constexpr int32_t kEchelleForme = 38;

}  // namespace

void EcritFormeTriableDecimal(const stDECIMAL& st, void* pForme) {
  const bool bNegatif = st.nMantisse < 0;
  unsigned __int128 m = bNegatif ? -static_cast<unsigned __int128>(st.nMantisse)
                                 : static_cast<unsigned __int128>(st.nMantisse);
  uint64_t an[4] = {static_cast<uint64_t>(m), static_cast<uint64_t>(m >> 64), 0, 0};
  int32_t nEchelle = st.nEchelle < 0 ? 0 : st.nEchelle > kEchelleForme ? kEchelleForme : st.nEchelle;
  for (; nEchelle < kEchelleForme; ++nEchelle) {
    unsigned __int128 nRetenue = 0;
    for (uint64_t& x : an) {
      const unsigned __int128 p = static_cast<unsigned __int128>(x) * 10 + nRetenue;
      x = static_cast<uint64_t>(p);
      nRetenue = p >> 64;
    }
  }
  if (bNegatif) {
    bool bRetenue = true;
    for (uint64_t& x : an) {
      x = ~x;
      if (bRetenue) bRetenue = ++x == 0;
    }
  }
  an[3] ^= uint64_t{1} << 63;
  auto* p = static_cast<unsigned char*>(pForme);
  for (int i = 0; i < 32; ++i) p[i] = static_cast<unsigned char>(an[3 - i / 8] >> (8 * (7 - i % 8)));
}

}  // namespace zvvm
