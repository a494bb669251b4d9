#include "engine/base/crypto/crypt_aes.h"

#include <cstring>

#include "base/digest/message_digest.h"
#include "engine/base/crypto/aes_bloc.h"

CCryptAES::CCryptAES() : m_bProcesseur(bProcesseurAES()), m_rc5(16), m_aleatoire(m_rc5) {}

void CCryptAES::UtiliseInstructionsAES(bool bUtiliser) { m_bProcesseur = bUtiliser && bProcesseurAES(); }

bool CCryptAES::vbSetCle(const void* pCle, uint32_t nTaille) {
  if (nTaille > 32) nTaille = 32;
  if (nTaille != 16 && nTaille != 24 && nTaille != 32) return false;
  if (m_nRondes != 0 && nTaille == m_nTailleCle && bEmpreintesEgales(pCle, m_abCleAES, nTaille)) return true;
  std::memset(m_abCleAES, 0, sizeof m_abCleAES);
  std::memcpy(m_abCleAES, pCle, nTaille);
  m_nTailleCle = nTaille;
  m_nRondes = static_cast<uint8_t>(ExpandCleAES(m_abCleAES, nTaille, m_abPlan));
  return true;
}

bool CCryptAES::bChiffre(uint8_t* pDonnees, size_t nTaille, const uint8_t* pVecteur) {
  if (m_nRondes == 0) return false;
  uint8_t abVecteur[16];
  std::memcpy(abVecteur, pVecteur, 16);
  std::memmove(pDonnees + 16, pDonnees, nTaille);
  std::memcpy(pDonnees, abVecteur, 16);
  AppliqueOFB(m_abPlan, m_nRondes, m_bProcesseur, abVecteur, pDonnees + 16, pDonnees + 16, nTaille);
  return true;
}

bool CCryptAES::vChiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) {
  if (pCle != nullptr && !vSetCle128(pCle)) return false;
  if (m_nRondes == 0) return false;
  uint8_t abVecteur[16];
  return m_aleatoire.LitOctets(abVecteur, sizeof abVecteur) && bChiffre(pDonnees, nTaille, abVecteur);
}

bool CCryptAES::vDechiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) {
  if (pCle != nullptr && !vSetCle128(pCle)) return false;
  if (m_nRondes == 0 || nTaille < 16) return false;
  uint8_t abVecteur[16];
  std::memcpy(abVecteur, pDonnees, 16);
  AppliqueOFB(m_abPlan, m_nRondes, m_bProcesseur, abVecteur, pDonnees + 16, pDonnees, nTaille - 16);
  return true;
}

bool CCryptAES::vChiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle) {
  if (pCle != nullptr && !vbSetCle(pCle, nTailleCle)) return false;
  return vChiffreDonnees(pDonnees, nTaille, nullptr);
}

bool CCryptAES::vDechiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle) {
  if (pCle != nullptr && !vbSetCle(pCle, nTailleCle)) return false;
  return vDechiffreDonnees(pDonnees, nTaille, nullptr);
}

bool CCryptAES::ChiffreAvecIV(uint8_t* pDonnees, size_t nTaille, const uint8_t* pVecteur, const uint8_t* pCle,
                              uint32_t nTailleCle) {
  if (pCle != nullptr && !vbSetCle(pCle, nTailleCle)) return false;
  return bChiffre(pDonnees, nTaille, pVecteur);
}
