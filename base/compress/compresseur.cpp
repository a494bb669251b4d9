#include "base/compress/compresseur.h"

#include "base/compress/vieux_bloc_compresseur.h"
#include "base/compress/zlw_compresseur.h"

CCompresseur::CCompresseur(bool bCompresse) : m_bParType(false) {
  m_pCourant = &Compresseur(kTypeBlocLZW);
  m_nType = bCompresse ? kTypeBlocLZW : kTypeBlocStocke;
}

CCompresseur::CCompresseur(uint8_t nType) : m_bParType(true) { ChoisitType(nType); }

CCompresseur::~CCompresseur() = default;

CCompresseurBase& CCompresseur::Compresseur(uint8_t nType) {
  if (nType == kTypeBlocCompresseAutre && m_bParType) {
    if (m_pVieux == nullptr) m_pVieux = std::make_unique<CVieuxBlocCompresseur>();
    return *m_pVieux;
  }
  if (m_pLZW == nullptr) m_pLZW = std::make_unique<CZLWCompresseur>();
  return *m_pLZW;
}

void CCompresseur::ChoisitType(uint8_t nType) {
  if (m_pCourant != nullptr && (nType == kTypeBlocStocke || nType == m_nType)) return;
  if (nType != kTypeBlocStocke && nType != kTypeBlocLZW && !(nType == kTypeBlocCompresseAutre && m_bParType)) {
    nType = kTypeBlocLZW;
  }
  m_pCourant = &Compresseur(nType);
  m_nType = nType;
}

void CCompresseur::Decrit(const void* pEntree, uint64_t nTailleEntree, void* pSortie, uint64_t nCapaciteSortie) {
  m_pEntree = pEntree;
  m_nTailleEntree = nTailleEntree;
  m_pSortie = pSortie;
  m_nCapaciteSortie = nCapaciteSortie;
}

uint32_t CCompresseur::nCompresse() {
  return CCompresseurBase::nCompresseBloc(*m_pCourant, m_pEntree, m_nTailleEntree, m_pSortie, m_nCapaciteSortie);
}

uint32_t CCompresseur::nDecompresse() {
  // A stored block reads the same through either compressor, and every
  // type but 2 reads as the LZW compressor reads it.
  const uint8_t nTypeBloc =
      m_pEntree != nullptr && m_nTailleEntree != 0 ? *static_cast<const uint8_t*>(m_pEntree) : kTypeBlocLZW;
  CCompresseurBase& compresseur = nTypeBloc == kTypeBlocStocke ? *m_pCourant : Compresseur(nTypeBloc);
  return CCompresseurBase::nDecompresseBloc(compresseur, m_pEntree, m_nTailleEntree, m_pSortie, m_nCapaciteSortie);
}
