// AES in output-feedback mode: a fresh random 16-byte vector in front of the
// cipher text (n plain bytes take n + 16). Used by one thread at a time; the
// vector source is the object's own generator, so objects on different
// threads share nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/crypt/crypt.h"
#include "base/crypt/crypt_rc5.h"
#include "engine/base/crypto/zv_random.h"

class CCryptAES : public CCrypt {
 public:
  CCryptAES();

  // 16, 24 or 32 bytes select AES-128, -192 or -256; a longer key uses its
  // first 32 bytes. Any other length is refused and the key in force stays.
  bool vbSetCle(const void* pCle, uint32_t nTaille) override;
  bool vSetCle128(const uint8_t* pCle) override { return vbSetCle(pCle, 16); }
  // AES keys are bytes: the text-key operations do nothing (false).
  bool vbDechiffre(const char*) override { return false; }
  void vInitialiseCle(uint8_t*, const uint8_t*, size_t) override {}
  // The buffer holds n + 16 bytes; the result is the vector, then n bytes.
  bool vChiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) override;
  // n bytes (vector, then cipher text) give n − 16 plain bytes at the start
  // of the buffer; fewer than 16 bytes are refused.
  bool vDechiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) override;
  size_t vpPrepareChiffrement(size_t n) override { return n + 16; }
  size_t vpPrepareDechiffrement(size_t n) override { return n < 16 ? 0 : n - 16; }
  const uint8_t* vpGetCle() override { return m_abCleAES; }
  uint32_t vnGetTailleCle() override { return m_nTailleCle; }
  // A key given here that vbSetCle refuses makes the call fail rather than
  // run with the previous key.
  bool vChiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle) override;
  bool vDechiffreAvecCle(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle, uint32_t nTailleCle) override;

  // As vChiffreAvecCle with the caller's vector (data-file headers keep it).
  bool ChiffreAvecIV(uint8_t* pDonnees, size_t nTaille, const uint8_t* pVecteur, const uint8_t* pCle,
                     uint32_t nTailleCle);

  // Chooses the processor's AES instructions (when present) or the portable
  // code; both give the same results.
  void UtiliseInstructionsAES(bool bUtiliser);
  bool bInstructionsAES() const { return m_bProcesseur; }

 private:
  bool bChiffre(uint8_t* pDonnees, size_t nTaille, const uint8_t* pVecteur);

  alignas(16) uint8_t m_abPlan[15 * 16];
  uint8_t m_nRondes = 0;
  bool m_bProcesseur;
  CCryptRC5 m_rc5;
  CZVRandom m_aleatoire;
  uint32_t m_nTailleCle = 0;
  uint8_t m_abCleAES[32] = {};
};
