// The engine's own 160-bit digest: SHA-1's padding and rounds, but blocks are
// read as little-endian words and expanded without rotation, so the result
// is not SHA-1. Kept because connection authentication with peers and stored
// password digests rely on it; nothing new should use it.
#pragma once

#include <cstdint>

#include "base/digest/message_digest.h"

class CSHA160 : public CMessageDigestBase {
 public:
  CSHA160() { vInit(); }

  void vAjouteDonnees(const void* pDonnees, uint32_t nTaille) override;
  void vFinalise(uint8_t* pSortie) override;
  void vInit() override;
  uint32_t vnTailleBloc() override { return 64; }
  uint32_t vnTailleEmpreinte() override { return 20; }
  // Processes the 64 bytes of the block buffer.
  virtual void vCompresseBloc();

 private:
  uint32_t m_anEtat[5];
  uint32_t m_nBitsBas;
  uint32_t m_nBitsHaut;
  uint8_t m_abBloc[64];
};
