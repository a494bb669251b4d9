#include "base/crypt/crypt.h"

#include <cstring>

bool CCrypt::vbSetCle(const void* pCle, uint32_t nTaille) {
  const uint32_t nCopie = nTaille < sizeof m_abCle ? nTaille : sizeof m_abCle;
  if (nCopie != 0) std::memcpy(m_abCle, pCle, nCopie);
  std::memset(m_abCle + nCopie, 0, sizeof m_abCle - nCopie);
  return true;
}

bool CCrypt::vSetCle128(const uint8_t* pCle) {
  std::memcpy(m_abCle, pCle, sizeof m_abCle);
  return true;
}

void CCrypt::vSetCleChaineA(uint8_t* pDestination, const char* pszTexte) {
  vInitialiseCle(pDestination, reinterpret_cast<const uint8_t*>(pszTexte),
                 pszTexte != nullptr ? std::strlen(pszTexte) : 0);
}
