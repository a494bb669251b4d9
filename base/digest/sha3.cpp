#include "base/digest/sha3.h"

#include <cstring>

#include "base/digest/blocs.h"
#include "base/digest/octets.h"

namespace {

struct stCONSTANTESKECCAK {
  uint64_t anRonde[24];
  unsigned anRotation[25];  // by lane index x + 5y
  unsigned anDestination[25];  // the π step: lane (x, y) moves to (y, 2x + 3y)
};

// The constants follow from their definitions in FIPS 202: the round
// constants from the degree-8 LFSR, the rotations from the walk (x, y) →
// (y, 2x + 3y) starting at (1, 0).
constexpr stCONSTANTESKECCAK kstKeccak = [] {
  stCONSTANTESKECCAK st{};
  uint8_t nLfsr = 1;
  for (int nRonde = 0; nRonde < 24; ++nRonde) {
    uint64_t nConstante = 0;
    for (int j = 0; j < 7; ++j) {
      if (nLfsr & 1) nConstante |= uint64_t{1} << ((1u << j) - 1);
      nLfsr = static_cast<uint8_t>((nLfsr << 1) ^ ((nLfsr & 0x80) ? 0x71 : 0));
    }
    st.anRonde[nRonde] = nConstante;
  }
  int x = 1, y = 0;
  for (int t = 0; t < 24; ++t) {
    st.anRotation[x + 5 * y] = static_cast<unsigned>(((t + 1) * (t + 2) / 2) % 64);
    const int nY = (2 * x + 3 * y) % 5;
    x = y;
    y = nY;
  }
  for (int nX = 0; nX < 5; ++nX)
    for (int nY = 0; nY < 5; ++nY) st.anDestination[nX + 5 * nY] = static_cast<unsigned>(nY + 5 * ((2 * nX + 3 * nY) % 5));
  return st;
}();

void PermuteKeccak(uint64_t a[25]) {
  for (int nRonde = 0; nRonde < 24; ++nRonde) {
    // The steps are unrolled so that the lane indexes are constants.
    uint64_t c[5];
#pragma GCC unroll 5
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
#pragma GCC unroll 5
    for (int x = 0; x < 5; ++x) {
      const uint64_t d = c[(x + 4) % 5] ^ nRotG64(c[(x + 1) % 5], 1);
#pragma GCC unroll 5
      for (int y = 0; y < 25; y += 5) a[x + y] ^= d;
    }
    uint64_t b[25];
#pragma GCC unroll 25
    for (int i = 0; i < 25; ++i) b[kstKeccak.anDestination[i]] = nRotG64(a[i], kstKeccak.anRotation[i]);
#pragma GCC unroll 5
    for (int y = 0; y < 25; y += 5)
#pragma GCC unroll 5
      for (int x = 0; x < 5; ++x) a[x + y] = b[x + y] ^ (~b[(x + 1) % 5 + y] & b[(x + 2) % 5 + y]);
    a[0] ^= kstKeccak.anRonde[nRonde];
  }
}

}  // namespace

CSHA3::CSHA3(Taille eTaille)
    : m_nTaux(200 - 2 * static_cast<uint32_t>(eTaille) / 8),
      m_pBloc(new uint8_t[m_nTaux]),
      m_nEnAttente(0),
      m_nBitsSortie(static_cast<int32_t>(eTaille)) {
  vInit();
}

CSHA3::~CSHA3() { delete[] m_pBloc; }

void CSHA3::vInit() {
  std::memset(m_anEtat, 0, sizeof m_anEtat);
  m_nEnAttente = 0;
}

void CSHA3::AbsorbeBloc(const uint8_t* pBloc) {
  for (uint32_t i = 0; i < m_nTaux / 8; ++i) m_anEtat[i] ^= nLitLE64(pBloc + 8 * i);
  PermuteKeccak(m_anEtat);
}

void CSHA3::vAjouteDonnees(const void* pDonnees, uint32_t nTaille) {
  m_nEnAttente = nAbsorbeBlocs(m_pBloc, m_nTaux, m_nEnAttente, static_cast<const uint8_t*>(pDonnees), nTaille,
                               [this](const uint8_t* p, size_t nBlocs) {
                                 for (; nBlocs != 0; --nBlocs, p += m_nTaux) AbsorbeBloc(p);
                               });
}

void CSHA3::vFinalise(uint8_t* pSortie) {
  // The domain bits 01, the first padding bit and the last one share a byte
  // when only one byte of the block is free.
  std::memset(m_pBloc + m_nEnAttente, 0, m_nTaux - m_nEnAttente);
  m_pBloc[m_nEnAttente] ^= 0x06;
  m_pBloc[m_nTaux - 1] ^= 0x80;
  AbsorbeBloc(m_pBloc);
  uint8_t abEtat[200];
  for (int i = 0; i < 25; ++i) EcritLE64(abEtat + 8 * i, m_anEtat[i]);
  std::memcpy(pSortie, abEtat, vnTailleEmpreinte());
  vInit();
}
