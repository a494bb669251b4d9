#include "engine/descriptions/table_filter.h"

#include <algorithm>
#include <cstring>

#include "engine/items/item.h"

namespace {

uint8_t nRemplissage(const CItem& r) {
  const bool bCroissant = (r.wOptions & CItem::kOptionCroissant) != 0;
  if (r.nStockage == 17 && !r.vbCleComposee()) return bCroissant ? '0' : 'f';
  return bCroissant ? 0x00 : 0xFF;
}

// The key buffer: the mask (the whole mask of a composite key, its first
// bit otherwise) then the value's bytes over the fill. Answers mask size +
// value length.
uint32_t nConstruit(const CItem& r, uint32_t nMasque, uint32_t nCle, uint8_t nFill, const stValeurCleFiltre& v,
                    std::vector<uint8_t>& tab) {
  tab.assign(nMasque + nCle, nFill);
  std::fill(tab.begin(), tab.begin() + nMasque, uint8_t{0});
  if (nMasque > 0 && v.pMasque != nullptr && v.nMasque > 0) {
    if (r.vbCleComposee()) {
      std::memcpy(tab.data(), v.pMasque, std::min(nMasque, v.nMasque));
    } else {
      tab[0] = static_cast<uint8_t>(v.pMasque[0] & 0x80);
    }
  }
  const uint32_t n = std::min(v.nLongueur, nCle);
  if (n > 0 && v.pOctets != nullptr) std::memcpy(tab.data() + nMasque, v.pOctets, n);
  return nMasque + n;
}

}  // namespace

std::wstring vFiltreIntervalle(CItem& clRubrique, int32_t nGenreAcces, const stValeurCleFiltre& stBasse,
                               bool bDrapeauBas, const stValeurCleFiltre& stHaute, bool bDrapeauHaut,
                               stBorneFiltre& stBorneBasse, stBorneFiltre& stBorneHaute) {
  const uint32_t nCle = clRubrique.nTailleCle();
  const uint32_t nMasque = clRubrique.nTailleMasqueNull;
  const uint8_t nFill = nRemplissage(clRubrique);
  stBorneBasse.bDrapeau = bDrapeauBas;
  stBorneBasse.nLongueur = nConstruit(clRubrique, nMasque, nCle, nFill, stBasse, stBorneBasse.tabCle);
  if (!bDrapeauBas) {
    // The lower value stands for every key it prefixes: one more byte of
    // fill (a whole character of a UTF-16 text) takes them in.
    const uint32_t nPlus = clRubrique.nStockage == 20 || clRubrique.nStockage == 21 ? 4 : 1;
    stBorneBasse.nLongueur = std::min(stBasse.nLongueur + nPlus, nCle);
  }
  stBorneHaute.bDrapeau = bDrapeauHaut;
  if (!stHaute.bDonnee()) {
    stBorneHaute.tabCle.clear();
    stBorneHaute.nLongueur = stHaute.nLongueur;
    return clRubrique.pszNom;
  }
  nConstruit(clRubrique, nMasque, nCle, nFill, stHaute, stBorneHaute.tabCle);
  if (clRubrique.vbCleComposee()) {
    // The components the value reaches into, whole.
    uint32_t nCouvert = 0;
    for (size_t i = 1; i <= clRubrique.nNbComposantes() && nCouvert < stHaute.nLongueur; ++i)
      nCouvert += clRubrique.vnTailleCleComposante(i);
    stBorneHaute.nLongueur = std::min(nCouvert, nCle) + nMasque;
  } else {
    stBorneHaute.nLongueur = nGenreAcces == kGenreAccesBorneComplete ? nCle : stHaute.nLongueur;
  }
  return clRubrique.pszNom;
}
