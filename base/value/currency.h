// The currency payload of the values: an 80-bit signed count of millionths,
// stored as an unsigned 64-bit low part followed by a signed 16-bit high
// part (10 bytes, little-endian, no padding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr size_t kTailleMonnaie = 10;
inline constexpr int64_t kMicroUnitesParUnite = 1000000;

struct stMONNAIE {
  uint8_t abOctets[kTailleMonnaie];
};
static_assert(sizeof(stMONNAIE) == kTailleMonnaie);

// The 80-bit range of the payload.
inline constexpr __int128 kMonnaieMax = (static_cast<__int128>(1) << 79) - 1;
inline constexpr __int128 kMonnaieMin = -kMonnaieMax - 1;

// The 80 bits, sign-extended.
inline __int128 nValeurMonnaie(const stMONNAIE& st) {
  uint64_t nBas;
  std::memcpy(&nBas, st.abOctets, sizeof nBas);
  const auto nHaut = static_cast<int16_t>(st.abOctets[8] | st.abOctets[9] << 8);
  return static_cast<__int128>(nHaut) * (static_cast<__int128>(1) << 64) + nBas;
}

// Stores the low 80 bits of n.
inline void SetValeurMonnaie(stMONNAIE& st, __int128 n) {
  const auto u = static_cast<unsigned __int128>(n);
  const auto nBas = static_cast<uint64_t>(u);
  std::memcpy(st.abOctets, &nBas, sizeof nBas);
  st.abOctets[8] = static_cast<uint8_t>(u >> 64);
  st.abOctets[9] = static_cast<uint8_t>(u >> 72);
}

inline stMONNAIE stLitMonnaie(const void* p) {
  stMONNAIE st;
  std::memcpy(&st, p, sizeof st);
  return st;
}

inline void EcritMonnaie(const stMONNAIE& st, void* p) { std::memcpy(p, &st, sizeof st); }

// Adds n millionths; false (st unchanged) when the sum leaves the 80-bit
// range.
inline bool bAjouteMonnaie(stMONNAIE& st, int64_t n) {
  const __int128 nSomme = nValeurMonnaie(st) + n;
  if (nSomme > kMonnaieMax || nSomme < kMonnaieMin) return false;
  SetValeurMonnaie(st, nSomme);
  return true;
}
