// MD5 (RFC 1321), kept for the formats and peers that name it.
#pragma once

#include <cstdint>

#include "base/digest/message_digest.h"

class CMD5 : public CMessageDigestBase {
 public:
  CMD5() { vInit(); }

  void vAjouteDonnees(const void* pDonnees, uint32_t nTaille) override;
  void vFinalise(uint8_t* pSortie) override;
  void vInit() override;
  uint32_t vnTailleBloc() override { return 64; }
  uint32_t vnTailleEmpreinte() override { return 16; }

 private:
  uint32_t m_anEtat[4];
  uint64_t m_nBits;
  uint8_t m_abBloc[64];
};
