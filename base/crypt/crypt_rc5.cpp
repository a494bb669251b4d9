#include "base/crypt/crypt_rc5.h"

#include <cstdlib>
#include <cstring>

#include "base/digest/message_digest.h"
#include "base/digest/octets.h"
#include "base/digest/sha1_rondes.h"

namespace {

constexpr uint32_t kP32 = 0xB7E15163;
constexpr uint32_t kQ32 = 0x9E3779B9;

uint8_t nRotG4(uint8_t n, unsigned nDecalage) {
  nDecalage &= 3;
  return static_cast<uint8_t>(((n << nDecalage) | (n >> (4 - nDecalage))) & 15);
}
uint8_t nRotD4(uint8_t n, unsigned nDecalage) { return nRotG4(n, 4 - (nDecalage & 3)); }

}  // namespace

CCryptRC5::~CCryptRC5() { std::free(m_pnTable); }

bool CCryptRC5::bEtendCle() {
  const int32_t t = 2 * m_nRondes + 2;
  if (m_pnTable == nullptr) {
    m_pnTable = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * static_cast<size_t>(t)));
    if (m_pnTable == nullptr) return false;
  }
  uint32_t l[4];
  for (int i = 0; i < 4; ++i) l[i] = nLitLE32(m_abCle + 4 * i);
  uint32_t* s = m_pnTable;
  s[0] = kP32;
  for (int i = 1; i < t; ++i) s[i] = s[i - 1] + kQ32;
  uint32_t a = 0, b = 0;
  for (int k = 0, i = 0, j = 0; k < 3 * (t > 4 ? t : 4); ++k, i = (i + 1) % t, j = (j + 1) % 4) {
    a = s[i] = nRotG32(s[i] + a + b, 3);
    b = l[j] = nRotG32(l[j] + a + b, a + b);
  }
  return true;
}

bool CCryptRC5::vbSetCle(const void* pCle, uint32_t nTaille) {
  CCrypt::vbSetCle(pCle, nTaille);
  return bEtendCle();
}

bool CCryptRC5::vSetCle128(const uint8_t* pCle) {
  if (m_pnTable != nullptr && bEmpreintesEgales(pCle, m_abCle, sizeof m_abCle)) return true;
  CCrypt::vSetCle128(pCle);
  return bEtendCle();
}

bool CCryptRC5::vbDechiffre(const char* pszTexte) {
  uint8_t abCle[16];
  vSetCleChaineA(abCle, pszTexte);
  return vSetCle128(abCle);
}

bool CCryptRC5::bPreparePourDonnees(const uint8_t* pCle) {
  if (pCle != nullptr && !vSetCle128(pCle)) return false;
  return m_pnTable != nullptr;
}

bool CCryptRC5::vChiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) {
  if (!bPreparePourDonnees(pCle)) return false;
  const uint32_t* s = m_pnTable;
  uint64_t nPrecedent = 0;
  size_t nPos = 0;
  for (; nPos + 8 <= nTaille; nPos += 8) {
    const uint64_t nBloc = nLitLE64(pDonnees + nPos) ^ nPrecedent;
    uint32_t a = static_cast<uint32_t>(nBloc >> 32) + s[0];
    uint32_t b = static_cast<uint32_t>(nBloc) + s[1];
    for (int i = 1; i <= m_nRondes; ++i) {
      a = nRotG32(a ^ b, b) + s[2 * i];
      b = nRotG32(b ^ a, a) + s[2 * i + 1];
    }
    nPrecedent = (uint64_t{a} << 32) | b;
    EcritLE64(pDonnees + nPos, nPrecedent);
  }
  uint8_t nOctetPrecedent = nPos != 0 ? pDonnees[nPos - 8] : 0;
  for (; nPos < nTaille; ++nPos) {
    const uint8_t x = pDonnees[nPos] ^ nOctetPrecedent;
    uint8_t a = static_cast<uint8_t>(((x >> 4) + s[0]) & 15);
    uint8_t b = static_cast<uint8_t>(((x & 15) + s[1]) & 15);
    for (int i = 1; i <= m_nRondes; ++i) {
      a = static_cast<uint8_t>((nRotG4(a ^ b, b) + s[2 * i]) & 15);
      b = static_cast<uint8_t>((nRotG4(b ^ a, a) + s[2 * i + 1]) & 15);
    }
    nOctetPrecedent = pDonnees[nPos] = static_cast<uint8_t>(a << 4 | b);
  }
  return true;
}

bool CCryptRC5::vDechiffreDonnees(uint8_t* pDonnees, size_t nTaille, const uint8_t* pCle) {
  if (!bPreparePourDonnees(pCle)) return false;
  const uint32_t* s = m_pnTable;
  uint64_t nPrecedent = 0;
  size_t nPos = 0;
  for (; nPos + 8 <= nTaille; nPos += 8) {
    const uint64_t nChiffre = nLitLE64(pDonnees + nPos);
    uint32_t a = static_cast<uint32_t>(nChiffre >> 32);
    uint32_t b = static_cast<uint32_t>(nChiffre);
    for (int i = m_nRondes; i >= 1; --i) {
      b = nRotD32(b - s[2 * i + 1], a) ^ a;
      a = nRotD32(a - s[2 * i], b) ^ b;
    }
    a -= s[0];
    b -= s[1];
    EcritLE64(pDonnees + nPos, ((uint64_t{a} << 32) | b) ^ nPrecedent);
    nPrecedent = nChiffre;
  }
  uint8_t nOctetPrecedent = nPos != 0 ? static_cast<uint8_t>(nPrecedent) : 0;
  for (; nPos < nTaille; ++nPos) {
    const uint8_t nChiffre = pDonnees[nPos];
    uint8_t a = nChiffre >> 4, b = nChiffre & 15;
    for (int i = m_nRondes; i >= 1; --i) {
      b = static_cast<uint8_t>(nRotD4(static_cast<uint8_t>((b - s[2 * i + 1]) & 15), a) ^ a);
      a = static_cast<uint8_t>(nRotD4(static_cast<uint8_t>((a - s[2 * i]) & 15), b) ^ b);
    }
    a = static_cast<uint8_t>((a - s[0]) & 15);
    b = static_cast<uint8_t>((b - s[1]) & 15);
    pDonnees[nPos] = static_cast<uint8_t>(a << 4 | b) ^ nOctetPrecedent;
    nOctetPrecedent = nChiffre;
  }
  return true;
}

void CCryptRC5::vInitialiseCle(uint8_t* pDestination, const uint8_t* pOctets, size_t nTaille) {
  // The message area: the text, 0x01, zeros, the length as a little-endian
  // 32-bit word in the last 4 bytes of a whole number of 64-byte blocks. The
  // working values run on from block to block.
  uint32_t anTravail[5];
  std::memcpy(anTravail, kanInitSHA1, sizeof anTravail);
  uint32_t anResultat[4];
  std::memcpy(anResultat, kanInitSHA1, sizeof anResultat);
  auto Bloc = [&](const uint8_t* pBloc) {
    RondesSHA1<LectureSHA1::kLittleEndianSansRotation>(anTravail, pBloc);
    for (int i = 0; i < 4; ++i) anResultat[i] += anTravail[i];
  };
  const size_t nBlocsEntiers = nTaille / 64;
  for (size_t i = 0; i < nBlocsEntiers; ++i) Bloc(pOctets + 64 * i);
  const size_t nReste = nTaille - 64 * nBlocsEntiers;
  uint8_t abFin[128] = {};
  if (nReste != 0) std::memcpy(abFin, pOctets + 64 * nBlocsEntiers, nReste);
  const size_t nFin = nReste + 4 <= 64 ? 64 : 128;
  abFin[nReste] = 0x01;
  EcritLE32(abFin + nFin - 4, static_cast<uint32_t>(nTaille));
  Bloc(abFin);
  if (nFin == 128) Bloc(abFin + 64);
  for (int i = 0; i < 4; ++i) EcritLE32(pDestination + 4 * i, anResultat[i]);
}
