#include "base/crypt/crypt_home_made.h"

#include <cstring>
#include <memory>

namespace {

// The cipher's fixed values, chosen once: changing any of them makes every
// stored or exchanged block unreadable.
constexpr uint8_t kAddendA1 = 0xF1;
constexpr uint8_t kAddendA2 = 0xC8;
constexpr int kModuleM = 13;
constexpr uint8_t kValeurV1[CCrypt::kTailleCle] = {0xAE, 0xDB, 0xAF, 0x8D, 0xC8, 0x32, 0xD5, 0x64,
                                                   0xD1, 0x98, 0x0B, 0x2B, 0x10, 0x20, 0x4A, 0x5C};
constexpr uint8_t kValeurV2[CCrypt::kTailleCle] = {0x72, 0xD1, 0x9E, 0x8E, 0x0E, 0x40, 0x33, 0x0E,
                                                   0x7B, 0x8A, 0x41, 0x03, 0x98, 0xE1, 0xA9, 0x6A};

// Mask of a one-byte buffer: the low byte of S + (S >> 16), S the sum of
// the key's four little-endian words.
uint8_t nMasqueUnOctet(const uint8_t* k) {
  uint32_t s = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t w;
    std::memcpy(&w, k + 4 * i, sizeof w);
    s += w;
  }
  return static_cast<uint8_t>(s + (s >> 16));
}

}  // namespace

bool CCryptHomeMade::vbDechiffre(const char* pszTexte) {
  vSetCleChaineA(m_abCle, pszTexte);
  return true;
}

// Each step t mixes byte j = t + 1 with its left neighbour and with its
// mirror i = n - 2 - t; the pairs cross in the middle, so every byte is
// touched twice and depends on the whole buffer.
bool CCryptHomeMade::vChiffreDonnees(uint8_t* pDonnees, size_t n, const uint8_t* pCle) {
  const uint8_t* k = pCle != nullptr ? pCle : m_abCle;
  uint8_t* b = pDonnees;
  if (n == 0) return true;
  if (n == 1) {
    b[0] = static_cast<uint8_t>(b[0] - kAddendA1) ^ nMasqueUnOctet(k);
    return true;
  }
  b[0] = static_cast<uint8_t>(b[n - 1] + b[0]) ^ k[15];
  for (uint64_t t = 0; t + 1 < n; ++t) {
    const uint64_t j = t + 1;
    const uint64_t i = n - 1 - j;
    const uint32_t c = t % 16;
    if (j == i) {
      const auto x = static_cast<uint8_t>(static_cast<uint8_t>(b[j - 1] + b[j]) ^ k[15 - c]);
      b[j] = static_cast<uint8_t>(x + kAddendA2) ^ k[c];
    } else {
      const auto x = static_cast<uint8_t>(static_cast<uint8_t>(b[j - 1] + b[j] + b[i]) ^ k[15 - c]);
      b[j] = x;
      b[i] = static_cast<uint8_t>(x + b[i]) ^ k[c];
    }
  }
  return true;
}

bool CCryptHomeMade::vDechiffreDonnees(uint8_t* pDonnees, size_t n, const uint8_t* pCle) {
  const uint8_t* k = pCle != nullptr ? pCle : m_abCle;
  uint8_t* b = pDonnees;
  if (n == 0) return true;
  if (n == 1) {
    b[0] = static_cast<uint8_t>((b[0] ^ nMasqueUnOctet(k)) + kAddendA1);
    return true;
  }
  for (uint64_t t = n - 1; t-- > 0;) {
    const uint64_t j = t + 1;
    const uint64_t i = n - 1 - j;
    const uint32_t c = t % 16;
    if (j == i) {
      const auto x = static_cast<uint8_t>((b[j] ^ k[c]) - kAddendA2);
      b[j] = static_cast<uint8_t>((x ^ k[15 - c]) - b[j - 1]);
    } else {
      const uint8_t x = b[j];
      const auto nAncienI = static_cast<uint8_t>((b[i] ^ k[c]) - x);
      // When i is j's left neighbour, the step read it before changing it.
      const uint8_t nAncienGauche = i == j - 1 ? nAncienI : b[j - 1];
      b[i] = nAncienI;
      b[j] = static_cast<uint8_t>((x ^ k[15 - c]) - nAncienGauche - nAncienI);
    }
  }
  b[0] = static_cast<uint8_t>((b[0] ^ k[15]) - b[n - 1]);
  return true;
}

void CCryptHomeMade::vInitialiseCle(uint8_t* pDestination, const uint8_t* pTexte, size_t n) {
  uint8_t* d = pDestination;
  std::memcpy(d, kValeurV1, kTailleCle);
  if (n == 0) return;

  // Key texts are short; a long one gets a heap copy.
  uint8_t local[256];
  std::unique_ptr<uint8_t[]> pTas;
  uint8_t* u = local;
  if (n > sizeof local) {
    pTas.reset(new uint8_t[n]);
    u = pTas.get();
  }
  std::memcpy(u, pTexte, n);
  u[0] = static_cast<uint8_t>(static_cast<int8_t>(u[0]) % kModuleM);
  for (uint64_t i = 1; i < n; ++i) u[i] ^= u[i - 1];
  vChiffreDonnees(u, n, m_nOption == 0 ? kValeurV2 : kValeurV1);

  const uint64_t m = n <= kTailleCle ? kTailleCle : n;
  for (uint64_t i = 0; i < m; ++i) {
    d[i % kTailleCle] = static_cast<uint8_t>(u[i % n] + d[(i + 1) % kTailleCle]) ^ static_cast<uint8_t>(i * m);
  }
}
