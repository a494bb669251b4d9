// Test aid: the slot of a virtual operation, counted from 1 as the interfaces
// with the virtual machine document them.
#pragma once

#include <cstdint>
#include <cstring>

// Under the Itanium ABI a pointer to a virtual member holds 1 + the byte
// offset of its slot in the table of the class that names it.
template <class F>
int nSlot(F f) {
  uint64_t n;
  static_assert(sizeof f >= sizeof n);
  std::memcpy(&n, &f, sizeof n);
  return static_cast<int>((n - 1) / sizeof(void*)) + 1;
}

// The entry of a slot in the table of the object part at p.
inline void* pEntreeSlot(const void* p, int nSlot) {
  void* const* pTable;
  std::memcpy(&pTable, p, sizeof pTable);
  return pTable[nSlot - 1];
}
