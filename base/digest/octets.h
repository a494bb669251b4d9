// Word loads and stores at any byte address, in a fixed byte order, and the
// rotations the digests and ciphers are written with.
#pragma once

#include <cstdint>
#include <cstring>

// A value of type T as it lies in memory at any address, and back.
template <class T>
T tLitOctets(const uint8_t* p) {
  T t;
  std::memcpy(&t, p, sizeof t);
  return t;
}
template <class T>
void EcritOctets(uint8_t* p, T t) {
  std::memcpy(p, &t, sizeof t);
}

inline uint32_t nLitLE32(const uint8_t* p) {
  uint32_t n;
  std::memcpy(&n, p, 4);
  return n;
}
inline uint64_t nLitLE64(const uint8_t* p) {
  uint64_t n;
  std::memcpy(&n, p, 8);
  return n;
}
inline uint32_t nLitBE32(const uint8_t* p) { return __builtin_bswap32(nLitLE32(p)); }
inline uint64_t nLitBE64(const uint8_t* p) { return __builtin_bswap64(nLitLE64(p)); }
inline void EcritLE32(uint8_t* p, uint32_t n) { std::memcpy(p, &n, 4); }
inline void EcritLE64(uint8_t* p, uint64_t n) { std::memcpy(p, &n, 8); }
inline void EcritBE32(uint8_t* p, uint32_t n) { EcritLE32(p, __builtin_bswap32(n)); }
inline void EcritBE64(uint8_t* p, uint64_t n) { EcritLE64(p, __builtin_bswap64(n)); }

inline constexpr uint32_t nRotG32(uint32_t n, unsigned nDecalage) {
  return (n << (nDecalage & 31)) | (n >> ((32 - nDecalage) & 31));
}
inline constexpr uint32_t nRotD32(uint32_t n, unsigned nDecalage) { return nRotG32(n, 32 - (nDecalage & 31)); }
inline constexpr uint64_t nRotG64(uint64_t n, unsigned nDecalage) {
  return (n << (nDecalage & 63)) | (n >> ((64 - nDecalage) & 63));
}
inline constexpr uint64_t nRotD64(uint64_t n, unsigned nDecalage) { return nRotG64(n, 64 - (nDecalage & 63)); }
