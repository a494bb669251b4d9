#include "base/digest/sha.h"

#include <cstring>

#include "base/digest/blocs.h"
#include "base/digest/octets.h"
#include "base/digest/sha1_rondes.h"

namespace {

// FIPS 180-4 constants. SHA-256 uses the high 32 bits of the first 64 SHA-512
// constants and of the SHA-512 initial values: both are the fractional parts
// of the same cube and square roots.
constexpr uint64_t kanK512[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817};

constexpr uint64_t kanInit512[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                    0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                    0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
constexpr uint64_t kanInit384[8] = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17,
                                    0x152fecd8f70e5939, 0x67332667ffc00b31, 0x8eb44a8768581511,
                                    0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};

constexpr auto kanK256 = [] {
  struct {
    uint32_t an[64];
  } st{};
  for (int i = 0; i < 64; ++i) st.an[i] = static_cast<uint32_t>(kanK512[i] >> 32);
  return st;
}();

void CompresseSHA1(uint32_t* pnEtat, const uint8_t* p, size_t nBlocs) {
  for (; nBlocs != 0; --nBlocs, p += 64) {
    uint32_t anTravail[5];
    std::memcpy(anTravail, pnEtat, sizeof anTravail);
    RondesSHA1<LectureSHA1::kStandard>(anTravail, p);
    for (int i = 0; i < 5; ++i) pnEtat[i] += anTravail[i];
  }
}

// The two SHA-2 compression functions differ only in word size, round count,
// constants and rotation amounts.
struct stSHA256 {
  using Mot = uint32_t;
  static constexpr int kRondes = 64;
  static constexpr unsigned kanGrandSigma0[3] = {2, 13, 22}, kanGrandSigma1[3] = {6, 11, 25};
  static constexpr unsigned kanPetitSigma0[3] = {7, 18, 3}, kanPetitSigma1[3] = {17, 19, 10};
  static Mot nLit(const uint8_t* p) { return nLitBE32(p); }
  static Mot nRot(Mot n, unsigned nDecalage) { return nRotD32(n, nDecalage); }
  static Mot nK(int t) { return kanK256.an[t]; }
};

struct stSHA512 {
  using Mot = uint64_t;
  static constexpr int kRondes = 80;
  static constexpr unsigned kanGrandSigma0[3] = {28, 34, 39}, kanGrandSigma1[3] = {14, 18, 41};
  static constexpr unsigned kanPetitSigma0[3] = {1, 8, 7}, kanPetitSigma1[3] = {19, 61, 6};
  static Mot nLit(const uint8_t* p) { return nLitBE64(p); }
  static Mot nRot(Mot n, unsigned nDecalage) { return nRotD64(n, nDecalage); }
  static Mot nK(int t) { return kanK512[t]; }
};

template <class F>
void CompresseSHA2(typename F::Mot* pnEtat, const uint8_t* p, size_t nBlocs) {
  using Mot = typename F::Mot;
  auto nGrand = [](Mot x, const unsigned* pn) { return F::nRot(x, pn[0]) ^ F::nRot(x, pn[1]) ^ F::nRot(x, pn[2]); };
  auto nPetit = [](Mot x, const unsigned* pn) { return F::nRot(x, pn[0]) ^ F::nRot(x, pn[1]) ^ (x >> pn[2]); };
  for (; nBlocs != 0; --nBlocs, p += 16 * sizeof(Mot)) {
    Mot w[F::kRondes];
    for (int t = 0; t < 16; ++t) w[t] = F::nLit(p + sizeof(Mot) * t);
    for (int t = 16; t < F::kRondes; ++t)
      w[t] = w[t - 16] + nPetit(w[t - 15], F::kanPetitSigma0) + w[t - 7] + nPetit(w[t - 2], F::kanPetitSigma1);
    Mot a = pnEtat[0], b = pnEtat[1], c = pnEtat[2], d = pnEtat[3];
    Mot e = pnEtat[4], f = pnEtat[5], g = pnEtat[6], h = pnEtat[7];
    // One round; the caller renames the eight values instead of shifting them.
    auto Ronde = [&](Mot x0, Mot x1, Mot x2, Mot& x3, Mot x4, Mot x5, Mot x6, Mot& x7, int t) {
      const Mot t1 = x7 + nGrand(x4, F::kanGrandSigma1) + ((x4 & x5) ^ (~x4 & x6)) + F::nK(t) + w[t];
      x3 += t1;
      x7 = t1 + nGrand(x0, F::kanGrandSigma0) + ((x0 & x1) ^ (x0 & x2) ^ (x1 & x2));
    };
    for (int t = 0; t < F::kRondes; t += 8) {
      Ronde(a, b, c, d, e, f, g, h, t);
      Ronde(h, a, b, c, d, e, f, g, t + 1);
      Ronde(g, h, a, b, c, d, e, f, t + 2);
      Ronde(f, g, h, a, b, c, d, e, t + 3);
      Ronde(e, f, g, h, a, b, c, d, t + 4);
      Ronde(d, e, f, g, h, a, b, c, t + 5);
      Ronde(c, d, e, f, g, h, a, b, t + 6);
      Ronde(b, c, d, e, f, g, h, a, t + 7);
    }
    const Mot v[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) pnEtat[i] += v[i];
  }
}

}  // namespace

CSHA::CSHA(uint32_t nAlgorithme) : m_nAlgorithme(nAlgorithme) {
  std::memset(&m_uEtat, 0, sizeof m_uEtat);
  std::memset(m_abBloc, 0, sizeof m_abBloc);
  m_anBits[0] = m_anBits[1] = 0;
  vInit();
}

uint32_t CSHA::vnTailleBloc() { return bMots64() ? 128 : 64; }

uint32_t CSHA::vnTailleEmpreinte() {
  switch (m_nAlgorithme) {
    case kSHA1: return 20;
    case kSHA256:
    case kDoubleSHA256: return 32;
    case kSHA384: return 48;
    default: return 64;
  }
}

void CSHA::vInit() {
  if (!bValide()) return;
  m_anBits[0] = m_anBits[1] = 0;
  switch (m_nAlgorithme) {
    case kSHA1: std::memcpy(m_uEtat.an32, kanInitSHA1, sizeof kanInitSHA1); break;
    case kSHA384: std::memcpy(m_uEtat.an64, kanInit384, sizeof kanInit384); break;
    case kSHA512: std::memcpy(m_uEtat.an64, kanInit512, sizeof kanInit512); break;
    default:
      for (int i = 0; i < 8; ++i) m_uEtat.an32[i] = static_cast<uint32_t>(kanInit512[i] >> 32);
      break;
  }
}

void CSHA::Compresse(const uint8_t* p, size_t nBlocs) {
  switch (m_nAlgorithme) {
    case kSHA1: CompresseSHA1(m_uEtat.an32, p, nBlocs); break;
    case kSHA384:
    case kSHA512: CompresseSHA2<stSHA512>(m_uEtat.an64, p, nBlocs); break;
    default: CompresseSHA2<stSHA256>(m_uEtat.an32, p, nBlocs); break;
  }
}

void CSHA::Absorbe(const uint8_t* p, uint32_t n) {
  const uint32_t nTailleBloc = vnTailleBloc();
  const uint32_t nEnAttente = static_cast<uint32_t>(m_anBits[0] >> 3) & (nTailleBloc - 1);
  const uint64_t nBits = uint64_t{n} << 3;
  m_anBits[0] += nBits;
  if (m_anBits[0] < nBits) ++m_anBits[1];
  nAbsorbeBlocs(m_abBloc, nTailleBloc, nEnAttente, p, n,
                [this](const uint8_t* pBlocs, size_t nBlocs) { Compresse(pBlocs, nBlocs); });
}

void CSHA::vAjouteDonnees(const void* pDonnees, uint32_t nTaille) {
  if (!bValide() || nTaille == 0) return;
  Absorbe(static_cast<const uint8_t*>(pDonnees), nTaille);
}

void CSHA::Termine(uint8_t* pSortie) {
  const uint32_t nTailleBloc = vnTailleBloc();
  const uint32_t nEnAttente = static_cast<uint32_t>(m_anBits[0] >> 3) & (nTailleBloc - 1);
  auto fCompresse = [this](const uint8_t* pBlocs, size_t nBlocs) { Compresse(pBlocs, nBlocs); };
  if (bMots64()) {
    CompleteDernierBloc(m_abBloc, 128, nEnAttente, 16, fCompresse);
    EcritBE64(m_abBloc + 112, m_anBits[1]);
    EcritBE64(m_abBloc + 120, m_anBits[0]);
    Compresse(m_abBloc, 1);
    const uint32_t nMots = vnTailleEmpreinte() / 8;
    for (uint32_t i = 0; i < nMots; ++i) EcritBE64(pSortie + 8 * i, m_uEtat.an64[i]);
  } else {
    CompleteDernierBloc(m_abBloc, 64, nEnAttente, 8, fCompresse);
    EcritBE64(m_abBloc + 56, m_anBits[0]);
    Compresse(m_abBloc, 1);
    const uint32_t nMots = vnTailleEmpreinte() / 4;
    for (uint32_t i = 0; i < nMots; ++i) EcritBE32(pSortie + 4 * i, m_uEtat.an32[i]);
  }
  vInit();
}

void CSHA::vFinalise(uint8_t* pSortie) {
  if (!bValide()) return;
  Termine(pSortie);
  if (m_nAlgorithme == kDoubleSHA256) {
    Absorbe(pSortie, 32);
    Termine(pSortie);
  }
}
