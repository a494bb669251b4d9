#include "engine/base/crypto/pbkdf2.h"

#include <gtest/gtest.h>

#include <string>

#include "base/digest/reference_openssl_test.h"
#include "base/digest/sha.h"

namespace {

using reference::Octets;

// "openssl kdf" prints the key as colon-separated hexadecimal pairs.
std::string PBKDF2Openssl(const std::string& sDigest, const Octets& motDePasse, const Octets& sel, uint32_t nIterations,
                          uint32_t nLongueur) {
  const Octets sortie =
      reference::Execute("openssl kdf -keylen " + std::to_string(nLongueur) + " -kdfopt digest:" + sDigest +
                         " -kdfopt hexpass:" + reference::Hexa(motDePasse) + " -kdfopt hexsalt:" +
                         reference::Hexa(sel) + " -kdfopt iter:" + std::to_string(nIterations) + " PBKDF2 2>/dev/null");
  std::string s;
  for (uint8_t c : sortie) {
    if (std::isxdigit(c)) s += static_cast<char>(std::tolower(c));
  }
  return s;
}

TEST(PBKDF2, AgreesWithOpenssl) {
  struct Cas {
    uint32_t nAlgorithme;
    const char* pszDigest;
    uint32_t nIterations;
    uint32_t nLongueur;
    size_t nMotDePasse;
  };
  const Cas aCas[] = {
      {CSHA::kSHA512, "SHA512", 1, 64, 8},     {CSHA::kSHA512, "SHA512", 2, 100, 8},  // second block cut to 36
      {CSHA::kSHA512, "SHA512", 1000, 32, 200},  // a password longer than the block is hashed first
      {CSHA::kSHA512, "SHA512", 10000, 16, 12},   {CSHA::kSHA512, "SHA512", 3, 24, 0},
      {CSHA::kSHA256, "SHA256", 4096, 40, 16},  {CSHA::kSHA1, "SHA1", 2, 45, 5},
  };
  for (const Cas& c : aCas) {
    const Octets motDePasse = reference::Aleatoires(c.nMotDePasse, c.nIterations);
    const Octets sel = reference::Aleatoires(16, c.nLongueur);
    Octets cle(c.nLongueur);
    CSHA clSHA(c.nAlgorithme);
    ASSERT_TRUE(DeriveClePBKDF2(&clSHA, motDePasse.data(), static_cast<uint32_t>(motDePasse.size()), sel.data(), 16,
                                c.nIterations, cle.data(), c.nLongueur));
    EXPECT_EQ(reference::Hexa(cle), PBKDF2Openssl(c.pszDigest, motDePasse, sel, c.nIterations, c.nLongueur))
        << c.pszDigest << " " << c.nIterations << " " << c.nLongueur;
  }
}

TEST(PBKDF2, SHA512FormAndEdgeCounts) {
  // RFC 8018 style vector for HMAC-SHA-512: password "password", salt "salt".
  uint8_t ab[100];
  DeriveClePBKDF2SHA512("password", 8, "salt", 4, 2, ab, sizeof ab);
  EXPECT_EQ(reference::Hexa(ab, sizeof ab),
            "e1d9c16aa681708a45f5c7c4e215ceb66e011a2e9f0040713f18aefdb866d53cf76cab2868a39b9f7840edce4fef5a82be67335c7"
            "7a6068e04112754f27ccf4e473e311ad827b68945f4e2dddb204c78e40e2495141e411cd272d020640d673cd34aa29f");
  uint8_t abUn[8];
  uint8_t abZero[8];
  DeriveClePBKDF2SHA512("pw", 2, "s", 1, 1, abUn, sizeof abUn);
  DeriveClePBKDF2SHA512("pw", 2, "s", 1, 0, abZero, sizeof abZero);
  EXPECT_EQ(reference::Hexa(abUn, 8), reference::Hexa(abZero, 8));
  uint8_t cTemoin = 0x5A;
  DeriveClePBKDF2SHA512("pw", 2, "s", 1, 1, &cTemoin, 0);
  EXPECT_EQ(cTemoin, 0x5A);
}

}  // namespace
