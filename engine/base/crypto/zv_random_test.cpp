#include "engine/base/crypto/zv_random.h"

#include <gtest/gtest.h>
#include <sys/random.h>

#include <cerrno>
#include <vector>

#include "base/crypt/crypt_rc5.h"

namespace {

// Counts the block encryptions of the generator: three per output block.
class CRC5Compte : public CCryptRC5 {
 public:
  bool vChiffreDonnees(uint8_t* p, size_t n, const uint8_t* pCle) override {
    ++m_nChiffrements;
    return CCryptRC5::vChiffreDonnees(p, n, pCle);
  }
  int m_nChiffrements = 0;
};

ssize_t GetrandomEnPanne(void*, size_t, unsigned) {
  errno = ENOSYS;
  return -1;
}
const stSOURCESALEATOIRES kstSansAucuneSource = {GetrandomEnPanne, "/nonexistent/random"};
const stSOURCESALEATOIRES kstPeripheriqueSeul = {GetrandomEnPanne, "/dev/urandom"};

// Interrupted once, then three bytes at a time.
int g_nAppels = 0;
ssize_t GetrandomLent(void* p, size_t n, unsigned nDrapeaux) {
  if (g_nAppels++ == 0) {
    errno = EINTR;
    return -1;
  }
  return getrandom(p, n < 3 ? n : 3, nDrapeaux);
}

}  // namespace

TEST(Aleatoire, SystemSources) {
  std::vector<uint8_t> a(64), b(64);
  EXPECT_EQ(nRemplitAleatoire(a.data(), a.size(), nullptr), kAleatoireGetrandom);
  EXPECT_EQ(nRemplitAleatoire(b.data(), b.size(), nullptr), kAleatoireGetrandom);
  EXPECT_NE(a, b);

  int nErrno = 0;
  EXPECT_EQ(nRemplitAleatoire(a.data(), a.size(), &nErrno, kstPeripheriqueSeul), kAleatoireUrandom);
  EXPECT_EQ(nErrno, ENOSYS);

  g_nAppels = 0;
  EXPECT_EQ(nRemplitAleatoire(b.data(), 10, nullptr, {GetrandomLent, "/nonexistent/random"}), kAleatoireGetrandom);
  EXPECT_EQ(g_nAppels, 5);
}

TEST(Aleatoire, WithoutSystemRandomnessNothingIsMadeUp) {
  std::vector<uint8_t> tampon(40, 0xAA);
  EXPECT_EQ(nRemplitAleatoire(tampon.data(), tampon.size(), nullptr, kstSansAucuneSource), 0);
  EXPECT_EQ(tampon, std::vector<uint8_t>(40, 0));

  CRC5Compte rc5;
  CZVRandom aleatoire(rc5, kstSansAucuneSource);
  std::fill(tampon.begin(), tampon.end(), 0xAA);
  EXPECT_FALSE(aleatoire.LitOctets(tampon.data(), tampon.size()));
  EXPECT_EQ(tampon, std::vector<uint8_t>(40, 0));
  EXPECT_FALSE(aleatoire.RemplitBlocs(tampon.data(), 2));
  EXPECT_EQ(rc5.m_nChiffrements, 0);
}

TEST(Aleatoire, GeneratorHandsOutWholeBlocks) {
  CRC5Compte rc5;
  CZVRandom aleatoire(rc5);
  const int nAmorce = rc5.m_nChiffrements;
  uint8_t a[3], b[3], c[2];
  ASSERT_TRUE(aleatoire.LitOctets(a, 3));
  ASSERT_TRUE(aleatoire.LitOctets(b, 3));
  EXPECT_NE(std::vector<uint8_t>(a, a + 3), std::vector<uint8_t>(b, b + 3));
  ASSERT_TRUE(aleatoire.LitOctets(c, 2));
  EXPECT_EQ(rc5.m_nChiffrements - nAmorce, 3) << "3 + 3 + 2 bytes are one block";

  std::vector<uint8_t> blocs(32);
  ASSERT_TRUE(aleatoire.RemplitBlocs(blocs.data(), 4));
  EXPECT_EQ(rc5.m_nChiffrements - nAmorce, 3 + 4 * 3);
  ASSERT_TRUE(aleatoire.RemplitBlocs(nullptr, 0));
  EXPECT_EQ(rc5.m_nChiffrements - nAmorce, 15);
}
