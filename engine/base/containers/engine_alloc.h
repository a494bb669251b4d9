// The engine's allocation rule: every allocation of its containers, strings
// and hash tables goes through these two functions, which throw
// std::bad_alloc where malloc and realloc answer null. The engine's entry
// points catch the exception and turn it into its out-of-memory error, so
// no caller has to test for a null block.
#pragma once

#include <cstddef>
#include <new>

// Allocates n bytes like malloc (a block is always returned, also for 0).
void* pAlloueOuException(size_t n);

// n = 0 frees the block and answers null; a null block is allocated like
// malloc; any other block is reallocated like realloc. On failure the block
// is left as it was and std::bad_alloc is thrown.
void* pRealloueOuException(void* pBloc, size_t n);

// Size in bytes of nElements elements of nTaille bytes each; throws
// std::bad_alloc when the product does not fit in a size_t.
size_t nTailleTableauOuException(size_t nTaille, size_t nElements);

// The null answer of an allocation made elsewhere (a framework hook that
// reports failure that way), as std::bad_alloc.
template <class T>
T* pVerifieAllocation(T* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
