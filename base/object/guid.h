// A 16-byte identifier: a 32-bit field and two 16-bit fields in the
// machine's (little-endian) order, then 8 single bytes.
#pragma once

#include <cstdint>
#include <cstring>

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);

inline void InitGUIDNul(GUID& guid) { std::memset(&guid, 0, sizeof guid); }
