#include "engine/items/object_array_copy.h"

#include <utility>

void CopieTableauObjets(CTableauObjets& tabCible, const CTableauObjets& tabSource, CMapObjetsCopies& mapObjets,
                        void* pCle, uint32_t nDrapeaux, bool bCompte) {
  // Built aside: a copy that raises leaves the target as it was.
  CTableauObjets tabCopie(tabSource.size(), nullptr);
  for (size_t i = 0; i < tabSource.size(); ++i) {
    IObjetCopiable* pSource = tabSource[i];
    if (pSource == nullptr) continue;
    const auto it = mapObjets.find(pSource);
    IObjetCopiable* pCopie = it != mapObjets.end() ? it->second : pSource->vpCopie(mapObjets, pCle, nDrapeaux);
    if (bCompte && pCopie != nullptr) pCopie->vCompteCopie();
    tabCopie[i] = pCopie;
  }
  tabCible = std::move(tabCopie);
}
