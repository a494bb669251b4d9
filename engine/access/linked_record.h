// CLinkedRecord: collects, while its collecting flag is set, the records
// that a deletion crossed out and the records that a modification changed,
// so that the tables linked to them can be processed afterwards.
//
// Contract: used by one thread (the one running the record operations); the
// modified records are copies it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/records/record_kq.h"

class CDataAccess;

class CLinkedRecord {
 public:
  struct __CCrossedRec {
    CDataAccess* pclAcces = nullptr;
    int64_t llNumero = -1;
    uint16_t nCompteur = 0;
    uint32_t nDate = 0;
  };
  struct __CModifiedRec {
    CDataAccess* pclAcces = nullptr;
    // The record as it was before the change (null for a record kind that
    // cannot be copied).
    std::unique_ptr<CRecordKQ> pAvant;
  };

  bool bCollecte() const { return m_bCollecte; }
  void SetCollecte(bool b) { m_bCollecte = b; }
  void AjouteRaye(CDataAccess* pclAcces, int64_t llNumero, uint16_t nCompteur, uint32_t nDate) {
    m_tabRayes.push_back({pclAcces, llNumero, nCompteur, nDate});
  }
  void AjouteModifie(CDataAccess* pclAcces, const CRecord& clAvant) {
    const auto* p = dynamic_cast<const CRecordKQ*>(&clAvant);
    m_tabModifies.push_back({pclAcces, std::unique_ptr<CRecordKQ>(p != nullptr ? p->vpDuplique(7) : nullptr)});
  }
  const std::vector<__CCrossedRec>& GetRayes() const { return m_tabRayes; }
  const std::vector<__CModifiedRec>& GetModifies() const { return m_tabModifies; }

 private:
  bool m_bCollecte = false;
  std::vector<__CCrossedRec> m_tabRayes;
  std::vector<__CModifiedRec> m_tabModifies;
};
