// Range filters of a key item: the lower and upper keys that bound a walk
// along the key, built from key values (bytes after the item's null mask).
// The fill byte pads what the value does not cover, so that a short lower
// value starts at the first key it prefixes and a short upper value ends
// after the last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CItem;

// A key value as the caller gives it: its bytes and its null mask.
struct stValeurCleFiltre {
  const uint8_t* pOctets = nullptr;
  uint32_t nLongueur = 0;
  const uint8_t* pMasque = nullptr;
  uint32_t nMasque = 0;
  bool bDonnee() const { return pOctets != nullptr || pMasque != nullptr; }
};

// One bound: the key buffer (mask then key bytes, filled up to the key
// size), its significant length and the caller's flag.
struct stBorneFiltre {
  std::vector<uint8_t> tabCle;
  uint32_t nLongueur = 0;
  bool bDrapeau = false;
};

// Access kind whose upper bound always covers the whole key.
inline constexpr int32_t kGenreAccesBorneComplete = 1010;

// Builds both bounds from key values; answers the item's name. Without an
// upper value the upper length is the one the caller's value carries.
std::wstring vFiltreIntervalle(CItem& clRubrique, int32_t nGenreAcces, const stValeurCleFiltre& stBasse,
                               bool bDrapeauBas, const stValeurCleFiltre& stHaute, bool bDrapeauHaut,
                               stBorneFiltre& stBorneBasse, stBorneFiltre& stBorneHaute);
