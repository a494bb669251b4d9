#include "engine/base/keys/key_compare.h"

#include <cstring>

#include "engine/items/item.h"

namespace {

int32_t nSigne(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

int32_t nCompareOctets(const uint8_t* a, const uint8_t* b, uint32_t n) {
  return n == 0 ? 0 : nSigne(std::memcmp(a, b, n));
}

// A value without a mask holds every component.
bool bPresente(const uint8_t* pMasque, size_t i) {
  return pMasque == nullptr || (pMasque[i / 8] & (0x80u >> (i % 8))) != 0;
}

const uint8_t* pMasqueDe(const stValeurCle& v) { return v.nBitsMasque != 0 ? v.pMasque : nullptr; }

bool bComposanteDecroissante(const CItem& clCle, size_t i) {
  return (clCle.tabComposantes[i].nOptions & CItem::kOptionDecroissant) != 0;
}

uint32_t nCommune(const stValeurCle& a, const stValeurCle& b) {
  return a.nLongueur < b.nLongueur ? a.nLongueur : b.nLongueur;
}

// Equal over the common length: the shorter first.
int32_t nParLongueur(const stValeurCle& a, const stValeurCle& b) {
  return (a.nLongueur > b.nLongueur) - (a.nLongueur < b.nLongueur);
}

int32_t nCompareValeurs(const CItem& clCle, const stValeurCle& a, const stValeurCle& b, bool bCroissant) {
  const uint32_t nLongueur = nCommune(a, b);
  if (!clCle.bCompositeAvecTexteNormalise()) {
    const int32_t d = !bCroissant && clCle.bDecroissant() ? -1 : 1;
    const int32_t n = nCompareCleAvecNulls(clCle, pMasqueDe(a), a.pOctets, pMasqueDe(b), b.pOctets, nLongueur, d, false);
    return n != 0 ? n : d * nParLongueur(a, b);
  }
  if (!clCle.bTexteNormalise()) return nCompareComposantes(clCle, a, b);
  if (a.nBitsMasque != 0 && b.pMasque != nullptr) {
    const int32_t n = nCompareOctets(a.pMasque, b.pMasque, (a.nBitsMasque + 7) / 8);
    if (n != 0) return n;
  }
  int32_t n = nLongueur == 0 ? 0 : nSigne(clCle.pGetCollateur()->vnCompare(a.pOctets, b.pOctets, nLongueur / 2));
  if (n == 0) n = nParLongueur(a, b);
  return clCle.bDecroissant() ? -n : n;
}

}  // namespace

bool bComposanteNulle(const uint8_t* pMasque, int32_t nIndice) {
  return (pMasque[nIndice / 8] & (0x80u >> (nIndice % 8))) == 0;
}

bool bToutesComposantesNulles(const uint8_t* pMasque, int32_t nNombre) {
  for (int32_t i = 0; i < nNombre; ++i) {
    if (!bComposanteNulle(pMasque, i)) return false;
  }
  return true;
}

void MarqueComposanteNulle(uint8_t* pMasque, bool bAvecMasque, int32_t nIndice, bool bNull) {
  if (!bAvecMasque) return;
  const auto nBit = static_cast<uint8_t>(0x80u >> (nIndice % 8));
  if (bNull) {
    pMasque[nIndice / 8] &= static_cast<uint8_t>(~nBit);
  } else {
    pMasque[nIndice / 8] |= nBit;
  }
}

int32_t nCompareValeursCle(const CItem& clCle, const stValeurCle& a, const stValeurCle& b) {
  return nCompareValeurs(clCle, a, b, false);
}

int32_t nCompareValeursCleCroissant(const CItem& clCle, const stValeurCle& a, const stValeurCle& b) {
  return nCompareValeurs(clCle, a, b, true);
}

int32_t nCompareCleAvecNulls(const CItem& clCle, const uint8_t* pMasque1, const uint8_t* pOctets1,
                             const uint8_t* pMasque2, const uint8_t* pOctets2, uint32_t nLongueur, int32_t d,
                             bool bMode) {
  if (!clCle.bAvecMasqueNull()) return d * nCompareOctets(pOctets1, pOctets2, nLongueur);
  const int32_t nMode = clCle.nModeNull();
  const bool bCleDecroissante = clCle.bDecroissant();
  if (clCle.bComposite()) {
    uint32_t n = 0;
    for (size_t i = 0; n < nLongueur && i < clCle.tabComposantes.size(); ++i) {
      const bool bPresente1 = bPresente(pMasque1, i);
      const bool bPresente2 = bPresente(pMasque2, i);
      if (bPresente1 == bPresente2) {
        n += clCle.nTailleComposante(i);
        continue;
      }
      // Bytes before the first differing null bit win over it.
      const int32_t nAvant = nCompareOctets(pOctets1, pOctets2, n < nLongueur ? n : nLongueur);
      if (nAvant != 0) return d * nAvant;
      const bool bComposanteInverse = bComposanteDecroissante(clCle, i) != bCleDecroissante;
      if (!bPresente1) {
        if (nMode != 2) return -d;  // a null sorts first in ascending order
        const bool bApres = bComposanteDecroissante(clCle, i) ? !bCleDecroissante && bMode : bCleDecroissante;
        return bApres ? d : -d;
      }
      if (nMode == 2 && bComposanteInverse) return bMode || bCleDecroissante ? -d : d;
      return d;
    }
  } else {
    const bool bPresente1 = bPresente(pMasque1, 0);
    const bool bPresente2 = bPresente(pMasque2, 0);
    if (bPresente1 != bPresente2) return d * ((bPresente2 ? 0 : 1) - (bPresente1 ? 0 : 1));
  }
  return d * nCompareOctets(pOctets1, pOctets2, nLongueur);
}

int32_t nCompareCleComposee(const CItem& clCle, const uint8_t* pImage1, const uint8_t* pImage2, uint32_t nLongueur) {
  const uint32_t nMasque = clCle.nTailleMasqueNullCle();
  const bool bAvecMasque = clCle.bAvecMasqueNull();
  uint32_t r = nLongueur > nMasque ? nLongueur - nMasque : 0;
  const uint8_t* p1 = pImage1 + nMasque;
  const uint8_t* p2 = pImage2 + nMasque;
  for (size_t i = 0; r > 0 && i < clCle.tabComposantes.size(); ++i) {
    const bool bInverse = bComposanteDecroissante(clCle, i) != clCle.bDecroissant();
    if (bAvecMasque) {
      const bool bPresente1 = bPresente(pImage1, i);
      const bool bPresente2 = bPresente(pImage2, i);
      if (bPresente1 != bPresente2) {
        const int32_t n = bPresente1 ? 1 : -1;
        return clCle.nModeNull() == 2 && bInverse ? -n : n;
      }
    }
    const uint32_t s = clCle.nTailleComposante(i);
    const uint32_t nPartie = r < s ? r : s;
    int32_t n;
    if (clCle.bComposanteNormalisee(i)) {
      const ICollateur& clCollateur = *clCle.tabComposantes[i].pRubrique->pGetCollateur();
      n = nSigne(clCollateur.vnCompare(p1, p2, nPartie / 2));
      if (nPartie < s && n != 0) n = nSigne(clCollateur.vnCompare(p1, p2, s / 2));
      if (bInverse) n = -n;
    } else {
      n = nCompareOctets(p1, p2, nPartie);
    }
    if (n != 0) return n;
    p1 += s;
    p2 += s;
    r = r > s ? r - s : 0;
  }
  return nCompareOctets(p1, p2, r);
}

int32_t nCompareComposantes(const CItem& clCle, const stValeurCle& a, const stValeurCle& b) {
  uint32_t nLongueur = nCommune(a, b);
  const uint8_t* p1 = a.pOctets;
  const uint8_t* p2 = b.pOctets;
  for (size_t i = 0; nLongueur > 0 && i < clCle.tabComposantes.size(); ++i) {
    if (a.nBitsMasque != 0) {
      const bool bPresente1 = bPresente(a.pMasque, i);
      const bool bPresente2 = bPresente(pMasqueDe(b), i);
      if (bPresente1 != bPresente2) return bPresente1 ? 1 : -1;
    }
    const uint32_t s = clCle.nTailleComposante(i);
    const uint32_t nPartie = nLongueur < s ? nLongueur : s;
    int32_t n;
    if (clCle.bComposanteNormalisee(i)) {
      n = nSigne(clCle.tabComposantes[i].pRubrique->pGetCollateur()->vnCompare(p1, p2, nPartie / 2));
      if (bComposanteDecroissante(clCle, i)) n = -n;
    } else {
      n = nCompareOctets(p1, p2, nPartie);
    }
    if (n != 0) return n;
    p1 += s;
    p2 += s;
    nLongueur = nLongueur > s ? nLongueur - s : 0;
  }
  return nParLongueur(a, b);
}

int32_t nCompareTexteCollation(const ICollateur& clCollateur, bool bDecroissant, const uint8_t* p1, const uint8_t* p2,
                               uint32_t nTaille1, uint32_t nTaille2, uint32_t nPrefixe) {
  if (nPrefixe > 0) {
    const int32_t n = nCompareOctets(p1, p2, nPrefixe);
    if (n != 0) return n;
    if (nTaille1 == 1) return 0;
    p1 += nPrefixe;
    p2 += nPrefixe;
    nTaille1 = nTaille1 > nPrefixe ? nTaille1 - nPrefixe : 0;
    nTaille2 = nTaille2 > nPrefixe ? nTaille2 - nPrefixe : 0;
  }
  const uint32_t nCommun = nTaille1 < nTaille2 ? nTaille1 : nTaille2;
  int32_t n = nSigne(clCollateur.vnCompare(p1, p2, nCommun / 2));
  if (n == 0) n = (nTaille1 > nTaille2) - (nTaille1 < nTaille2);
  return bDecroissant ? -n : n;
}

bool bSensComposanteInverse(const CItem& clCle, int32_t nIndice, bool bDrapeau) {
  if (clCle.nModeNull() != 2) return false;
  uint32_t nOptions = clCle.wOptions;
  if (nIndice >= 0 && !clCle.tabComposantes.empty()) {
    const size_t i = static_cast<size_t>(nIndice) < clCle.tabComposantes.size() ? static_cast<size_t>(nIndice) : 0;
    nOptions = clCle.tabComposantes[i].nOptions;
  }
  const bool bComposante = (nOptions & CItem::kOptionDecroissant) != 0;
  return bComposante != clCle.bDecroissant() ? bDrapeau || clCle.bDecroissant() : false;
}
