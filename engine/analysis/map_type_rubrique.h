// The map from item types to their type information, built once for the
// engine by its first initialisation (or by the first item description that
// needs it) and only read afterwards, from any thread.
#pragma once

#include <cstdint>

// What an item type gives its items by default.
struct CInfoType {
  uint16_t nTaille;
  uint8_t nChiffres;
  uint8_t nDecimales;
  uint32_t nRessourceNom;  // the message that names the type
  uint32_t nDrapeaux;      // 0x1 text, 0x8 text kept apart, …
  uint16_t nTypeValeur;    // the language value type of its values
  int32_t nTypeRubrique;
};

class CMapTypeRubrique {
 public:
  CMapTypeRubrique(const CMapTypeRubrique&) = delete;
  CMapTypeRubrique& operator=(const CMapTypeRubrique&) = delete;

  // The engine's one map: built and published by Cree (once), destroyed and
  // unpublished by Detruit.
  static void Cree();
  static void Detruit();
  static bool bEstCree();

  // The entry of an item type, null for a type without one.
  const CInfoType* pclGet(int32_t nTypeRubrique) const;

 private:
  CMapTypeRubrique();
  static constexpr int32_t kNbTypes = 65;
  const CInfoType* m_apclTypes[kNbTypes]{};
  bool m_bConstruite = false;
};

CMapTypeRubrique* pclGetMapTypeRubrique();

// The entry of an item type into stInfo; false, with stInfo cleared, when
// the map is not built or the type has no entry.
bool bGetInfoType(int32_t nTypeRubrique, CInfoType& stInfo);
