#include "base/resource/packed_text_packer.h"

#include "base/resource/packed_text.h"

namespace {

constexpr int kSymbolesParPaire = 3;
constexpr int kEchappementUnOctet = 38;
constexpr int kEchappementSuite = 39;
constexpr int kPremierVerrou = 4;
constexpr int kPremierCaractere = 8;
constexpr size_t kSuiteMax = 255;
// Entries of alphabet 3 that the escapes leave reachable.
constexpr int kEntreesAlphabet3 = 30;

// Position of a byte in an alphabet, or -1.
int nIndice(int nAlphabet, uint8_t b) {
  const int nEntrees = nAlphabet == 3 ? kEntreesAlphabet3 : kTailleAlphabet;
  for (int i = 0; i < nEntrees; ++i) {
    if (kaAlphabetsRessources[nAlphabet][i] == b) return i;
  }
  return -1;
}

int nAlphabetDe(uint8_t b) {
  for (int a = 0; a < kNbAlphabets; ++a) {
    if (nIndice(a, b) >= 0) return a;
  }
  return -1;
}

// Builds pairs of symbols while following the unpacker's state exactly.
class CCompacteur {
 public:
  std::vector<uint8_t> Compacte(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n;) {
      const uint8_t b = p[i];
      const int a = nAlphabetDe(b);
      if (a < 0) {
        size_t nSuite = 1;
        while (i + nSuite < n && nSuite < kSuiteMax && nAlphabetDe(p[i + nSuite]) < 0) ++nSuite;
        Echappe(p + i, nSuite);
        i += nSuite;
        continue;
      }
      if (nAlphabetCourant() != a) {
        // Lock when the next byte needs the same alphabet, else shift once;
        // an alphabet already locked is re-locked to drop a pending shift.
        const bool bSuivant = i + 1 < n && nAlphabetDe(p[i + 1]) == a && nIndice(m_nAlphabet, p[i + 1]) < 0;
        if (bSuivant || a == m_nAlphabet) {
          Symbole(kPremierVerrou + a);
          m_nAlphabet = a;
          m_nPonctuel = -1;
        } else {
          Symbole(a);
          m_nPonctuel = a;
        }
      }
      Symbole(kPremierCaractere + nIndice(a, b));
      m_nPonctuel = -1;
      ++i;
    }
    if (!m_paire.empty()) {
      while (m_paire.size() < kSymbolesParPaire) m_paire.push_back(kPremierVerrou + m_nAlphabet);
      VidePaire();
    }
    return std::move(m_sortie);
  }

 private:
  int nAlphabetCourant() const { return m_nPonctuel >= 0 ? m_nPonctuel : m_nAlphabet; }

  void Symbole(int s) {
    m_paire.push_back(s);
    if (m_paire.size() == kSymbolesParPaire) VidePaire();
  }

  void VidePaire() {
    const int v = m_paire[0] * 1600 + m_paire[1] * 40 + m_paire[2];
    const int b0 = (v + 255) / 255;
    m_sortie.push_back(static_cast<uint8_t>(b0));
    m_sortie.push_back(static_cast<uint8_t>(v + 256 - 255 * b0));
    m_paire.clear();
  }

  // The escape ends its pair; the literal bytes follow it. A shift that led
  // to the escape stays pending afterwards, as the unpacker keeps it.
  void Echappe(const uint8_t* p, size_t n) {
    if (nAlphabetCourant() != 3) {
      if (m_nAlphabet == 3) {
        Symbole(kPremierVerrou + 3);
        m_nPonctuel = -1;
      } else {
        Symbole(3);
        m_nPonctuel = 3;
      }
    }
    m_paire.push_back(n == 1 ? kEchappementUnOctet : kEchappementSuite);
    while (m_paire.size() < kSymbolesParPaire) m_paire.push_back(0);
    VidePaire();
    if (n > 1) m_sortie.push_back(static_cast<uint8_t>(n));
    m_sortie.insert(m_sortie.end(), p, p + n);
  }

  int m_nAlphabet = 0;
  int m_nPonctuel = -1;
  std::vector<int> m_paire;
  std::vector<uint8_t> m_sortie;
};

}  // namespace

std::vector<uint8_t> CompacteOctets(const uint8_t* pOctets, size_t nOctets) {
  return CCompacteur().Compacte(pOctets, nOctets);
}
