#include "base/compress/vieux_bloc_compresseur.h"

#include "base/compress/chaines_decodees.h"

// The code stream: codes packed most significant bit first from bit 7 of the
// first payload byte; 0..255 are the bytes, 256 escapes the control value
// that follows it (0 the string of code 256, 1 clear, 2 one bit wider, 3
// end), 257..4093 name dictionary entries in the order they were made.
//
// The coder finds a string by the hash slot where its entry lies: an entry
// links to its prefix by slot and the slot table gives the code. The probe
// sequence decides when the coder clears the dictionary, so it is part of
// the format. The decoder needs no slots: every clear is explicit in the
// stream, and an entry the coder could not place is always followed by one.
namespace {

constexpr uint32_t kEchappement = 256;
constexpr uint32_t kControleCode256 = 0;
constexpr uint32_t kControleEfface = 1;
constexpr uint32_t kControleElargit = 2;
constexpr uint32_t kControleFin = 3;

constexpr uint32_t kNbCases = 32768;
constexpr uint32_t kNbEntrees = 4096;
constexpr uint16_t kCaseVide = 4097;
constexpr uint16_t kSansPrefixe = 32769;
constexpr uint32_t kCaseAbsente = 0xFFFFFFFF;
constexpr uint32_t kPremierCode = 256;
// The coder clears the dictionary once its next code passes this value, so
// the decoder never makes an entry numbered this or above.
constexpr uint32_t kDernierProchainCode = 4094;
constexpr uint32_t kLargeurInitiale = 9;
constexpr uint32_t kLargeurMax = 12;
// A lookup tries the home slot and this many alternatives.
constexpr uint32_t kNbAlternatives = 19;
constexpr uint32_t kPasAlternative = 1019;
// Strings grow no longer than this.
constexpr uint32_t kLongueurMaxChaine = 250;
// An input of this size or less never codes into fewer bytes than its
// stored block: the end test below counts the header twice.
constexpr uint64_t kTailleMaxStockeeDirecte = 26;
// The sizes of a block must fit its 32-bit fields.
constexpr uint64_t kTailleMaxEntree = kTailleInvalide - 8;

uint32_t nCaseSondee(uint32_t nCasePrefixe, uint8_t nOctet, uint32_t nRang) {
  if (nRang == 0 && nCasePrefixe == kSansPrefixe) return nOctet;
  return (((nCasePrefixe + nRang * kPasAlternative) * 8) & 0x7FF8) ^ nOctet;
}

// Bit reader bounded by the payload: a code that the bytes left cannot fill
// is not read.
class Lecteur {
 public:
  Lecteur(const uint8_t* p, const uint8_t* pFin) : m_p(p), m_pFin(pFin) {}
  bool bLit(uint32_t nLargeur, uint32_t& nCode) {
    while (m_nBits < nLargeur) {
      if (m_p == m_pFin) return false;
      m_nAccumulateur = (m_nAccumulateur << 8) | *m_p++;
      m_nBits += 8;
    }
    m_nBits -= nLargeur;
    nCode = m_nAccumulateur >> m_nBits;
    m_nAccumulateur &= (1u << m_nBits) - 1;
    return true;
  }

 private:
  const uint8_t* m_p;
  const uint8_t* m_pFin;
  uint32_t m_nAccumulateur = 0;
  uint32_t m_nBits = 0;
};

}  // namespace

struct CVieuxBlocCompresseur::EntreeHachee {
  uint16_t nCasePrefixe;
  uint8_t nOctet;
};

// Bit writer of the code stream; nPosition counts the whole bytes written,
// header included.
class CVieuxBlocCompresseur::Ecrivain {
 public:
  explicit Ecrivain(uint8_t* pSortie) : m_pSortie(pSortie) {}
  void Emet(uint32_t nCode, uint32_t nLargeur) {
    m_nAccumulateur = (m_nAccumulateur << nLargeur) | nCode;
    m_nBits += nLargeur;
    while (m_nBits >= 8) {
      m_nBits -= 8;
      m_pSortie[nPosition++] = static_cast<uint8_t>(m_nAccumulateur >> m_nBits);
    }
    m_nAccumulateur &= (1u << m_nBits) - 1;
  }
  void Termine() {
    if (m_nBits != 0) m_pSortie[nPosition++] = static_cast<uint8_t>(m_nAccumulateur << (8 - m_nBits));
    m_nBits = 0;
  }

  uint32_t nPosition = kTailleEnteteLZW;

 private:
  uint8_t* m_pSortie;
  uint32_t m_nAccumulateur = 0;
  uint32_t m_nBits = 0;
};

CVieuxBlocCompresseur::CVieuxBlocCompresseur()
    : m_pCases(new uint16_t[kNbCases]),
      m_pEntrees(new EntreeHachee[kNbEntrees]),
      m_pDecodees(new EntreeDecodee[kNbEntrees]) {
  // The one-byte strings never change: entries are made from code 256 on.
  for (uint32_t c = 0; c < kPremierCode; ++c) {
    const auto nOctet = static_cast<uint8_t>(c);
    m_pEntrees[c] = {kSansPrefixe, nOctet};
    m_pDecodees[c] = {0, nOctet, nOctet, 1};
  }
}

CVieuxBlocCompresseur::~CVieuxBlocCompresseur() = default;

void CVieuxBlocCompresseur::ReinitialiseDictionnaire() {
  for (uint32_t i = 0; i < kNbCases; ++i) m_pCases[i] = kCaseVide;
  for (uint32_t c = 0; c < kPremierCode; ++c) m_pCases[c] = static_cast<uint16_t>(c);
  m_nProchainCode = kPremierCode;
  m_nLargeur = kLargeurInitiale;
}

uint32_t CVieuxBlocCompresseur::nCherche(uint32_t nCasePrefixe, uint8_t nOctet) const {
  for (uint32_t nRang = 0; nRang <= kNbAlternatives; ++nRang) {
    const uint32_t nCase = nCaseSondee(nCasePrefixe, nOctet, nRang);
    const uint16_t nCode = m_pCases[nCase];
    if (nCode == kCaseVide) return kCaseAbsente;
    const EntreeHachee& entree = m_pEntrees[nCode];
    if (entree.nCasePrefixe == nCasePrefixe && entree.nOctet == nOctet) return nCase;
  }
  return kCaseAbsente;
}

uint32_t CVieuxBlocCompresseur::nInsere(uint32_t nCasePrefixe, uint8_t nOctet) {
  for (uint32_t nRang = 0; nRang <= kNbAlternatives; ++nRang) {
    const uint32_t nCase = nCaseSondee(nCasePrefixe, nOctet, nRang);
    if (m_pCases[nCase] != kCaseVide) continue;
    m_pCases[nCase] = static_cast<uint16_t>(m_nProchainCode);
    m_pEntrees[m_nProchainCode] = {static_cast<uint16_t>(nCasePrefixe), nOctet};
    ++m_nProchainCode;
    return nRang;
  }
  return kCaseAbsente;
}

void CVieuxBlocCompresseur::EmetChaine(Ecrivain& ecrivain, uint32_t nCase) const {
  const uint32_t nCode = m_pCases[nCase];
  if (nCode == kEchappement) {
    ecrivain.Emet(kEchappement, m_nLargeur);
    ecrivain.Emet(kControleCode256, m_nLargeur);
  } else {
    ecrivain.Emet(nCode, m_nLargeur);
  }
}

uint32_t CVieuxBlocCompresseur::vnCompresse() {
  const uint64_t n = m_nTailleEntree;
  if (n <= kTailleMaxStockeeDirecte || n > kTailleMaxEntree || m_nCapaciteSortie < vnTailleMaxCompressee(n)) {
    return nStocke();
  }
  ReinitialiseDictionnaire();
  Ecrivain ecrivain(m_pSortie);
  // The first byte starts the first string.
  uint32_t nCourante = m_pEntree[0];
  uint32_t nLongueur = 1;
  uint64_t i = 1;
  // One step emits at most four codes (48 bits): stopping once the stream
  // reaches n bytes keeps it within the n + 7 bytes of output.
  for (; i < n && ecrivain.nPosition < n; ++i) {
    const uint8_t c = m_pEntree[i];
    if (nLongueur < kLongueurMaxChaine) {
      const uint32_t nCase = nCherche(nCourante, c);
      if (nCase != kCaseAbsente) {
        nCourante = nCase;
        ++nLongueur;
        continue;
      }
    }
    EmetChaine(ecrivain, nCourante);
    const uint32_t nRang = nInsere(nCourante, c);
    if (nRang == kCaseAbsente || nRang == kNbAlternatives || m_nProchainCode > kDernierProchainCode) {
      ecrivain.Emet(kEchappement, m_nLargeur);
      ecrivain.Emet(kControleEfface, m_nLargeur);
      ReinitialiseDictionnaire();
    } else if (m_nProchainCode == (1u << m_nLargeur)) {
      ecrivain.Emet(kEchappement, m_nLargeur);
      ecrivain.Emet(kControleElargit, m_nLargeur);
      ++m_nLargeur;
    }
    nCourante = c;
    nLongueur = 1;
  }
  // Room for the last string and the end code: 4 bytes up to 11-bit codes,
  // 6 at 12 bits. Unread input means the stream already reached n bytes.
  const uint32_t nMargeFin = (m_nLargeur / 2) & ~1u;
  if (i < n || uint64_t{ecrivain.nPosition} + kTailleEnteteLZW + nMargeFin >= n) return nStocke();
  EmetChaine(ecrivain, nCourante);
  ecrivain.Emet(kEchappement, m_nLargeur);
  ecrivain.Emet(kControleFin, m_nLargeur);
  ecrivain.Termine();
  vEcritEntete(kTypeBlocCompresseAutre, ecrivain.nPosition - kTailleEnteteLZW);
  return ecrivain.nPosition;
}

uint32_t CVieuxBlocCompresseur::vnDecompresse() {
  return nDecompresseSelonType(kTypeBlocCompresseAutre, &CVieuxBlocCompresseur::nDecompresseVieux);
}

uint32_t CVieuxBlocCompresseur::nDecompresseVieux() {
  uint32_t nPayload;
  uint32_t nAnnonce;
  if (!bLitEnteteCode(nPayload, nAnnonce)) return kTailleInvalide;
  Lecteur lecteur(m_pEntree + kTailleEnteteLZW, m_pEntree + kTailleEnteteLZW + nPayload);
  SortieDecodee sortie(m_pDecodees.get(), m_pSortie, nAnnonce);
  uint32_t nProchain = kPremierCode;
  uint32_t nLargeur = kLargeurInitiale;
  uint32_t nPrecedent = 0;
  // The stream and every clear start with a one-byte string in 9 bits.
  auto bDebutSegment = [&]() {
    nProchain = kPremierCode;
    nLargeur = kLargeurInitiale;
    return lecteur.bLit(kLargeurInitiale, nPrecedent) && nPrecedent < kPremierCode && sortie.bEcrit(nPrecedent);
  };
  if (!bDebutSegment()) return kTailleInvalide;
  while (true) {
    uint32_t nCode;
    if (!lecteur.bLit(nLargeur, nCode)) return kTailleInvalide;
    if (nCode == kEchappement) {
      uint32_t nControle;
      // Unknown control values are skipped: the next code is read as one.
      do {
        if (!lecteur.bLit(nLargeur, nControle)) return kTailleInvalide;
      } while (nControle > kControleFin);
      if (nControle == kControleFin) return sortie.bComplete() ? nAnnonce : kTailleInvalide;
      if (nControle == kControleEfface) {
        if (!bDebutSegment()) return kTailleInvalide;
        continue;
      }
      if (nControle == kControleElargit) {
        if (nLargeur == kLargeurMax) return kTailleInvalide;
        ++nLargeur;
        continue;
      }
    }
    // The new entry is the previous string and the first byte of this one;
    // a code equal to it names the entry this very code defines.
    if (nCode > nProchain || nProchain >= kDernierProchainCode) return kTailleInvalide;
    if (!sortie.bEcrit(nCode, nProchain, nPrecedent)) return kTailleInvalide;
    sortie.Definit(nProchain, nPrecedent, nCode);
    ++nProchain;
    nPrecedent = nCode;
  }
}
