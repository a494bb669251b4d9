#include "base/crypt/crypt.h"

#include <algorithm>
#include <cstring>

bool CCrypt::vbSetCle(const void* pCle, uint64_t nLongueur) {
  const auto n = pCle != nullptr ? static_cast<size_t>(std::min<uint64_t>(nLongueur, kTailleCle)) : 0;
  std::memset(m_cle, 0, kTailleCle);
  if (n != 0) std::memcpy(m_cle, pCle, n);
  return true;
}

bool CCrypt::vSetCle128(const uint8_t* pCle) {
  std::memcpy(m_cle, pCle, kTailleCle);
  return true;
}

void CCrypt::vSetCleChaineA(uint8_t* pDestination, const char* pszTexte) {
  vInitialiseCle(pDestination, pszTexte, pszTexte != nullptr ? std::strlen(pszTexte) : 0);
}

void CCrypt::vChiffreAvecCle(void* pDonnees, uint64_t nLongueur, const uint8_t* pCle, uint32_t) {
  vChiffreDonnees(pDonnees, nLongueur, pCle);
}

void CCrypt::vDechiffreAvecCle(void* pDonnees, uint64_t nLongueur, const uint8_t* pCle, uint32_t) {
  vDechiffreDonnees(pDonnees, nLongueur, pCle);
}
