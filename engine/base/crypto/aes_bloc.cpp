#include "engine/base/crypto/aes_bloc.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstring>

#include "base/digest/octets.h"

namespace {

constexpr uint8_t nXTime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

constexpr uint8_t nMulGF(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  for (; b != 0; b >>= 1, a = nXTime(a))
    if (b & 1) r ^= a;
  return r;
}

// The S-box and the round table follow from their definitions (inverse in
// GF(2^8), then the affine map), so no table is copied in.
struct stTABLESAES {
  uint8_t abSBox[256];
  uint32_t anRonde[256];  // SubBytes and MixColumns of a byte in row 0, little-endian column
};

constexpr stTABLESAES kstTables = [] {
  stTABLESAES st{};
  for (int x = 0; x < 256; ++x) {
    uint8_t nInverse = 0;
    if (x != 0) {
      // x^254 is the inverse of x.
      uint8_t p = static_cast<uint8_t>(x);
      nInverse = 1;
      for (int e = 254; e != 0; e >>= 1, p = nMulGF(p, p))
        if (e & 1) nInverse = nMulGF(nInverse, p);
    }
    uint8_t s = nInverse;
    for (int k = 1; k <= 4; ++k) s ^= static_cast<uint8_t>((nInverse << k) | (nInverse >> (8 - k)));
    s ^= 0x63;
    st.abSBox[x] = s;
    st.anRonde[x] = uint32_t{nXTime(s)} | uint32_t{s} << 8 | uint32_t{s} << 16 | uint32_t{nMulGF(s, 3)} << 24;
  }
  return st;
}();

uint32_t nSubWord(uint32_t w) {
  return uint32_t{kstTables.abSBox[w & 0xFF]} | uint32_t{kstTables.abSBox[(w >> 8) & 0xFF]} << 8 |
         uint32_t{kstTables.abSBox[(w >> 16) & 0xFF]} << 16 | uint32_t{kstTables.abSBox[w >> 24]} << 24;
}

void ChiffreBlocPortable(const uint8_t* pPlan, int nRondes, const uint8_t* pEntree, uint8_t* pSortie) {
  const uint32_t* t = kstTables.anRonde;
  uint32_t c[4], n[4];
  for (int i = 0; i < 4; ++i) c[i] = nLitLE32(pEntree + 4 * i) ^ nLitLE32(pPlan + 4 * i);
  for (int r = 1; r < nRondes; ++r) {
    for (int i = 0; i < 4; ++i)
      n[i] = t[c[i] & 0xFF] ^ nRotG32(t[(c[(i + 1) & 3] >> 8) & 0xFF], 8) ^
             nRotG32(t[(c[(i + 2) & 3] >> 16) & 0xFF], 16) ^ nRotG32(t[c[(i + 3) & 3] >> 24], 24) ^
             nLitLE32(pPlan + 16 * r + 4 * i);
    std::memcpy(c, n, sizeof c);
  }
  const uint8_t* s = kstTables.abSBox;
  for (int i = 0; i < 4; ++i) {
    const uint32_t w = uint32_t{s[c[i] & 0xFF]} | uint32_t{s[(c[(i + 1) & 3] >> 8) & 0xFF]} << 8 |
                       uint32_t{s[(c[(i + 2) & 3] >> 16) & 0xFF]} << 16 | uint32_t{s[c[(i + 3) & 3] >> 24]} << 24;
    EcritLE32(pSortie + 4 * i, w ^ nLitLE32(pPlan + 16 * nRondes + 4 * i));
  }
}

// XORs the input with the key stream, block by block; each input block is
// loaded before its output block is stored.
template <class FChiffre>
void OFB(uint8_t abVecteur[16], const uint8_t* pEntree, uint8_t* pSortie, size_t nTaille, FChiffre&& fChiffre) {
  for (size_t nPos = 0; nPos < nTaille; nPos += 16) {
    fChiffre(abVecteur);
    const size_t n = nTaille - nPos < 16 ? nTaille - nPos : 16;
    uint8_t abBloc[16];
    std::memcpy(abBloc, pEntree + nPos, n);
    for (size_t i = 0; i < n; ++i) abBloc[i] ^= abVecteur[i];
    std::memcpy(pSortie + nPos, abBloc, n);
  }
}

__attribute__((target("aes,sse2"))) inline __m128i ChiffreInstructions(__m128i v, const __m128i* pCles,
                                                                        int nRondes) {
  v = _mm_xor_si128(v, pCles[0]);
  for (int r = 1; r < nRondes; ++r) v = _mm_aesenc_si128(v, pCles[r]);
  return _mm_aesenclast_si128(v, pCles[nRondes]);
}

__attribute__((target("aes,sse2"))) void OFBInstructions(const uint8_t* pPlan, int nRondes, uint8_t abVecteur[16],
                                                          const uint8_t* pEntree, uint8_t* pSortie, size_t nTaille) {
  __m128i anCles[15];
  for (int r = 0; r <= nRondes; ++r) anCles[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pPlan + 16 * r));
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(abVecteur));
  size_t nPos = 0;
  for (; nPos + 16 <= nTaille; nPos += 16) {
    v = ChiffreInstructions(v, anCles, nRondes);
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pEntree + nPos));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pSortie + nPos), _mm_xor_si128(x, v));
  }
  if (nPos < nTaille) {
    v = ChiffreInstructions(v, anCles, nRondes);
    uint8_t abFlux[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(abFlux), v);
    for (; nPos < nTaille; ++nPos) pSortie[nPos] = pEntree[nPos] ^ abFlux[nPos % 16];
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(abVecteur), v);
}

}  // namespace

bool bProcesseurAES() {
  static const bool kbAES = [] {
    unsigned a, b, c, d;
    if (__get_cpuid(0, &a, &b, &c, &d) == 0 || a < 1) return false;
    __cpuid(1, a, b, c, d);
    return (c & (1u << 25)) != 0;
  }();
  return kbAES;
}

int ExpandCleAES(const uint8_t* pCle, uint32_t nTaille, uint8_t* pPlan) {
  const int nk = static_cast<int>(nTaille / 4);
  const int nRondes = nk + 6;
  const int nMots = 4 * (nRondes + 1);
  uint32_t w[60];
  for (int i = 0; i < nk; ++i) w[i] = nLitLE32(pCle + 4 * i);
  uint8_t nRcon = 1;
  for (int i = nk; i < nMots; ++i) {
    uint32_t x = w[i - 1];
    if (i % nk == 0) {
      x = nSubWord(nRotD32(x, 8)) ^ nRcon;
      nRcon = nXTime(nRcon);
    } else if (nk > 6 && i % nk == 4) {
      x = nSubWord(x);
    }
    w[i] = w[i - nk] ^ x;
  }
  for (int i = 0; i < nMots; ++i) EcritLE32(pPlan + 4 * i, w[i]);
  return nRondes;
}

void AppliqueOFB(const uint8_t* pPlan, int nRondes, bool bInstructions, uint8_t abVecteur[16], const uint8_t* pEntree,
                 uint8_t* pSortie, size_t nTaille) {
  if (bInstructions) {
    OFBInstructions(pPlan, nRondes, abVecteur, pEntree, pSortie, nTaille);
    return;
  }
  OFB(abVecteur, pEntree, pSortie, nTaille,
      [&](uint8_t ab[16]) { ChiffreBlocPortable(pPlan, nRondes, ab, ab); });
}
