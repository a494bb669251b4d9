// For the tests of items: a new item described by its name, type, stored
// size, null mode and dimension, held once by the caller (nRelease).
#pragma once

#include "engine/items/item.h"

inline CItem* pNouvelleRubrique(const wchar_t* pszNom, int32_t nType, uint32_t nTaille, int32_t nModeNull = 0,
                                uint32_t nDimension = 1) {
  auto* p = new CItem;
  stDescriptionRubrique d;
  d.pszNom = pszNom;
  d.nType = nType;
  d.nTaille = nTaille;
  d.nModeNull = nModeNull;
  d.nDimension = nDimension;
  p->CItemDecrit(d);
  p->nAddRef();
  return p;
}
