// The keys of a native table's records in its B-trees: the entry of each
// key for a record (null mask, then the key encoded as the key item's
// search values are), the unique-key check, and the upkeep of every tree
// when a record is added, changed or removed. A failure part-way through
// takes back the entries already changed, so the trees stay in line with
// the data file.
//
// Contract: used under the table's lock, inside a write access of the index
// file (a read access for the searches); no state beyond the work buffers.
#pragma once

#include <cstdint>
#include <vector>

class CBTree;
class CItem;
class CRecordKQ;
class CTableDesc;

class CClesTableKQ {
 public:
  // The trees in key order (tree n serves key n of the description).
  CClesTableKQ(const CTableDesc& clDescription, const std::vector<CBTree*>& tabArbres);

  // The entry bytes of key n for a record: the key item's key length with
  // its null mask.
  void ConstruitCle(uint32_t n, const CRecordKQ& clRecord, std::vector<uint8_t>& vCle) const;
  // Whether a unique key of the record already belongs to another record:
  // the key's number and the holder are given out.
  bool bDoublon(const CRecordKQ& clRecord, int64_t llNumero, uint32_t* pnCle, int64_t* pllExistant);
  // Enters the record's keys (only those that differ from the old record
  // when one is given); all or nothing.
  void AjouteCles(const CRecordKQ& clRecord, int64_t llNumero, const CRecordKQ* pclAncien);
  // Removes them (only those that differ from the new record when one is
  // given); all or nothing.
  void RetireCles(const CRecordKQ& clRecord, int64_t llNumero, const CRecordKQ* pclNouveau);
  // Both in one: the keys of the old record that change leave, the new ones
  // come in; nothing is changed when a step fails.
  void RemplaceCles(const CRecordKQ& clAncien, const CRecordKQ& clNouveau, int64_t llNumero);

 private:
  // Whether key n differs between the two records; vA and vB then hold the
  // two entries.
  bool bCleChange(uint32_t n, const CRecordKQ& a, const CRecordKQ& b);

  const CTableDesc& m_clDescription;
  const std::vector<CBTree*>& m_tabArbres;
  std::vector<uint8_t> m_vA, m_vB;
};
