// HMAC (RFC 2104) over any other digest object. The key must be set before
// the first data of a message; without one the key is empty. Used by one
// thread at a time; holders that share it (connection authentication) lock
// around each use.
#pragma once

#include <cstdint>

#include "base/digest/message_digest.h"

class CHMAC : public CMessageDigestBase {
 public:
  // Throws std::bad_alloc when the pads cannot be allocated. When bPossede is
  // set, the HMAC deletes the digest with it.
  CHMAC(IMessageDigest* pDigest, bool bPossede);
  ~CHMAC() override;

  void vAjouteDonnees(const void* pDonnees, uint32_t nTaille) override;
  void vFinalise(uint8_t* pSortie) override;
  void vInit() override;
  uint32_t vnTailleBloc() override { return m_pDigest->vnTailleBloc(); }
  uint32_t vnTailleEmpreinte() override { return m_pDigest->vnTailleEmpreinte(); }
  bool vbAvecCle() override { return true; }
  // A new key restarts the message in progress.
  void vSetCle(const void* pCle, uint32_t nTaille) override;

 private:
  void Demarre();

  IMessageDigest* m_pDigest;
  uint8_t* m_pPadInterne;
  uint8_t* m_pPadExterne;
  uint8_t* m_pResultatInterne;
  int32_t m_bPossede;
  bool m_bDemarre = false;
};
