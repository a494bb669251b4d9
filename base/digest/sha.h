// SHA-1, SHA-256, SHA-384, SHA-512 and the double SHA-256, chosen by an
// algorithm index fixed at construction. Used in place on the stack or
// created with new and shared through the reference count.
#pragma once

#include <cstdint>

#include "base/digest/message_digest.h"

class CSHA : public CMessageDigestBase {
 public:
  enum : uint32_t { kSHA1 = 0, kSHA256 = 1, kSHA384 = 2, kSHA512 = 3, kDoubleSHA256 = 4 };

  // Another index gives a digest that computes nothing and answers sizes of
  // 64 bytes.
  explicit CSHA(uint32_t nAlgorithme);

  void vAjouteDonnees(const void* pDonnees, uint32_t nTaille) override;
  void vFinalise(uint8_t* pSortie) override;
  void vInit() override;
  uint32_t vnTailleBloc() override;
  uint32_t vnTailleEmpreinte() override;

 private:
  bool bValide() const { return m_nAlgorithme <= kDoubleSHA256; }
  bool bMots64() const { return m_nAlgorithme == kSHA384 || m_nAlgorithme == kSHA512; }
  void Absorbe(const uint8_t* p, uint32_t n);
  void Compresse(const uint8_t* p, size_t nBlocs);
  // Pads, writes the digest of the underlying function and resets.
  void Termine(uint8_t* pSortie);

  uint32_t m_nAlgorithme;
  union {
    uint32_t an32[8];
    uint64_t an64[8];
  } m_uEtat;
  // Bit count: the low 64-bit word alone for the 64-byte-block algorithms
  // (a low and a high 32-bit word in memory), 128 bits for SHA-384/512.
  uint64_t m_anBits[2];
  uint8_t m_abBloc[128];
};
