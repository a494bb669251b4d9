// For the tests and benchmarks of native tables: a table description from
// a list of items (name, type, stored size, key options), keys set up and
// positions computed; the caller holds one reference.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/descriptions/table_desc.h"
#include "engine/items/item.h"
#include "engine/items/item_test_support.h"

struct stRubriqueEssai {
  const wchar_t* pszNom;
  int32_t nType;
  uint32_t nTaille;
  uint16_t wCle;
};

inline CTableDesc* pDescriptionEssai(const wchar_t* pszNom, std::initializer_list<stRubriqueEssai> rubriques) {
  auto* d = new CTableDesc();
  for (const stRubriqueEssai& c : rubriques) {
    CItem* p = pNouvelleRubrique(c.pszNom, c.nType, c.nTaille);
    p->wOptions = c.wCle;
    if (c.wCle != 0) p->tabComposantes.assign(1, {p, c.wCle, 0});
    d->vAjouteRubriqueCumul(p);
    p->nRelease();
  }
  d->vReconstruitCles();
  d->vCalculePositions();
  d->vSetNom(pszNom);
  d->vSetNomPhysique(pszNom);
  return d;
}
