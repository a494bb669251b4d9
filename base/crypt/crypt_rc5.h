// RC5 with 32-bit words and a 16-byte key, chained over 8-byte blocks from a
// zero vector, trailing bytes chained one by one through RC5 on 4-bit words.
// Kept because stored files, peers and the random generator rely on exactly
// this form; new data should use AES. Used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/crypt/crypt.h"

class CCryptRC5 : public CCrypt {
 public:
  // The encryption mode of the engine's buffers and frames uses 16 rounds;
  // the connection authentication of peers uses 12.
  explicit CCryptRC5(int32_t nRondes = 16) : m_nRondes(nRondes) {}
  ~CCryptRC5() override;

  // False only when the key table cannot be allocated; the object then has
  // no table and refuses to encrypt.
  bool vbSetCle(const void* pCle, uint32_t nTaille) override;
  bool vSetCle128(const uint8_t* pCle) override;
  bool vbDechiffre(const char* pszTexte) override;
  bool vChiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) override;
  bool vDechiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) override;
  // The engine's text-to-key digest (SHA-1's rounds over little-endian words
  // without rotation); the 16 bytes go to pDestination.
  void vInitialiseCle(uint8_t* pDestination, const uint8_t* pOctets, size_t nTaille) override;

 private:
  bool bEtendCle();
  bool bPreparePourDonnees(const uint8_t* pCle);

  int32_t m_nRondes;
  uint32_t* m_pnTable = nullptr;  // 2 × rounds + 2 words
};
