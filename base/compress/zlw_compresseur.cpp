#include "base/compress/zlw_compresseur.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "base/compress/chaines_decodees.h"

// The code stream: codes packed least-significant bit first, 0 resets the
// dictionary, 1..256 are the literal bytes plus one, 257 ends the data and
// 258..65535 name dictionary entries in the order they were made.
namespace {

constexpr uint32_t kCodeReset = 0;
constexpr uint32_t kCodeFin = 257;
constexpr uint32_t kPremiereEntree = 258;
constexpr uint32_t kNbCodes = 65536;
constexpr uint32_t kLargeurInitiale = 9;
constexpr uint32_t kLargeurMax = 16;
// Below this many input bytes a stored block is never larger than LZW.
constexpr uint64_t kTailleMaxStockeeDirecte = 19;
// Room the code stream may use before a stored block is cheaper.
constexpr uint64_t kMargeAbandon = 3;
// Once the dictionary is full, the compression ratio is checked every this
// many output bytes; when it stops improving the dictionary starts again.
constexpr uint32_t kIntervalleControle = 10000;
// Hash slots: a prime at least three times the entries the input can make,
// so that probing stays short; 196613 serves the largest dictionary. Primes
// above twice the initial step keep one step below the table size. Where a
// code lands in this table never shows in the code stream, so small inputs
// get a small table.
constexpr uint32_t kPasSondageInitial = 1019;
constexpr uint32_t kPremiersCases[] = {3079, 6151, 12289, 24593, 49157, 98317, 196613};

uint32_t nCasesPour(uint64_t nEntrees) {
  for (const uint32_t nPremier : kPremiersCases) {
    if (nPremier >= 3 * nEntrees) return nPremier;
  }
  return kPremiersCases[std::size(kPremiersCases) - 1];
}
// The sizes of a block must fit its 32-bit fields.
constexpr uint64_t kTailleMaxEntree = kTailleInvalide - 8;

// Bit writer of the code stream with the counters the ratio check needs.
struct EcrivainCodes {
  uint8_t* pSortie;
  uint32_t nPosition = kTailleEnteteLZW;
  uint32_t nOctetsEcrits = 0;
  uint32_t nAccumulateur = 0;
  uint32_t nBitsEnAttente = 0;
  uint32_t nLargeur = kLargeurInitiale;

  void Emet(uint32_t nCode) {
    nAccumulateur |= nCode << nBitsEnAttente;
    nBitsEnAttente += nLargeur;
    while (nBitsEnAttente >= 8) {
      pSortie[nPosition++] = static_cast<uint8_t>(nAccumulateur);
      nAccumulateur >>= 8;
      nBitsEnAttente -= 8;
      ++nOctetsEcrits;
    }
  }
  void Termine() {
    if (nBitsEnAttente != 0) pSortie[nPosition++] = static_cast<uint8_t>(nAccumulateur);
  }
};

// Bit reader bounded by the payload: past its end, a code gets the bits
// that remain.
struct LecteurCodes {
  const uint8_t* p;
  const uint8_t* pFin;
  uint32_t nAccumulateur = 0;
  uint32_t nBitsEnAttente = 0;

  bool bEpuise() const { return p == pFin && nAccumulateur == 0; }
  bool bVide() const { return p == pFin && nBitsEnAttente == 0; }
  uint32_t nLit(uint32_t nLargeur) {
    while (nBitsEnAttente < nLargeur && p != pFin) {
      nAccumulateur |= uint32_t{*p++} << nBitsEnAttente;
      nBitsEnAttente += 8;
    }
    const uint32_t nBits = std::min(nLargeur, nBitsEnAttente);
    const uint32_t nCode = nAccumulateur & ((1u << nBits) - 1);
    nAccumulateur >>= nBits;
    nBitsEnAttente -= nBits;
    return nCode;
  }
};

}  // namespace

uint32_t CZLWCompresseur::vnCompresse() {
  const uint64_t n = m_nTailleEntree;
  if (n <= kTailleMaxStockeeDirecte || n > kTailleMaxEntree || m_nCapaciteSortie < vnTailleMaxCompressee(n)) {
    return nStocke();
  }
  // Every byte makes at most one entry.
  const uint64_t nEntrees = std::min<uint64_t>(n, kNbCodes - kPremiereEntree);
  const uint32_t nNbCases = nCasesPour(nEntrees);
  std::unique_ptr<uint16_t[]> pCases(new uint16_t[nNbCases]());
  std::unique_ptr<uint32_t[]> pCles(new uint32_t[kPremiereEntree + nEntrees]);

  EcrivainCodes ecrivain{m_pSortie};
  const uint8_t* pLu = m_pEntree;
  const uint8_t* const pFin = m_pEntree + n;
  const uint64_t nLimite = n + kMargeAbandon;
  uint32_t nOctetsLus = 0;
  uint32_t nProchainCode = kPremiereEntree;
  uint32_t nProchainControle = kIntervalleControle;
  double dDernierTaux = 0.0;
  while (true) {
    uint32_t nCode = uint32_t{*pLu++} + 1;
    ++nOctetsLus;
    uint32_t nCle;
    uint32_t nCase;
    while (true) {
      if (pLu == pFin) {
        // The entry made after the last string is never used, but it moves
        // the code width exactly as the decoder will before the end code.
        nCle = (nCode << 16) | 15;
        nCase = 0;
        break;
      }
      const uint32_t b = *pLu;
      nCle = (nCode << 16) | b;
      uint32_t h = ((b << 16) | nCode) % nNbCases;
      uint32_t nPas = kPasSondageInitial;
      uint32_t nTrouve;
      while ((nTrouve = pCases[h]) != 0 && pCles[nTrouve] != nCle) {
        h += nPas++;
        if (h >= nNbCases) h -= nNbCases;
      }
      if (nTrouve == 0) {
        nCase = h;
        break;
      }
      nCode = nTrouve;
      ++pLu;
      ++nOctetsLus;
    }
    ecrivain.Emet(nCode);
    if (ecrivain.nPosition >= nLimite) return nStocke();

    if (nProchainCode < kNbCodes) {
      pCases[nCase] = static_cast<uint16_t>(nProchainCode);
      pCles[nProchainCode++] = nCle;
      if (ecrivain.nLargeur < kLargeurMax && (1u << ecrivain.nLargeur) < nProchainCode) ++ecrivain.nLargeur;
    } else if (ecrivain.nOctetsEcrits >= nProchainControle) {
      const double dTaux = 1.0 - double(ecrivain.nOctetsEcrits) / double(nOctetsLus);
      if (dTaux > dDernierTaux) {
        dDernierTaux = dTaux;
      } else {
        ecrivain.Emet(kCodeReset);
        std::memset(pCases.get(), 0, nNbCases * sizeof(uint16_t));
        nProchainCode = kPremiereEntree;
        ecrivain.nLargeur = kLargeurInitiale;
        dDernierTaux = 0.0;
      }
      nProchainControle = ecrivain.nOctetsEcrits + kIntervalleControle;
    }
    if (pLu == pFin) break;
  }
  ecrivain.Emet(kCodeFin);
  ecrivain.Termine();
  vEcritEntete(kTypeBlocLZW, ecrivain.nPosition - kTailleEnteteLZW);
  return ecrivain.nPosition;
}

uint32_t CZLWCompresseur::vnDecompresse() {
  return nDecompresseSelonType(kTypeBlocLZW, &CZLWCompresseur::nDecompresseLZW);
}

uint32_t CZLWCompresseur::nDecompresseLZW() {
  uint32_t nPayload;
  uint32_t nAnnonce;
  if (!bLitEnteteCode(nPayload, nAnnonce)) return kTailleInvalide;

  // Every entry costs at least one 9-bit code of the payload: the payload,
  // not the header, bounds the dictionary.
  const uint32_t nMaxEntrees =
      static_cast<uint32_t>(std::min<uint64_t>(uint64_t{nPayload} * 8 / 9 + kPremiereEntree + 1, kNbCodes));
  std::unique_ptr<EntreeDecodee[]> pDictionnaire(new EntreeDecodee[nMaxEntrees]);
  EntreeDecodee* const pEntrees = pDictionnaire.get();
  for (uint32_t nCode = 1; nCode < kCodeFin; ++nCode) {
    const auto nOctet = static_cast<uint8_t>(nCode - 1);
    pEntrees[nCode] = {0, nOctet, nOctet, 1};
  }

  LecteurCodes lecteur{m_pEntree + kTailleEnteteLZW, m_pEntree + kTailleEnteteLZW + nPayload};
  SortieDecodee sortie(pEntrees, m_pSortie, nAnnonce);
  while (true) {
    // A segment: the stream start or the code after a reset.
    uint32_t nLargeur = kLargeurInitiale;
    uint32_t nProchaine = kPremiereEntree;
    uint32_t nPrecedent = lecteur.nLit(nLargeur);
    if (nPrecedent == kCodeFin) break;
    if (nPrecedent == kCodeReset || nPrecedent > kCodeFin || !sortie.bEcrit(nPrecedent)) return kTailleInvalide;
    bool bReset = false;
    while (!sortie.bComplete() && !lecteur.bEpuise()) {
      const uint32_t nCode = lecteur.nLit(nLargeur);
      if (nCode == kCodeFin) break;
      if (nCode == kCodeReset) {
        if (lecteur.bVide()) return kTailleInvalide;
        bReset = true;
        break;
      }
      if (nCode > nProchaine) return kTailleInvalide;
      if (!sortie.bEcrit(nCode, nProchaine, nPrecedent)) return kTailleInvalide;
      if (nProchaine < kNbCodes) {
        if (nProchaine >= nMaxEntrees) return kTailleInvalide;
        sortie.Definit(nProchaine, nPrecedent, nCode);
        ++nProchaine;
        if (nLargeur < kLargeurMax && nProchaine >= (1u << nLargeur)) ++nLargeur;
      }
      nPrecedent = nCode;
    }
    if (!bReset) break;
  }
  return sortie.bComplete() ? nAnnonce : kTailleInvalide;
}
