#include "base/stream/memory_stream_zvbuff.h"

#include <cstdint>
#include <limits>

#include "base/buffer/zv_buffer.h"

namespace {

// Decodes a coded buffer; false when it cannot be.
bool bDecode(CZVBuffer& clBuffer) { return !clBuffer.bEstCode() || clBuffer.bDecode(); }

}  // namespace

CMemoryStreamZVBuff::CMemoryStreamZVBuff(CZVBuffer* pclBuffer) : m_pclBuffer(pclBuffer) {
  m_pclBuffer->nAddRef();
  // A buffer that cannot be decoded, or that a memory stream cannot
  // present, leaves the stream without a block: it cannot be opened.
  if (!bDecode(*m_pclBuffer) || m_pclBuffer->nGetTaille() > std::numeric_limits<uint32_t>::max()) return;
  m_pDebut = const_cast<uint8_t*>(m_pclBuffer->pGetDonnees());
  m_nPosition = static_cast<uint32_t>(m_pclBuffer->nGetPosition());
  m_pclBuffer->PositionneDebut(0);
  m_nTaille = static_cast<uint32_t>(m_pclBuffer->nGetTaille());
  m_nEtat = kBlocAttache;
}

CMemoryStreamZVBuff::~CMemoryStreamZVBuff() {
  m_pclBuffer->vnRelease();
  m_pDebut = nullptr;
  m_nPosition = m_nTaille = 0;
  m_nFlags &= static_cast<uint8_t>(~kPossede);  // the storage is the buffer's
}

bool CMemoryStreamZVBuff::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  if (!bOuvert() || (m_nFlags & kEcriture) == 0) return false;
  if (uint64_t{m_nPosition} + nOctets > std::numeric_limits<uint32_t>::max()) return false;
  if (!m_pclBuffer->bEcrit(pDonnees, nOctets)) return false;
  m_pDebut = const_cast<uint8_t*>(m_pclBuffer->pGetDonnees());
  m_nPosition += nOctets;
  if (m_nPosition > m_nTaille) m_nTaille = m_nPosition;
  if (pnEcrits != nullptr) *pnEcrits = nOctets;
  return true;
}

bool CMemoryStreamZVBuff::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  if (!bOuvert() || (m_nFlags & kLecture) == 0) return false;
  if (uint64_t{m_nPosition} + nOctets > m_nTaille) {
    if (pnLus == nullptr) return false;
    nOctets = m_nTaille - m_nPosition;
  }
  if (!m_pclBuffer->bLit(pTampon, nOctets)) return false;
  m_nPosition += nOctets;
  if (pnLus != nullptr) *pnLus = nOctets;
  return true;
}

bool CMemoryStreamZVBuff::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  int64_t llCible;
  switch (nOrigine) {
    case 0: llCible = llOffset; break;
    case 1: llCible = int64_t{m_nPosition} + llOffset; break;
    case 2: llCible = m_nTaille; break;
    default: return true;
  }
  if (llCible < 0 || llCible > std::numeric_limits<uint32_t>::max()) return false;
  if (m_pclBuffer->pPositionneEtEtend(llCible, 0) == nullptr) return false;
  m_pDebut = const_cast<uint8_t*>(m_pclBuffer->pGetDonnees());
  m_nPosition = static_cast<uint32_t>(llCible);
  if (m_nPosition > m_nTaille) m_nTaille = m_nPosition;
  return true;
}

int64_t CMemoryStreamZVBuff::vllGetTaille() {
  if (!bDecode(*m_pclBuffer)) return -1;
  m_pclBuffer->PositionneDebut(0);
  return static_cast<int64_t>(m_pclBuffer->nGetTaille());
}

void* CMemoryStreamZVBuff::vpGetTampon() {
  bDecode(*m_pclBuffer);
  return const_cast<uint8_t*>(m_pclBuffer->pGetDonnees());
}

void CMemoryStreamZVBuff::vLibereTampon() {
  m_pclBuffer->Reinit();
  m_pDebut = const_cast<uint8_t*>(m_pclBuffer->pGetDonnees());
  m_nPosition = m_nTaille = 0;
}

void CMemoryStreamZVBuffMultiOpen::vFerme() {
  m_nEtat = kFermeSansBloc;
  m_pclBuffer->pPositionneEtEtend(0, 0);
  m_nPosition = 0;
  m_nEtat = kBlocAttache;
}
