// The strings of an LZW dictionary being decoded, and their writing into an
// output of the announced size. Each entry is its prefix code and last byte,
// with its first byte and length, so that a string is written backwards in
// one pass and never deeper than the output allows.
#pragma once

#include <cstdint>

struct EntreeDecodee {
  uint16_t nPrefixe;
  uint8_t nDernier;
  uint8_t nPremier;
  uint32_t nLongueur;
};

class SortieDecodee {
 public:
  SortieDecodee(EntreeDecodee* pEntrees, uint8_t* pSortie, uint32_t nAnnonce)
      : m_pEntrees(pEntrees), m_pSortie(pSortie), m_nAnnonce(nAnnonce) {}

  // Writes the string of nCode, the first of a segment.
  bool bEcrit(uint32_t nCode) { return bEcrit(nCode, kAucune, 0); }
  // Writes the string of nCode, or, for the entry this very code defines
  // (nCode equal to nProchaine), the previous string and its own first byte.
  // False, with nothing written, when it would pass the announced size.
  bool bEcrit(uint32_t nCode, uint32_t nProchaine, uint32_t nPrecedent) {
    const bool bNouvelle = nCode == nProchaine;
    const EntreeDecodee& entree = m_pEntrees[bNouvelle ? nPrecedent : nCode];
    const uint32_t nLongueur = entree.nLongueur + (bNouvelle ? 1 : 0);
    if (nLongueur > m_nAnnonce - m_nProduit) return false;
    uint8_t* q = m_pSortie + m_nProduit + entree.nLongueur;
    if (bNouvelle) *q = entree.nPremier;
    for (uint32_t k = bNouvelle ? nPrecedent : nCode, i = entree.nLongueur; i != 0; --i) {
      *--q = m_pEntrees[k].nDernier;
      k = m_pEntrees[k].nPrefixe;
    }
    m_nProduit += nLongueur;
    return true;
  }
  // Makes entry nProchaine: the previous string followed by the first byte
  // of the string nCode names (written just before).
  void Definit(uint32_t nProchaine, uint32_t nPrecedent, uint32_t nCode) {
    const EntreeDecodee& prefixe = m_pEntrees[nPrecedent];
    const uint8_t nDernier = nCode == nProchaine ? prefixe.nPremier : m_pEntrees[nCode].nPremier;
    m_pEntrees[nProchaine] = {static_cast<uint16_t>(nPrecedent), nDernier, prefixe.nPremier, prefixe.nLongueur + 1};
  }

  uint32_t nProduit() const { return m_nProduit; }
  bool bComplete() const { return m_nProduit == m_nAnnonce; }

 private:
  static constexpr uint32_t kAucune = 0xFFFFFFFF;

  EntreeDecodee* m_pEntrees;
  uint8_t* m_pSortie;
  uint32_t m_nAnnonce;
  uint32_t m_nProduit = 0;
};
