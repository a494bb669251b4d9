// The engine's builds of the base arrays and byte buffers: every allocation
// goes through the throwing allocator, so a failed growth throws
// std::bad_alloc, the container keeps its storage, and an append never
// answers null. One thread at a time, as the base containers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/array/simple_buffer.h"
#include "base/array/tableau.h"

class CTableauDeBufferKQ : public CTableauDeBuffer {
 public:
  using CTableauDeBuffer::CTableauDeBuffer;

  void* vAgrandit() override;
  // When the capacity is below n, grows once by exactly the difference;
  // answers the capacity.
  int32_t Reserve(int32_t n);

 protected:
  void* vpRealloueStockage(void* pBloc, size_t nOctets) override;
};

// The typed arrays of the engine.
template <class T>
using CTTableauKQ = CTTableau<T, static_cast<ETableauDestructionGeree>(0), CTableauDeBufferKQ>;

class CSimpleBufferKQ : public CSimpleBuffer {
 public:
  CSimpleBufferKQ() = default;
  explicit CSimpleBufferKQ(uint64_t nTaille) { vSetTaille(nTaille); }
  CSimpleBufferKQ(const void* pOctets, uint64_t nTaille) { SetDonnees(pOctets, nTaille); }
  // A different size drops the content and allocates anew; on failure the
  // buffer keeps its content and the exception passes on.
  void vSetTaille(uint64_t nTaille) override;
};
