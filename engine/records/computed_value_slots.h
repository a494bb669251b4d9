// The index each item with a computed value (a key value built from the
// record) takes in the computed-value arrays of its table's records. The
// index belongs to the description, not to whichever record computes the
// item first: it is handed out once, under the description's lock, so two
// items never share one even when records of several threads compute them
// at the same time.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

class CIndicesValeursCalculees {
 public:
  // The item's index, given on first demand (0, 1, 2… in order of demand).
  int32_t nIndice(const void* pRubrique);
  int32_t nGetNombre() const;

 private:
  mutable std::mutex m_mutex;
  std::unordered_map<const void*, int32_t> m_mapIndices;
};
