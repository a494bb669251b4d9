// What the values that hold objects count references with. Memo images,
// carriers, font descriptions and values in error hold CZVUnknown objects;
// language objects are held through their object interface (IZVInterface:
// add a reference, release); decimals and type-160 objects are the virtual
// machine's (vm_value_interfaces.h).
#pragma once

#include <cstdint>

// The array-of-values interface of type code 83, in the common
// reference-counting order.
class ITableauValeurs {
 public:
  virtual int32_t QueryInterface(const void* pIdentifiant, void** ppInterface) = 0;  // 1
  virtual uint32_t AddRef() = 0;                                                    // 2
  virtual uint32_t Release() = 0;                                                   // 3

 protected:
  ~ITableauValeurs() = default;
};
