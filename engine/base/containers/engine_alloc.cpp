#include "engine/base/containers/engine_alloc.h"

#include <cstdlib>
#include <new>

#include "base/hash/template_hash_table.h"

void SurManqueMemoireHachage() { throw std::bad_alloc(); }

void* pAlloueOuException(size_t n) {
  // malloc(0) may answer null, which would read as a failure here.
  void* p = std::malloc(n != 0 ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* pRealloueOuException(void* pBloc, size_t n) {
  if (n == 0) {
    std::free(pBloc);
    return nullptr;
  }
  void* p = std::realloc(pBloc, n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

size_t nTailleTableauOuException(size_t nTaille, size_t nElements) {
  size_t nOctets;
  if (__builtin_mul_overflow(nTaille, nElements, &nOctets)) throw std::bad_alloc();
  return nOctets;
}
