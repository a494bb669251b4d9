#include "engine/base/crypto/crypt_aes.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/digest/reference_openssl_test.h"
#include "engine/base/crypto/aes_bloc.h"

using reference::Hexa;
using reference::Octets;

namespace {

// The portable path always, the processor's instructions when present.
std::vector<bool> Chemins() {
  std::vector<bool> chemins = {false};
  if (bProcesseurAES()) chemins.push_back(true);
  return chemins;
}

Octets Chiffre(CCryptAES& aes, const Octets& clair, const Octets& cle, const Octets* pVecteur) {
  Octets donnees = clair;
  donnees.resize(aes.vpPrepareChiffrement(clair.size()));
  const bool bOk = pVecteur != nullptr
                       ? aes.ChiffreAvecIV(donnees.data(), clair.size(), pVecteur->data(), cle.data(),
                                           static_cast<uint32_t>(cle.size()))
                       : aes.vChiffreAvecCle(donnees.data(), clair.size(), cle.data(), static_cast<uint32_t>(cle.size()));
  return bOk ? donnees : Octets();
}

}  // namespace

TEST(CryptAES, OutputFeedbackAgreesWithOpensslOnBothPaths) {
  for (bool bInstructions : Chemins()) {
    CCryptAES aes;
    aes.UtiliseInstructionsAES(bInstructions);
    ASSERT_EQ(aes.bInstructionsAES(), bInstructions);
    for (uint32_t nCle : {16u, 24u, 32u}) {
      for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u, 4097u}) {
        SCOPED_TRACE(testing::Message() << "instructions " << bInstructions << " key " << nCle << " length " << n);
        const Octets cle = reference::Aleatoires(nCle, nCle);
        const Octets vecteur = reference::Aleatoires(16, static_cast<uint32_t>(n) + 100);
        const Octets clair = reference::Aleatoires(n, static_cast<uint32_t>(n));
        Octets attendu = vecteur;
        const Octets flux = reference::Openssl("enc -aes-" + std::to_string(nCle * 8) + "-ofb -K " + Hexa(cle) +
                                                   " -iv " + Hexa(vecteur),
                                               clair);
        attendu.insert(attendu.end(), flux.begin(), flux.end());
        Octets donnees = Chiffre(aes, clair, cle, &vecteur);
        ASSERT_EQ(Hexa(donnees), Hexa(attendu));
        ASSERT_TRUE(aes.vDechiffreAvecCle(donnees.data(), donnees.size(), cle.data(), nCle));
        donnees.resize(aes.vpPrepareDechiffrement(donnees.size()));
        ASSERT_EQ(donnees, clair);
      }
    }
  }
}

TEST(CryptAES, EveryEncryptionDrawsAFreshVector) {
  CCryptAES aes;
  const Octets cle = reference::Aleatoires(16, 1);
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 1000u}) {
    const Octets clair = reference::Aleatoires(n, 2);
    Octets a = Chiffre(aes, clair, cle, nullptr), b = Chiffre(aes, clair, cle, nullptr);
    ASSERT_EQ(a.size(), n + 16);
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 16, b.begin())) << n;
    for (Octets* p : {&a, &b}) {
      ASSERT_TRUE(aes.vDechiffreDonnees(p->data(), p->size(), cle.data()));
      EXPECT_TRUE(std::equal(clair.begin(), clair.end(), p->begin())) << n;
    }
  }
}

TEST(CryptAES, KeyLengths) {
  CCryptAES aes;
  const Octets cle40 = reference::Aleatoires(40, 7);
  const Octets cle32(cle40.begin(), cle40.begin() + 32);
  const Octets vecteur(16, 0x42), clair = reference::Aleatoires(50, 8);
  // A longer key is its first 32 bytes.
  EXPECT_EQ(Chiffre(aes, clair, cle40, &vecteur), Chiffre(aes, clair, cle32, &vecteur));
  EXPECT_EQ(aes.vnGetTailleCle(), 32u);
  EXPECT_TRUE(aes.vSetCle128(cle40.data()));
  EXPECT_EQ(aes.vnGetTailleCle(), 16u);
  EXPECT_EQ(std::vector<uint8_t>(aes.vpGetCle(), aes.vpGetCle() + 32),
            [&] { Octets v(cle40.begin(), cle40.begin() + 16); v.resize(32); return v; }());
  // A refused key fails the call: nothing runs with the key in force.
  const Octets avant = Chiffre(aes, clair, Octets(cle40.begin(), cle40.begin() + 16), &vecteur);
  for (uint32_t nTaille : {0u, 1u, 15u, 20u, 31u}) {
    EXPECT_FALSE(aes.vbSetCle(cle40.data(), nTaille)) << nTaille;
    Octets donnees = clair;
    donnees.resize(clair.size() + 16);
    EXPECT_FALSE(aes.vChiffreAvecCle(donnees.data(), clair.size(), cle40.data(), nTaille)) << nTaille;
    EXPECT_FALSE(aes.ChiffreAvecIV(donnees.data(), clair.size(), vecteur.data(), cle40.data(), nTaille)) << nTaille;
  }
  EXPECT_EQ(aes.vnGetTailleCle(), 16u);
  Octets apres = clair;
  apres.resize(clair.size() + 16);
  ASSERT_TRUE(aes.ChiffreAvecIV(apres.data(), clair.size(), vecteur.data(), nullptr, 0));
  EXPECT_EQ(apres, avant);
}

TEST(CryptAES, RefusesShortInputAndMissingKey) {
  CCryptAES aes;
  Octets donnees(32, 9);
  EXPECT_FALSE(aes.vChiffreDonnees(donnees.data(), 16, nullptr));
  EXPECT_FALSE(aes.vDechiffreDonnees(donnees.data(), 32, nullptr));
  const Octets cle(16, 1);
  for (size_t n : {0u, 1u, 15u}) {
    EXPECT_FALSE(aes.vDechiffreDonnees(donnees.data(), n, cle.data())) << n;
    EXPECT_EQ(aes.vpPrepareDechiffrement(n), 0u);
  }
  EXPECT_EQ(donnees, Octets(32, 9));
  // Exactly the vector: no plain byte.
  EXPECT_TRUE(aes.vDechiffreDonnees(donnees.data(), 16, nullptr));
  EXPECT_FALSE(aes.vbDechiffre("texte"));
}
