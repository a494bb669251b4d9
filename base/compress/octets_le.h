// Little-endian 32-bit fields at unaligned addresses.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "fields are copied as they lie in memory");

inline uint32_t nLitLE32(const uint8_t* p) {
  uint32_t n;
  std::memcpy(&n, p, sizeof n);
  return n;
}

inline void EcritLE32(uint8_t* p, uint32_t n) { std::memcpy(p, &n, sizeof n); }
