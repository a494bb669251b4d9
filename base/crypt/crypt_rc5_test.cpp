#include "base/crypt/crypt_rc5.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/digest/reference_openssl_test.h"

using reference::DepuisHexa;
using reference::Hexa;
using reference::Octets;

namespace {

// The cipher reads a block's second 32-bit word as RC5's first half.
Octets EchangeMoities(const Octets& v) {
  Octets r(v.begin() + 4, v.end());
  r.insert(r.end(), v.begin(), v.begin() + 4);
  return r;
}

}  // namespace

// The published RC5-32/12/16 chain of test vectors (the ciphers of this
// machine's openssl have no RC5), one block each, adapted to the word order.
TEST(CryptRC5, PublishedVectorsWithTwelveRounds) {
  const struct {
    const char *pszCle, *pszClair, *pszChiffre;
  } kaCas[] = {
      {"00000000000000000000000000000000", "0000000000000000", "21a5dbee154b8f6d"},
      {"915f4619be41b2516355a50110a9ce91", "21a5dbee154b8f6d", "f7c013ac5b2b8952"},
      {"783348e75aeb0f2fd7b169bb8dc16787", "f7c013ac5b2b8952", "2f42b3b70369fc92"},
      {"dc49db1375a5584f6485b413b5f12baf", "2f42b3b70369fc92", "65c178b284d197cc"},
      {"5269f149d41ba0152497574d7f153125", "65c178b284d197cc", "eb44e415da319824"},
  };
  CCryptRC5 rc5(12);
  for (const auto& cas : kaCas) {
    Octets bloc = EchangeMoities(DepuisHexa(cas.pszClair));
    ASSERT_TRUE(rc5.vChiffreDonnees(bloc.data(), 8, DepuisHexa(cas.pszCle).data()));
    EXPECT_EQ(Hexa(EchangeMoities(bloc)), cas.pszChiffre);
    ASSERT_TRUE(rc5.vDechiffreDonnees(bloc.data(), 8, nullptr));
    EXPECT_EQ(Hexa(EchangeMoities(bloc)), cas.pszClair);
  }
}

// Chaining over whole blocks and the 4-bit trailing bytes, 16 rounds: values
// from an independent model of the cipher.
TEST(CryptRC5, KnownAnswerWithTrailingBytes) {
  Octets cle(16), donnees(23);
  for (int i = 0; i < 16; ++i) cle[i] = static_cast<uint8_t>(i);
  for (int i = 0; i < 23; ++i) donnees[i] = static_cast<uint8_t>(i * 13 + 5);
  CCryptRC5 rc5;
  ASSERT_TRUE(rc5.vbSetCle(cle.data(), 16));
  ASSERT_TRUE(rc5.vChiffreDonnees(donnees.data(), donnees.size(), nullptr));
  EXPECT_EQ(Hexa(donnees), "a47c4a181482e499ef6fba0a404d650f54d9b76621fb23");
}

TEST(CryptRC5, RoundTripKeepsTheLength) {
  const Octets cle = reference::Aleatoires(16, 9);
  CCryptRC5 rc5;
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 23u, 1001u}) {
    const Octets clair = reference::Aleatoires(n, static_cast<uint32_t>(n));
    Octets donnees = clair;
    ASSERT_TRUE(rc5.vChiffreDonnees(donnees.data(), n, cle.data()));
    if (n >= 2) {
      EXPECT_NE(donnees, clair) << n;
    }
    EXPECT_EQ(rc5.vpPrepareChiffrement(n), n);
    ASSERT_TRUE(rc5.vDechiffreDonnees(donnees.data(), n, nullptr));
    EXPECT_EQ(donnees, clair) << n;
  }
}

TEST(CryptRC5, ChangeSpreadsToEveryLaterBlockAndByte) {
  const Octets cle = reference::Aleatoires(16, 3);
  const Octets clair = reference::Aleatoires(29, 4);  // 3 whole blocks and 5 trailing bytes
  CCryptRC5 rc5;
  Octets a = clair, b = clair;
  b[9] ^= 0x01;
  ASSERT_TRUE(rc5.vChiffreDonnees(a.data(), a.size(), cle.data()));
  ASSERT_TRUE(rc5.vChiffreDonnees(b.data(), b.size(), nullptr));
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 8, b.begin()));
  for (size_t nBloc = 8; nBloc < 24; nBloc += 8) EXPECT_FALSE(std::equal(a.begin() + nBloc, a.begin() + nBloc + 8, b.begin() + nBloc)) << nBloc;
  for (size_t i = 24; i < 29; ++i) EXPECT_NE(a[i], b[i]) << i;
}

TEST(CryptRC5, RefusesToRunWithoutAKey) {
  CCryptRC5 rc5;
  Octets donnees(16, 7);
  EXPECT_FALSE(rc5.vChiffreDonnees(donnees.data(), donnees.size(), nullptr));
  EXPECT_FALSE(rc5.vDechiffreDonnees(donnees.data(), donnees.size(), nullptr));
  EXPECT_EQ(donnees, Octets(16, 7));
}

// Derived keys from an independent model: 59 and 60 bytes fit one 64-byte
// area (at 60 the length overwrites the 0x01 byte), 61 needs two.
TEST(CryptRC5, KeyDerivationFromText) {
  const struct {
    size_t nTaille;
    const char* pszCle;
  } kaCas[] = {{0, "43e586e76b1784b1ccf51d08e0233ada"},
               {59, "8b9eef524bddfb5be25754194aa7f21d"},
               {60, "eb86793a583faa2f5117ac423c6d6f1a"},
               {61, "7a7e83324768009df54088c344acd496"}};
  CCryptRC5 rc5;
  for (const auto& cas : kaCas) {
    Octets texte(cas.nTaille);
    for (size_t i = 0; i < cas.nTaille; ++i) texte[i] = static_cast<uint8_t>(i * 7 + 1);
    uint8_t abCle[16];
    rc5.vInitialiseCle(abCle, texte.data(), texte.size());
    EXPECT_EQ(Hexa(abCle, 16), cas.pszCle) << cas.nTaille;
  }
  // A text key is the derived bytes set as the key.
  uint8_t abCle[16];
  rc5.vSetCleChaineA(abCle, "mot de passe");
  ASSERT_TRUE(rc5.vbDechiffre("mot de passe"));
  EXPECT_EQ(std::memcmp(rc5.vpGetCle(), abCle, 16), 0);
}

TEST(CryptRC5, ShortKeyForOneCallIsCompletedWithZeros) {
  const Octets cle5 = reference::Aleatoires(5, 11);  // on the heap: reading past it would be reported
  Octets cle16 = cle5;
  cle16.resize(16);
  const Octets clair = reference::Aleatoires(21, 12);
  CCryptRC5 rc5;
  Octets a = clair, b = clair;
  ASSERT_TRUE(rc5.vChiffreAvecCle(a.data(), a.size(), cle5.data(), 5));
  ASSERT_TRUE(rc5.vChiffreDonnees(b.data(), b.size(), cle16.data()));
  EXPECT_EQ(a, b);
  ASSERT_TRUE(rc5.vDechiffreAvecCle(a.data(), a.size(), cle5.data(), 5));
  EXPECT_EQ(a, clair);
}
