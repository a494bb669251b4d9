// A doubly chained list of fixed-size elements, each in its own node, with a
// cursor that remembers the last node reached and its position so that walks
// to a nearby element are short. Used by one thread at a time.
#pragma once

#include <cstdint>

class CListeNoeuds {
 public:
  struct stNoeud {
    stNoeud* pSuivant;
    stNoeud* pPrecedent;
    // The element's bytes follow the node.
    void* pDonnees() { return this + 1; }
  };

  explicit CListeNoeuds(uint32_t nTailleElement) : nTailleElement(nTailleElement) {}
  CListeNoeuds(const CListeNoeuds&) = delete;
  CListeNoeuds& operator=(const CListeNoeuds&) = delete;
  ~CListeNoeuds() { Vide(); }

  // Appends a copy of the element after the tail; the cursor moves to it.
  // Answers the stored element, null when the node cannot be allocated.
  void* pAjouteQueue(const void* pElement);
  void Vide();

  stNoeud* pTete = nullptr;
  stNoeud* pQueue = nullptr;
  stNoeud* pCurseur = nullptr;
  uint32_t nTailleElement;
  uint32_t nNombre = 0;
  int32_t nPositionCurseur = -1;  // -1 when there is no cursor
};
