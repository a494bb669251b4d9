// A stack of individually allocated nodes: each node is one malloc block, a
// link to the node below followed by the element's bytes.
#pragma once

#include <cstdint>

struct STPileNoeuds {
  void* pSommet = nullptr;
  uint64_t nTailleElement = 0;
  int32_t nNombre = 0;
};

// Answers the stored copy, or null when out of memory.
void* pEmpile(STPileNoeuds& stPile, const void* pElement);
void* pSommetPile(const STPileNoeuds& stPile);
// Copies the top element into pDestination and removes it; false (and the
// destination untouched) on an empty stack.
bool bDepile(STPileNoeuds& stPile, void* pDestination);
bool bRetireSommet(STPileNoeuds& stPile);
// Frees every node from this one down.
void LiberePile(void* pSommet);
