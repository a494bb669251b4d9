#include "base/digest/md5.h"

#include "base/digest/blocs.h"
#include "base/digest/octets.h"

namespace {

constexpr uint32_t kanT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr unsigned kanDecalage[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void CompresseMD5(uint32_t* pnEtat, const uint8_t* p, size_t nBlocs) {
  for (; nBlocs != 0; --nBlocs, p += 64) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = nLitLE32(p + 4 * i);
    uint32_t a = pnEtat[0], b = pnEtat[1], c = pnEtat[2], d = pnEtat[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      switch (i / 16) {
        case 0:
          f = (b & c) | (~b & d);
          g = i;
          break;
        case 1:
          f = (b & d) | (c & ~d);
          g = (5 * i + 1) % 16;
          break;
        case 2:
          f = b ^ c ^ d;
          g = (3 * i + 5) % 16;
          break;
        default:
          f = c ^ (b | ~d);
          g = (7 * i) % 16;
          break;
      }
      const uint32_t nTemp = d;
      d = c;
      c = b;
      b += nRotG32(a + f + kanT[i] + m[g], kanDecalage[i / 16][i % 4]);
      a = nTemp;
    }
    pnEtat[0] += a;
    pnEtat[1] += b;
    pnEtat[2] += c;
    pnEtat[3] += d;
  }
}

}  // namespace

void CMD5::vInit() {
  m_anEtat[0] = 0x67452301;
  m_anEtat[1] = 0xefcdab89;
  m_anEtat[2] = 0x98badcfe;
  m_anEtat[3] = 0x10325476;
  m_nBits = 0;
}

void CMD5::vAjouteDonnees(const void* pDonnees, uint32_t nTaille) {
  const uint32_t nEnAttente = static_cast<uint32_t>(m_nBits >> 3) & 63;
  m_nBits += uint64_t{nTaille} << 3;
  nAbsorbeBlocs(m_abBloc, 64, nEnAttente, static_cast<const uint8_t*>(pDonnees), nTaille,
                [this](const uint8_t* p, size_t nBlocs) { CompresseMD5(m_anEtat, p, nBlocs); });
}

void CMD5::vFinalise(uint8_t* pSortie) {
  auto fCompresse = [this](const uint8_t* p, size_t nBlocs) { CompresseMD5(m_anEtat, p, nBlocs); };
  CompleteDernierBloc(m_abBloc, 64, static_cast<uint32_t>(m_nBits >> 3) & 63, 8, fCompresse);
  EcritLE64(m_abBloc + 56, m_nBits);
  fCompresse(m_abBloc, 1);
  for (int i = 0; i < 4; ++i) EcritLE32(pSortie + 4 * i, m_anEtat[i]);
  vInit();
}
