#include "base/hash/liste_noeuds.h"

#include <cstdlib>
#include <cstring>

void* CListeNoeuds::pAjouteQueue(const void* pElement) {
  auto* pNoeud = static_cast<stNoeud*>(std::malloc(sizeof(stNoeud) + nTailleElement));
  if (pNoeud == nullptr) return nullptr;
  std::memcpy(pNoeud->pDonnees(), pElement, nTailleElement);
  pNoeud->pSuivant = nullptr;
  pNoeud->pPrecedent = pQueue;
  if (pQueue != nullptr) {
    pQueue->pSuivant = pNoeud;
  } else {
    pTete = pNoeud;
  }
  pQueue = pNoeud;
  pCurseur = pNoeud;
  nPositionCurseur = static_cast<int32_t>(nNombre);
  ++nNombre;
  return pNoeud->pDonnees();
}

void CListeNoeuds::Vide() {
  for (stNoeud* p = pTete; p != nullptr;) {
    stNoeud* pSuivant = p->pSuivant;
    std::free(p);
    p = pSuivant;
  }
  pTete = pQueue = pCurseur = nullptr;
  nNombre = 0;
  nPositionCurseur = -1;
}
