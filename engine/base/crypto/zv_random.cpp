#include "engine/base/crypto/zv_random.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/crypt/crypt.h"

CZVRandom::CZVRandom(CCrypt& chiffre, const stSOURCESALEATOIRES& stSources)
    : m_chiffre(chiffre), m_stSources(stSources) {
  Amorce();
}

CZVRandom::~CZVRandom() {
  std::memset(m_abV, 0, sizeof m_abV);
  std::memset(m_abR, 0, sizeof m_abR);
}

bool CZVRandom::MelangeDT(uint64_t n) {
  for (int i = 0; i < kTailleBloc; ++i) m_abDT[i] ^= static_cast<uint8_t>(n >> (8 * i));
  return m_chiffre.vChiffreDonnees(m_abDT, kTailleBloc, nullptr);
}

bool CZVRandom::Amorce() {
  // V, then 16 key bytes; a source that repeats itself is read again.
  uint8_t abGraine[kTailleBloc + 16];
  bool bDistinct = false;
  for (int nEssai = 0; nEssai < 8 && !bDistinct; ++nEssai) {
    if (nRemplitAleatoire(abGraine, sizeof abGraine, nullptr, m_stSources) == 0) break;
    bDistinct = std::memcmp(abGraine, abGraine + kTailleBloc, kTailleBloc) != 0;
  }
  m_bAmorce = bDistinct && m_chiffre.vbSetCle(abGraine + kTailleBloc, 16);
  if (m_bAmorce) {
    std::memcpy(m_abV, abGraine, kTailleBloc);
    m_bAmorce = MelangeDT(static_cast<uint64_t>(time(nullptr))) && MelangeDT(static_cast<uint64_t>(clock()));
  }
  std::memset(abGraine, 0, sizeof abGraine);
  m_nDisponibles = 0;
  return m_bAmorce;
}

bool CZVRandom::GenereBloc() {
  if (!MelangeDT(static_cast<uint64_t>(clock()))) return false;
  uint8_t ab[kTailleBloc];
  for (int i = 0; i < kTailleBloc; ++i) m_abR[i] = m_abV[i] ^ m_abDT[i];
  if (!m_chiffre.vChiffreDonnees(m_abR, kTailleBloc, nullptr)) return false;
  for (int i = 0; i < kTailleBloc; ++i) ab[i] = m_abDT[i] ^ m_abR[i];
  if (!m_chiffre.vChiffreDonnees(ab, kTailleBloc, nullptr)) return false;
  std::memcpy(m_abV, ab, kTailleBloc);
  m_nDisponibles = kTailleBloc;
  return true;
}

bool CZVRandom::LitOctets(void* pTampon, size_t n) {
  uint8_t* p = static_cast<uint8_t*>(pTampon);
  if (!m_bAmorce && !Amorce()) {
    std::memset(p, 0, n);
    return false;
  }
  while (n != 0) {
    if (m_nDisponibles == 0 && !GenereBloc()) {
      std::memset(pTampon, 0, static_cast<size_t>(p - static_cast<uint8_t*>(pTampon)) + n);
      return false;
    }
    const size_t nPris = n < static_cast<size_t>(m_nDisponibles) ? n : static_cast<size_t>(m_nDisponibles);
    std::memcpy(p, m_abR + kTailleBloc - m_nDisponibles, nPris);
    m_nDisponibles -= static_cast<int32_t>(nPris);
    p += nPris;
    n -= nPris;
  }
  return true;
}

bool CZVRandom::RemplitBlocs(uint8_t* pTampon, size_t nBlocs) {
  m_nDisponibles = 0;
  return LitOctets(pTampon, nBlocs * kTailleBloc);
}
