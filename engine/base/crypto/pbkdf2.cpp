#include "engine/base/crypto/pbkdf2.h"

#include <strings.h>

#include <cstring>

#include "base/digest/hmac.h"
#include "base/digest/sha.h"

namespace {
constexpr uint32_t kEmpreinteMax = 64;
}

bool DeriveClePBKDF2(IMessageDigest* pDigest, const void* pMotDePasse, uint32_t nMotDePasse, const void* pSel,
                     uint32_t nSel, uint32_t nIterations, uint8_t* pSortie, uint32_t nSortie) {
  const uint32_t nEmpreinte = pDigest->vnTailleEmpreinte();
  if (nEmpreinte > kEmpreinteMax) return false;
  CHMAC clHMAC(pDigest, false);
  uint8_t abU[kEmpreinteMax];
  uint8_t abT[kEmpreinteMax];
  for (uint32_t nBloc = 1; nSortie > 0; ++nBloc) {
    const uint8_t abNumero[4] = {static_cast<uint8_t>(nBloc >> 24), static_cast<uint8_t>(nBloc >> 16),
                                 static_cast<uint8_t>(nBloc >> 8), static_cast<uint8_t>(nBloc)};
    clHMAC.vSetCle(pMotDePasse, nMotDePasse);
    clHMAC.vAjouteDonnees(pSel, nSel);
    clHMAC.vAjouteDonnees(abNumero, sizeof abNumero);
    clHMAC.vFinalise(abU);
    std::memcpy(abT, abU, nEmpreinte);
    for (uint32_t nTour = 1; nTour < nIterations; ++nTour) {
      clHMAC.vAjouteDonnees(abU, nEmpreinte);
      clHMAC.vFinalise(abU);
      for (uint32_t i = 0; i < nEmpreinte; ++i) abT[i] ^= abU[i];
    }
    const uint32_t n = nSortie < nEmpreinte ? nSortie : nEmpreinte;
    std::memcpy(pSortie, abT, n);
    pSortie += n;
    nSortie -= n;
  }
  // The rounds' values would let anyone who reads this stack derive the key.
  explicit_bzero(abU, sizeof abU);
  explicit_bzero(abT, sizeof abT);
  return true;
}

void DeriveClePBKDF2SHA512(const void* pMotDePasse, uint32_t nMotDePasse, const void* pSel, uint32_t nSel,
                           uint32_t nIterations, uint8_t* pSortie, uint32_t nSortie) {
  CSHA clSHA(CSHA::kSHA512);
  DeriveClePBKDF2(&clSHA, pMotDePasse, nMotDePasse, pSel, nSel, nIterations, pSortie, nSortie);
}
