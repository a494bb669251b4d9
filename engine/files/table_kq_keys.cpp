#include "engine/files/table_kq_keys.h"

#include <algorithm>
#include <cstring>

#include "engine/base/keys/key_value_buffers.h"
#include "engine/descriptions/table_desc.h"
#include "engine/index/btree.h"
#include "engine/items/item.h"
#include "engine/records/record_kq.h"

namespace {

bool bTexteOuBinaire(int32_t nStockage) {
  return nStockage == 1 || nStockage == 17 || nStockage == 20 || nStockage == 21;
}

// The raw value of an item of the record, as a search value of the key
// gives it: a simple item's stored value at its length, a composite key's
// components at their raw widths.
void ValeurBrute(CItem& clCle, const CRecordKQ& r, std::vector<uint8_t>& v) {
  v.clear();
  if (!clCle.vbCleComposee()) {
    const uint8_t* p = r.vpGetAdresseLecture(clCle.nPosition);
    // Texts at their length; fixed-size values whole.
    const uint32_t n = bTexteOuBinaire(clCle.nStockage) ? clCle.nLongueurValeur(p, -1, 0) : clCle.nTaille;
    v.assign(p, p + n);
    return;
  }
  for (size_t i = 1;; ++i) {
    const CItem* c = clCle.vpGetComposante(static_cast<int64_t>(i));
    if (c == nullptr) break;
    const uint32_t nLargeur = bTexteOuBinaire(c->nStockage) ? CItem::nLargeurBrute(*c) : c->nTaille;
    const size_t nDebut = v.size();
    v.resize(nDebut + nLargeur, 0);
    std::memcpy(v.data() + nDebut, r.vpGetAdresseLecture(c->nPosition), std::min(nLargeur, c->nTaille));
  }
}

}  // namespace

CClesTableKQ::CClesTableKQ(const CTableDesc& clDescription, const std::vector<CBTree*>& tabArbres)
    : m_clDescription(clDescription), m_tabArbres(tabArbres) {}

void CClesTableKQ::ConstruitCle(uint32_t n, const CRecordKQ& r, std::vector<uint8_t>& vCle) const {
  CItem& clCle = *m_clDescription.pGetCle(n);
  std::vector<uint8_t> vBrute;
  ValeurBrute(clCle, r, vBrute);
  stValeurCle v;
  clCle.pConstruitCleValeur(v, vBrute.data(), static_cast<uint32_t>(vBrute.size()), nullptr, CItem::kRemplitCle, 0);
  const uint32_t nMasque = v.pMasque != nullptr ? nOctetsMasque(v.nBitsMasque) : 0;
  const uint32_t nCle = clCle.nTailleCle();
  vCle.assign(nMasque + nCle, 0);
  if (nMasque != 0) std::memcpy(vCle.data(), v.pMasque, nMasque);
  std::memcpy(vCle.data() + nMasque, v.pOctets, nCle);
  vLibereValeurCle(v);
}

bool CClesTableKQ::bCleChange(uint32_t n, const CRecordKQ& a, const CRecordKQ& b) {
  ConstruitCle(n, a, m_vA);
  ConstruitCle(n, b, m_vB);
  return m_vA != m_vB;
}

bool CClesTableKQ::bDoublon(const CRecordKQ& r, int64_t llNumero, uint32_t* pnCle, int64_t* pllExistant) {
  for (uint32_t n = 0; n < m_tabArbres.size(); ++n) {
    if (!m_clDescription.pGetCle(n)->vbCleUnique()) continue;
    ConstruitCle(n, r, m_vA);
    int64_t llExistant = -1;
    stPositionCleArbre st;
    // The first entry at or after the key: a holder of the same key other
    // than the record itself is a duplicate.
    if (!m_tabArbres[n]->bCherche(llExistant, st, m_vA.data(), static_cast<uint32_t>(m_vA.size()), true)) continue;
    if (llExistant == llNumero) {
      if (!m_tabArbres[n]->bLitDeplace(llExistant, st, 1, 1, false)) continue;
      if (st.tabEntree.size() < m_vA.size() || std::memcmp(st.tabEntree.data(), m_vA.data(), m_vA.size()) != 0)
        continue;
    }
    *pnCle = n;
    *pllExistant = llExistant;
    return true;
  }
  return false;
}

void CClesTableKQ::AjouteCles(const CRecordKQ& r, int64_t llNumero, const CRecordKQ* pclAncien) {
  uint32_t n = 0;
  try {
    for (; n < m_tabArbres.size(); ++n) {
      if (pclAncien != nullptr && !bCleChange(n, *pclAncien, r)) continue;
      ConstruitCle(n, r, m_vA);
      m_tabArbres[n]->Ajoute(m_vA.data(), llNumero);
    }
  } catch (...) {
    // Back out the entries this call made, last first.
    while (n-- > 0) {
      try {
        if (pclAncien != nullptr && !bCleChange(n, *pclAncien, r)) continue;
        ConstruitCle(n, r, m_vA);
        m_tabArbres[n]->Supprime(m_vA.data(), llNumero);
      } catch (...) {
      }
    }
    throw;
  }
}

void CClesTableKQ::RetireCles(const CRecordKQ& r, int64_t llNumero, const CRecordKQ* pclNouveau) {
  uint32_t n = 0;
  try {
    for (; n < m_tabArbres.size(); ++n) {
      if (pclNouveau != nullptr && !bCleChange(n, r, *pclNouveau)) continue;
      ConstruitCle(n, r, m_vA);
      m_tabArbres[n]->Supprime(m_vA.data(), llNumero);
    }
  } catch (...) {
    while (n-- > 0) {
      try {
        if (pclNouveau != nullptr && !bCleChange(n, r, *pclNouveau)) continue;
        ConstruitCle(n, r, m_vA);
        m_tabArbres[n]->Ajoute(m_vA.data(), llNumero);
      } catch (...) {
      }
    }
    throw;
  }
}

void CClesTableKQ::RemplaceCles(const CRecordKQ& clAncien, const CRecordKQ& clNouveau, int64_t llNumero) {
  RetireCles(clAncien, llNumero, &clNouveau);
  try {
    AjouteCles(clNouveau, llNumero, &clAncien);
  } catch (...) {
    try {
      AjouteCles(clAncien, llNumero, &clNouveau);
    } catch (...) {
    }
    throw;
  }
}
