// The copy of an array of objects through an object map: when a structure
// that holds objects is copied, every object already copied is found in the
// map and shared, and the others copy themselves (registering their copy in
// the map, so that later references find it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class IObjetCopiable;
using CMapObjetsCopies = std::unordered_map<const IObjetCopiable*, IObjetCopiable*>;

class IObjetCopiable {
 public:
  // A copy of the object, made under the map, the key and the flags of the
  // copy; raises the engine error when it cannot be made.
  virtual IObjetCopiable* vpCopie(CMapObjetsCopies& mapObjets, void* pCle, uint32_t nDrapeaux) = 0;
  // Raises the two counters that a counted copy raises on each counterpart.
  virtual void vCompteCopie() = 0;

 protected:
  ~IObjetCopiable() = default;
};

using CTableauObjets = std::vector<IObjetCopiable*>;

// tabCible receives, position by position, the counterpart of each element
// of tabSource: the one the map holds, else the element's own copy; a null
// element stays null. With bCompte, each counterpart is counted.
void CopieTableauObjets(CTableauObjets& tabCible, const CTableauObjets& tabSource, CMapObjetsCopies& mapObjets,
                        void* pCle, uint32_t nDrapeaux, bool bCompte);
