// The 80 rounds of SHA-1 over one 64-byte block, shared by SHA-1 and by the
// engine's own 160-bit variants, which read the block as little-endian words
// and expand it without SHA-1's one-bit rotation.
#pragma once

#include <cstdint>

#include "base/digest/octets.h"

enum class LectureSHA1 { kStandard, kLittleEndianSansRotation };

inline constexpr uint32_t kanInitSHA1[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

// Runs the rounds on the five working values in place.
template <LectureSHA1 eLecture>
inline void RondesSHA1(uint32_t anTravail[5], const uint8_t* pBloc) {
  constexpr bool bStandard = eLecture == LectureSHA1::kStandard;
  uint32_t w[80];
  for (int t = 0; t < 16; ++t) w[t] = bStandard ? nLitBE32(pBloc + 4 * t) : nLitLE32(pBloc + 4 * t);
  for (int t = 16; t < 80; ++t) {
    const uint32_t x = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
    w[t] = bStandard ? nRotG32(x, 1) : x;
  }
  uint32_t a = anTravail[0], b = anTravail[1], c = anTravail[2], d = anTravail[3], e = anTravail[4];
  // Four stretches of 20 rounds, so that no round tests which stretch it is in.
  auto Rondes = [&](int nDebut, uint32_t k, auto fFonction) {
    for (int t = nDebut; t < nDebut + 20; ++t) {
      const uint32_t nTemp = nRotG32(a, 5) + fFonction(b, c, d) + e + k + w[t];
      e = d;
      d = c;
      c = nRotG32(b, 30);
      b = a;
      a = nTemp;
    }
  };
  Rondes(0, 0x5A827999, [](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); });
  Rondes(20, 0x6ED9EBA1, [](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; });
  Rondes(40, 0x8F1BBCDC, [](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (x & z) | (y & z); });
  Rondes(60, 0xCA62C1D6, [](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; });
  anTravail[0] = a;
  anTravail[1] = b;
  anTravail[2] = c;
  anTravail[3] = d;
  anTravail[4] = e;
}
