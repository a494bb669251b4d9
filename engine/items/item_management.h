// The management settings of one item of one file name: the general mode
// (type 0), the memo management (type 5), the space management of texts
// (type 15: 0 none, 1 pad with spaces to the item size, 2 trim trailing
// spaces) and three cache-page settings (types 19, 20, 21). A status item
// is such settings under an item's name; the parameters of a file name keep
// one per item that was given its own settings, and every field value
// object of that item reads them.
//
// Contract: counted (atomic count through CZVUnknown); the settings are
// plain words changed under the caller's locks.
#pragma once

#include <cstdint>
#include <string>

#include "base/object/zv_unknown.h"

class CItemManagment : public CZVUnknown {
 public:
  // Whether a management type has a per-item value.
  static bool bParRubrique(int32_t nType) {
    return nType == 0 || nType == 5 || nType == 15 || nType == 19 || nType == 20 || nType == 21;
  }
  // The per-item value of a type (0 for the others).
  uint32_t nGet(int32_t nType) const {
    const uint32_t* p = const_cast<CItemManagment*>(this)->pChamp(nType);
    return p != nullptr ? *p : 0;
  }
  // Sets it and answers the old value (0, nothing set, for the others).
  uint32_t nSet(int32_t nType, uint32_t nValeur) {
    uint32_t* p = pChamp(nType);
    if (p == nullptr) return 0;
    const uint32_t nAncien = *p;
    *p = nValeur;
    return nAncien;
  }
  void CopieDepuis(const CItemManagment& clAutre) {
    for (int32_t n : {0, 5, 15, 19, 20, 21}) nSet(n, clAutre.nGet(n));
  }
  bool bEgal(const CItemManagment& clAutre) const {
    for (int32_t n : {0, 5, 15, 19, 20, 21}) {
      if (nGet(n) != clAutre.nGet(n)) return false;
    }
    return true;
  }

  uint32_t nModeGestion = 1;
  uint32_t nGestionMemo = 1002;
  uint32_t nGestionEspace = 0;
  uint32_t nCachePage1 = 1;
  uint32_t nCachePage2 = 50;
  uint32_t nCachePage3 = 1000;

 private:
  uint32_t* pChamp(int32_t nType) {
    switch (nType) {
      case 0: return &nModeGestion;
      case 5: return &nGestionMemo;
      case 15: return &nGestionEspace;
      case 19: return &nCachePage1;
      case 20: return &nCachePage2;
      case 21: return &nCachePage3;
      default: return nullptr;
    }
  }
};

// The settings under an item's name.
class CStatusItem : public CItemManagment {
 public:
  explicit CStatusItem(std::wstring sNom) : m_sNom(std::move(sNom)) {}
  const std::wstring& sGetNom() const { return m_sNom; }

 private:
  std::wstring m_sNom;
};
