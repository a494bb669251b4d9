#include "engine/base/crypto/sha160.h"

#include <cstring>

#include "base/digest/blocs.h"
#include "base/digest/sha1_rondes.h"

void CSHA160::vInit() {
  std::memcpy(m_anEtat, kanInitSHA1, sizeof m_anEtat);
  m_nBitsBas = m_nBitsHaut = 0;
}

void CSHA160::vCompresseBloc() {
  uint32_t anTravail[5];
  std::memcpy(anTravail, m_anEtat, sizeof anTravail);
  RondesSHA1<LectureSHA1::kLittleEndianSansRotation>(anTravail, m_abBloc);
  for (int i = 0; i < 5; ++i) m_anEtat[i] += anTravail[i];
}

void CSHA160::vAjouteDonnees(const void* pDonnees, uint32_t nTaille) {
  const uint32_t nEnAttente = (m_nBitsBas >> 3) & 63;
  const uint64_t nBits = ((uint64_t{m_nBitsHaut} << 32) | m_nBitsBas) + (uint64_t{nTaille} << 3);
  m_nBitsBas = static_cast<uint32_t>(nBits);
  m_nBitsHaut = static_cast<uint32_t>(nBits >> 32);
  // Whole blocks pass through the block buffer: vCompresseBloc works on it.
  nAbsorbeBlocs(m_abBloc, 64, nEnAttente, static_cast<const uint8_t*>(pDonnees), nTaille,
                [this](const uint8_t* p, size_t nBlocs) {
                  for (; nBlocs != 0; --nBlocs, p += 64) {
                    if (p != m_abBloc) std::memcpy(m_abBloc, p, 64);
                    vCompresseBloc();
                  }
                });
}

void CSHA160::vFinalise(uint8_t* pSortie) {
  CompleteDernierBloc(m_abBloc, 64, (m_nBitsBas >> 3) & 63, 8, [this](const uint8_t*, size_t) { vCompresseBloc(); });
  EcritBE32(m_abBloc + 56, m_nBitsHaut);
  EcritBE32(m_abBloc + 60, m_nBitsBas);
  vCompresseBloc();
  for (int i = 0; i < 5; ++i) EcritBE32(pSortie + 4 * i, m_anEtat[i]);
  vInit();
}
