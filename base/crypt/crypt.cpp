#include "base/crypt/crypt.h"

#include <cstring>

bool CCrypt::vbSetCle(const void* pCle, uint32_t nTaille) {
  // A null key gives the zero key.
  const uint32_t nCopie = pCle == nullptr ? 0 : (nTaille < sizeof m_abCle ? nTaille : sizeof m_abCle);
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

namespace {

// The key for one call, completed to 16 bytes when shorter.
class CCleAppel {
 public:
  CCleAppel(const uint8_t* pCle, uint32_t nTaille) : m_pCle(pCle) {
    if (pCle != nullptr && nTaille < sizeof m_abCle) {
      std::memcpy(m_abCle, pCle, nTaille);
      m_pCle = m_abCle;
    }
  }
  ~CCleAppel() { std::memset(m_abCle, 0, sizeof m_abCle); }
  const uint8_t* pGet() const { return m_pCle; }

 private:
  const uint8_t* m_pCle;
  uint8_t m_abCle[16] = {};
};

}  // namespace

bool CCrypt::vChiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle) {
  const CCleAppel cle(pCle, nTailleCle);
  return vChiffreDonnees(pDonnees, nTaille, cle.pGet());
}

bool CCrypt::vDechiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle) {
  const CCleAppel cle(pCle, nTailleCle);
  return vDechiffreDonnees(pDonnees, nTaille, cle.pGet());
}
