#include "base/array/pile_noeuds.h"

#include <cstdlib>
#include <cstring>

namespace {

// The element follows the link, 16-byte aligned like any malloc block.
constexpr size_t kDecalageElement = 16;
static_assert(kDecalageElement >= sizeof(void*));

void*& pSuivant(void* pNoeud) { return *static_cast<void**>(pNoeud); }
void* pElement(void* pNoeud) { return static_cast<char*>(pNoeud) + kDecalageElement; }

}  // namespace

void* pEmpile(STPileNoeuds& stPile, const void* pSource) {
  void* pNoeud = std::malloc(kDecalageElement + stPile.nTailleElement);
  if (pNoeud == nullptr) return nullptr;
  pSuivant(pNoeud) = stPile.pSommet;
  std::memcpy(pElement(pNoeud), pSource, stPile.nTailleElement);
  stPile.pSommet = pNoeud;
  ++stPile.nNombre;
  return pElement(pNoeud);
}

void* pSommetPile(const STPileNoeuds& stPile) {
  return stPile.pSommet != nullptr ? pElement(stPile.pSommet) : nullptr;
}

bool bDepile(STPileNoeuds& stPile, void* pDestination) {
  if (stPile.pSommet == nullptr) return false;
  std::memcpy(pDestination, pElement(stPile.pSommet), stPile.nTailleElement);
  return bRetireSommet(stPile);
}

bool bRetireSommet(STPileNoeuds& stPile) {
  void* pNoeud = stPile.pSommet;
  if (pNoeud == nullptr) return false;
  stPile.pSommet = pSuivant(pNoeud);
  std::free(pNoeud);
  --stPile.nNombre;
  return true;
}

void LiberePile(void* pSommet) {
  while (pSommet != nullptr) {
    void* pSous = pSuivant(pSommet);
    std::free(pSommet);
    pSommet = pSous;
  }
}
