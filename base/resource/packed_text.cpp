#include "base/resource/packed_text.h"

#include <cstdlib>
#include <cstring>

#include "base/text/code_page.h"
#include "base/text/utf.h"

// Alphabet 0: lower-case text; 1: capitals and sentence punctuation;
// 2: digits and symbols; 3: the bytes of accented Latin letters in UTF-8
// (its last two entries are reachable only with alphabet 3 both locked and
// shifted, and the packer never uses them).
const uint8_t kaAlphabetsRessources[kNbAlphabets][kTailleAlphabet] = {
    {' ', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
     'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '.', ',', '\'', '%', '-'},
    {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
     'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', ':', ';', '(', ')', '"', '!'},
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '/', '\\', '?', '&', '=', '+',
     '*', '_', '<', '>', '[', ']', '{', '}', '#', '@', '$', '\t', '\r', '\n', '|', '~'},
    {0xC3, 0xC2, 0xA9, 0xA8, 0xA0, 0xAA, 0xA7, 0xB4, 0xB9, 0xAE, 0xBB, 0xA2, 0xAB, 0xAF, 0x89, 0x80,
     0x88, 0x87, 0x8A, 0x94, 0x9B, 0xE2, 0x82, 0xAC, 0x99, 0x9C, 0x9D, 0xA6, 0x93, 0xB0, 0xC3, 0xC3},
};

namespace {

constexpr int32_t kSymbolesParPaire = 3;
constexpr int32_t kEchappementUnOctet = 38;
constexpr int32_t kPremierCaractere = 8;
constexpr int32_t kPremierVerrou = 4;

class CSortie {
 public:
  CSortie(uint8_t* p, size_t nCapacite, size_t& nCompte) : m_p(p), m_nCapacite(nCapacite), m_nCompte(nCompte) {}
  void Ajoute(uint8_t b) {
    if (m_nCompte + 1 < m_nCapacite) m_p[m_nCompte] = b;
    ++m_nCompte;
  }

 private:
  uint8_t* m_p;
  size_t m_nCapacite;
  size_t& m_nCompte;
};

}  // namespace

int32_t nDecompacteOctets(stETATDECOMPACTAGE& st, uint8_t* pSortie, size_t* pnCapacite, const uint8_t* pOctets,
                          size_t nOctets) {
  const size_t nCapacite = *pnCapacite;
  CSortie sortie(pSortie, nCapacite, st.nSortie);
  auto termine = [&](int32_t nResultat) {
    *pnCapacite = st.nSortie;
    if (nCapacite == 0) return nResultat;
    if (st.nSortie >= nCapacite) {
      pSortie[nCapacite - 1] = 0;
      return nResultat == kDecompacteComplet ? kDecompacteTronque : nResultat;
    }
    pSortie[st.nSortie] = 0;
    return nResultat;
  };

  while (nOctets - st.nPosition >= 2) {
    const uint8_t b0 = pOctets[st.nPosition];
    const uint8_t b1 = pOctets[st.nPosition + 1];
    if (b0 == 0 || b1 == 0) {
      *pnCapacite = st.nSortie;
      return kDecompacteInvalide;
    }
    const int32_t v = b0 * 255 + b1 - 256;
    const int32_t aSymboles[kSymbolesParPaire] = {v / 1600, (v % 1600) / 40, v % 40};
    size_t nAvance = 2;
    for (int32_t s : aSymboles) {
      const int32_t nAlphabet = st.nPonctuel >= 0 ? st.nPonctuel : st.nAlphabet;
      const bool bDoubleDecalage = st.nPonctuel == 3 && st.nAlphabet == 3;
      if (nAlphabet == 3 && s >= kEchappementUnOctet && !bDoubleDecalage) {
        const size_t nDebut = st.nPosition + 2;
        size_t nLitteraux = 1;
        size_t nPremier = nDebut;
        if (s > kEchappementUnOctet) {
          if (nDebut >= nOctets) {
            *pnCapacite = st.nSortie;
            return kDecompacteLitteralHorsDonnees;
          }
          nLitteraux = pOctets[nDebut];
          nPremier = nDebut + 1;
        }
        if (nPremier + nLitteraux > nOctets) {
          *pnCapacite = st.nSortie;
          return kDecompacteLitteralHorsDonnees;
        }
        for (size_t i = 0; i < nLitteraux; ++i) sortie.Ajoute(pOctets[nPremier + i]);
        nAvance = nPremier + nLitteraux - st.nPosition;
        break;  // the rest of the pair is ignored; a pending shift stays
      }
      if (s < kPremierVerrou) {
        st.nPonctuel = s;
      } else if (s < kPremierCaractere) {
        st.nAlphabet = s - kPremierVerrou;
        st.nPonctuel = -1;
      } else if (s - kPremierCaractere < kTailleAlphabet) {
        sortie.Ajoute(kaAlphabetsRessources[nAlphabet][s - kPremierCaractere]);
        st.nPonctuel = -1;
      } else {
        // A first symbol of 40 or more (pair values from 64000) means
        // nothing in the packing.
        *pnCapacite = st.nSortie;
        return kDecompacteInvalide;
      }
    }
    st.nPosition += nAvance;
  }

  if (st.nPosition < nOctets) {
    // A final single byte carries one symbol as c − 1.
    const int32_t c = pOctets[st.nPosition++];
    if (c == 0 || c > 40) {
      *pnCapacite = st.nSortie;
      return kDecompacteInvalide;
    }
    if (c >= 5 && c <= 8) {
      st.nAlphabet = c - 5;
      st.nPonctuel = -1;
    } else if (c >= 9) {
      const int32_t nAlphabet = st.nPonctuel >= 0 ? st.nPonctuel : st.nAlphabet;
      sortie.Ajoute(kaAlphabetsRessources[nAlphabet][c - 9]);
      st.nPonctuel = -1;
    }
  }
  return termine(kDecompacteComplet);
}

namespace {

// Unpacked bytes: on the stack for short texts.
class CZoneOctets {
 public:
  explicit CZoneOctets(size_t n) : m_p(n <= sizeof m_abPile ? m_abPile : static_cast<uint8_t*>(std::malloc(n))) {}
  ~CZoneOctets() {
    if (m_p != m_abPile) std::free(m_p);
  }
  CZoneOctets(const CZoneOctets&) = delete;
  CZoneOctets& operator=(const CZoneOctets&) = delete;
  uint8_t* p() const { return m_p; }

 private:
  alignas(char32_t) uint8_t m_abPile[256];
  uint8_t* m_p;
};

// Wide characters of the unpacked bytes in the given encoding, -1 for an
// unknown encoding; with a destination, converts into it.
int32_t nVersWide(int32_t nEncodage, const uint8_t* p, int32_t n, wchar_t* pszDestination, int32_t nCapacite) {
  if (nEncodage == kEncodageUTF16) {
    return nUTF16VersUTF32(reinterpret_cast<const char16_t*>(p), n / 2, pszDestination, nCapacite);
  }
  if (nEncodage == kEncodageUTF8) {
    return nMultiByteToWideChar(65001, 0, reinterpret_cast<const char*>(p), n, pszDestination, nCapacite);
  }
  return -1;
}

}  // namespace

int32_t nDecompacteTexteRessource(wchar_t* pszTampon, int32_t* pnCapacite, const STTexteRessourcePacke& stTexte) {
  const int32_t nCapacite = *pnCapacite;
  *pnCapacite = -1;
  if (stTexte.nOctets < 0 || nCapacite <= 0) return kDecompacteInvalide;
  const size_t nZone = static_cast<size_t>(stTexte.nOctets) * 3 / 2 + 2;
  CZoneOctets zone(nZone);
  if (zone.p() == nullptr) return kDecompacteInvalide;
  stETATDECOMPACTAGE etat;
  size_t nOctets = nZone;
  const int32_t nResultat = nDecompacteOctets(etat, zone.p(), &nOctets, stTexte.pOctets, stTexte.nOctets);
  if (nResultat != kDecompacteComplet && nResultat != kDecompacteTronque) return nResultat;
  const auto n = static_cast<int32_t>(nOctets < nZone ? nOctets : nZone - 1);

  const int32_t nCaracteres = nVersWide(stTexte.nEncodage, zone.p(), n, nullptr, 0);
  if (nCaracteres < 0) return kDecompacteInvalide;
  if (nCaracteres < nCapacite) {
    nVersWide(stTexte.nEncodage, zone.p(), n, pszTampon, nCapacite);
    pszTampon[nCaracteres] = 0;
    *pnCapacite = nCaracteres;
    return kDecompacteComplet;
  }
  // Too long for the buffer: convert whole, keep what fits.
  auto* psz = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(nCaracteres) + 1) * sizeof(wchar_t)));
  if (psz == nullptr) return kDecompacteInvalide;
  nVersWide(stTexte.nEncodage, zone.p(), n, psz, nCaracteres + 1);
  std::memcpy(pszTampon, psz, static_cast<size_t>(nCapacite - 1) * sizeof(wchar_t));
  std::free(psz);
  pszTampon[nCapacite - 1] = 0;
  *pnCapacite = nCapacite - 1;
  return kDecompacteTronque;
}

wchar_t* pwszDecompacteTexteRessource(const STTexteRessourcePacke& stTexte) {
  if (stTexte.nOctets < 0) return nullptr;
  int32_t nCapacite = stTexte.nOctets * 3 / 2 + 2;
  auto* psz = static_cast<wchar_t*>(std::malloc(static_cast<size_t>(nCapacite) * sizeof(wchar_t)));
  if (psz == nullptr) return nullptr;
  if (nDecompacteTexteRessource(psz, &nCapacite, stTexte) != kDecompacteComplet) {
    std::free(psz);
    return nullptr;
  }
  return psz;
}
