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
  uint64_t nBas;
  int16_t nHaut;
};

inline stMONNAIE stLitMonnaie(const void* p) {
  stMONNAIE st;
  std::memcpy(&st.nBas, p, sizeof st.nBas);
  std::memcpy(&st.nHaut, static_cast<const char*>(p) + sizeof st.nBas, sizeof st.nHaut);
  return st;
}

inline void EcritMonnaie(const stMONNAIE& st, void* p) {
  std::memcpy(p, &st.nBas, sizeof st.nBas);
  std::memcpy(static_cast<char*>(p) + sizeof st.nBas, &st.nHaut, sizeof st.nHaut);
}

// Adds n millionths; false (st unchanged) when the sum leaves the 80-bit
// range.
inline bool bAjouteMonnaie(stMONNAIE& st, int64_t n) {
  const __int128 nValeur = (static_cast<__int128>(st.nHaut) << 64) | st.nBas;
  const __int128 nSomme = nValeur + n;
  constexpr __int128 kMax = (static_cast<__int128>(1) << 79) - 1;
  if (nSomme > kMax || nSomme < -kMax - 1) return false;
  st.nBas = static_cast<uint64_t>(nSomme);
  st.nHaut = static_cast<int16_t>(nSomme >> 64);
  return true;
}
