// SHA-3 (FIPS 202) over Keccak-f[1600]: SHA3-224, -256, -384 or -512, chosen
// by the output length; the rate follows from it (200 − 2 × output bytes).
#pragma once

#include <cstdint>

#include "base/digest/message_digest.h"

class CSHA3 : public CMessageDigestBase {
 public:
  enum class Taille : int32_t { k224 = 224, k256 = 256, k384 = 384, k512 = 512 };

  explicit CSHA3(Taille eTaille);
  ~CSHA3() override;

  void vAjouteDonnees(const void* pDonnees, uint32_t nTaille) override;
  void vFinalise(uint8_t* pSortie) override;
  void vInit() override;
  uint32_t vnTailleBloc() override { return m_nTaux; }
  uint32_t vnTailleEmpreinte() override { return static_cast<uint32_t>(m_nBitsSortie) / 8; }

 private:
  void AbsorbeBloc(const uint8_t* pBloc);

  uint64_t m_anEtat[25];
  uint32_t m_nTaux;
  uint8_t* m_pBloc;
  uint32_t m_nEnAttente;
  int32_t m_nBitsSortie;
};
