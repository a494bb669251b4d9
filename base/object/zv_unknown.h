// Root of the reference-counted objects.
//
// Layout shared with other modules: the virtual-table pointer, then a 32-bit
// reference count. Virtual slots in order: destructor, deleting destructor,
// vnRelease. A new object starts at 0 and its creator takes the first
// reference; only the count changes atomically, everything else follows the
// one-thread-per-object rule.
#pragma once

#include <cstdint>

class CZVUnknown {
 public:
  CZVUnknown() = default;
  CZVUnknown(const CZVUnknown&) = delete;
  CZVUnknown& operator=(const CZVUnknown&) = delete;
  virtual ~CZVUnknown() = default;

  // Drops one reference; destroys the object when it held the last one.
  // Answers the new count.
  virtual int32_t vnRelease();

  int32_t nAddRef() { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  int32_t nGetRef() const { return __atomic_load_n(&m_nRef, __ATOMIC_ACQUIRE); }

 private:
  int32_t m_nRef = 0;
};
