#include "base/compress/compresseur.h"

CCompresseur::CCompresseur(bool bCompresse)
    : m_pCompresseur(std::make_unique<CZLWCompresseur>()), m_nType(bCompresse ? kTypeBlocLZW : kTypeBlocStocke) {}

void CCompresseur::Decrit(const void* pEntree, uint64_t nTailleEntree, void* pSortie, uint64_t nCapaciteSortie) {
  m_pEntree = pEntree;
  m_nTailleEntree = nTailleEntree;
  m_pSortie = pSortie;
  m_nCapaciteSortie = nCapaciteSortie;
}

uint32_t CCompresseur::nCompresse() {
  return CCompresseurBase::nCompresseBloc(*m_pCompresseur, m_pEntree, m_nTailleEntree, m_pSortie, m_nCapaciteSortie);
}

uint32_t CCompresseur::nDecompresse() {
  return CCompresseurBase::nDecompresseBloc(*m_pCompresseur, m_pEntree, m_nTailleEntree, m_pSortie, m_nCapaciteSortie);
}
