// The description of a table, reduced for now to what the engine's small
// operations read: the bit number that the table gives each of its items
// in its per-item bit arrays. A description is built once and then only
// read, from any thread.
#pragma once

#include <cstdint>
#include <unordered_map>

class CItem;

class CTableDesc {
 public:
  // Brings a new description to its empty state.
  void Initialise() { m_mapNumerosBits.clear(); }

  // The item's place in the table's bit arrays.
  void SetNumeroBit(const CItem& clItem, int32_t nNumero) { m_mapNumerosBits[&clItem] = nNumero; }
  // -1 for an item the table gives no bit number.
  int32_t nGetNumeroBit(const CItem& clItem) const {
    const auto it = m_mapNumerosBits.find(&clItem);
    return it != m_mapNumerosBits.end() ? it->second : -1;
  }

 private:
  std::unordered_map<const CItem*, int32_t> m_mapNumerosBits;
};
