#include "base/compress/compresseur_base.h"

#include <cstring>

#include "base/compress/octets_le.h"

uint32_t CCompresseurBase::vnTailleBloc(const void* pEntete, uint64_t nDisponible) const {
  const auto* p = static_cast<const uint8_t*>(pEntete);
  if (p == nullptr || nDisponible < kTailleEnteteStocke) return kTailleInvalide;
  uint64_t nTotal;
  switch (p[0]) {
    case kTypeBlocStocke:
      nTotal = uint64_t{nLitLE32(p + 1)} + kTailleEnteteStocke;
      break;
    case kTypeBlocCompresseAutre:
    case kTypeBlocLZW:
      nTotal = uint64_t{nLitLE32(p + 1)} + kTailleEnteteLZW;
      break;
    default:
      return kTailleInvalide;
  }
  // A total that does not fit the 32-bit answer is as unusable as a short one.
  if (nTotal > nDisponible || nTotal >= kTailleInvalide) return kTailleInvalide;
  return static_cast<uint32_t>(nTotal);
}

uint32_t CCompresseurBase::vnTailleDecompressee(const void* pEntete, uint64_t nDisponible) const {
  const auto* p = static_cast<const uint8_t*>(pEntete);
  if (p == nullptr || nDisponible < kTailleEnteteStocke) return kTailleInvalide;
  switch (p[0]) {
    case kTypeBlocStocke:
      return nLitLE32(p + 1);
    case kTypeBlocCompresseAutre:
    case kTypeBlocLZW:
      return nDisponible < kTailleEnteteLZW ? kTailleInvalide : nLitLE32(p + 5);
    default:
      return kTailleInvalide;
  }
}

void CCompresseurBase::vEcritEntete(uint8_t nType, uint32_t nTaillePayload) {
  m_pSortie[0] = nType;
  switch (nType) {
    case kTypeBlocStocke:
      EcritLE32(m_pSortie + 1, static_cast<uint32_t>(m_nTailleEntree));
      break;
    case kTypeBlocCompresseAutre:
    case kTypeBlocLZW:
      EcritLE32(m_pSortie + 1, nTaillePayload);
      EcritLE32(m_pSortie + 5, static_cast<uint32_t>(m_nTailleEntree));
      m_pSortie[9] = 0;
      m_pSortie[10] = 0;
      break;
    default:
      break;
  }
}

uint32_t CCompresseurBase::nStocke() {
  const uint64_t nTotal = m_nTailleEntree + kTailleEnteteStocke;
  if (nTotal >= kTailleInvalide || m_nCapaciteSortie < nTotal) return kTailleInvalide;
  vEcritEntete(kTypeBlocStocke, 0);
  if (m_nTailleEntree != 0) std::memcpy(m_pSortie + kTailleEnteteStocke, m_pEntree, m_nTailleEntree);
  return static_cast<uint32_t>(nTotal);
}

uint32_t CCompresseurBase::nDestocke() {
  if (m_nTailleEntree < kTailleEnteteStocke) return kTailleInvalide;
  const uint32_t n = nLitLE32(m_pEntree + 1);
  if (m_nTailleEntree - kTailleEnteteStocke < n) return kTailleInvalide;
  if (m_nCapaciteSortie < n) return 0;
  if (n != 0) std::memcpy(m_pSortie, m_pEntree + kTailleEnteteStocke, n);
  return n;
}

bool CCompresseurBase::bLitEnteteCode(uint32_t& nPayload, uint32_t& nAnnonce) const {
  if (m_nTailleEntree <= kTailleEnteteLZW) return false;
  nPayload = nLitLE32(m_pEntree + 1);
  nAnnonce = nLitLE32(m_pEntree + 5);
  return m_nTailleEntree - kTailleEnteteLZW >= nPayload && nAnnonce <= m_nCapaciteSortie;
}

uint32_t CCompresseurBase::nExecute(uint32_t (CCompresseurBase::*pOperation)(), const void* pEntree,
                                    uint64_t nTailleEntree, void* pSortie, uint64_t nCapaciteSortie) {
  m_pEntree = static_cast<const uint8_t*>(pEntree);
  m_nTailleEntree = nTailleEntree;
  m_pSortie = static_cast<uint8_t*>(pSortie);
  m_nCapaciteSortie = nCapaciteSortie;
  const uint32_t nResultat = (this->*pOperation)();
  m_pEntree = nullptr;
  return nResultat;
}

uint32_t CCompresseurBase::nCompresseBloc(CCompresseurBase& compresseur, const void* pEntree, uint64_t nTailleEntree,
                                          void* pSortie, uint64_t nCapaciteSortie) {
  return compresseur.nExecute(&CCompresseurBase::vnCompresse, pEntree, nTailleEntree, pSortie, nCapaciteSortie);
}

uint32_t CCompresseurBase::nDecompresseBloc(CCompresseurBase& compresseur, const void* pEntree, uint64_t nTailleEntree,
                                            void* pSortie, uint64_t nCapaciteSortie) {
  return compresseur.nExecute(&CCompresseurBase::vnDecompresse, pEntree, nTailleEntree, pSortie, nCapaciteSortie);
}
