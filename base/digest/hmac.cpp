#include "base/digest/hmac.h"

#include <cstring>
#include <memory>

CHMAC::CHMAC(IMessageDigest* pDigest, bool bPossede) : m_pDigest(pDigest), m_bPossede(bPossede) {
  m_pDigest->vInit();
  const uint32_t nBloc = m_pDigest->vnTailleBloc();
  auto pInterne = std::make_unique<uint8_t[]>(nBloc);
  auto pExterne = std::make_unique<uint8_t[]>(nBloc);
  auto pResultat = std::make_unique<uint8_t[]>(m_pDigest->vnTailleEmpreinte());
  m_pPadInterne = pInterne.release();
  m_pPadExterne = pExterne.release();
  m_pResultatInterne = pResultat.release();
  vSetCle(nullptr, 0);
}

CHMAC::~CHMAC() {
  delete[] m_pPadInterne;
  delete[] m_pPadExterne;
  delete[] m_pResultatInterne;
  if (m_bPossede) delete m_pDigest;
}

void CHMAC::vSetCle(const void* pCle, uint32_t nTaille) {
  vInit();
  const uint32_t nBloc = m_pDigest->vnTailleBloc();
  if (nTaille > nBloc) {
    m_pDigest->vAjouteDonnees(pCle, nTaille);
    m_pDigest->vFinalise(m_pPadInterne);
    nTaille = m_pDigest->vnTailleEmpreinte();
  } else if (nTaille != 0) {
    std::memcpy(m_pPadInterne, pCle, nTaille);
  }
  std::memset(m_pPadInterne + nTaille, 0, nBloc - nTaille);
  for (uint32_t i = 0; i < nBloc; ++i) {
    m_pPadExterne[i] = m_pPadInterne[i] ^ 0x5C;
    m_pPadInterne[i] ^= 0x36;
  }
}

void CHMAC::Demarre() {
  if (m_bDemarre) return;
  m_pDigest->vAjouteDonnees(m_pPadInterne, m_pDigest->vnTailleBloc());
  m_bDemarre = true;
}

void CHMAC::vAjouteDonnees(const void* pDonnees, uint32_t nTaille) {
  Demarre();
  m_pDigest->vAjouteDonnees(pDonnees, nTaille);
}

void CHMAC::vFinalise(uint8_t* pSortie) {
  Demarre();
  m_pDigest->vFinalise(m_pResultatInterne);
  m_pDigest->vAjouteDonnees(m_pPadExterne, m_pDigest->vnTailleBloc());
  m_pDigest->vAjouteDonnees(m_pResultatInterne, m_pDigest->vnTailleEmpreinte());
  m_pDigest->vFinalise(pSortie);
  m_bDemarre = false;
}

void CHMAC::vInit() {
  if (m_bDemarre) m_pDigest->vInit();
  m_bDemarre = false;
}
