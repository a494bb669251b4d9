#include "base/crypt/crypt_home_made.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Octets = std::vector<uint8_t>;

Octets Cle(CCryptHomeMade& crypt, const char* pszTexte) {
  Octets cle(CCrypt::kTailleCle);
  crypt.vSetCleChaineA(cle.data(), pszTexte);
  return cle;
}

Octets Chiffre(Octets donnees, const Octets& cle) {
  CCryptHomeMade crypt;
  crypt.vChiffreDonnees(donnees.data(), donnees.size(), cle.data());
  return donnees;
}

TEST(CryptHomeMade, SetCleTronqueOuComplete) {
  CCryptHomeMade crypt;
  const uint8_t source[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_TRUE(crypt.vbSetCle(source, 5));
  EXPECT_EQ(Octets(crypt.vpGetCle(), crypt.vpGetCle() + 16), (Octets{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(crypt.vbSetCle(source, 20));
  EXPECT_EQ(Octets(crypt.vpGetCle(), crypt.vpGetCle() + 16), Octets(source, source + 16));
  EXPECT_TRUE(crypt.vbSetCle(nullptr, 9));
  EXPECT_EQ(Octets(crypt.vpGetCle(), crypt.vpGetCle() + 16), Octets(16, 0));
  EXPECT_EQ(crypt.vnGetTailleCle(), 16u);
  EXPECT_EQ(crypt.vpPrepareChiffrement(37), 37u);
  EXPECT_EQ(crypt.vpPrepareDechiffrement(37), 37u);
}

// Data written by earlier versions must stay readable: these bytes freeze
// the cipher's constants, its key derivation and both encryption paths.
TEST(CryptHomeMade, ValeursFigees) {
  CCryptHomeMade crypt;
  const Octets cleVide = Cle(crypt, "");
  EXPECT_EQ(Cle(crypt, nullptr), cleVide);
  EXPECT_EQ(cleVide,
            (Octets{0xAE, 0xDB, 0xAF, 0x8D, 0xC8, 0x32, 0xD5, 0x64, 0xD1, 0x98, 0x0B, 0x2B, 0x10, 0x20, 0x4A, 0x5C}));

  const Octets cle = Cle(crypt, "mot de passe");
  EXPECT_EQ(cle,
            (Octets{0x2D, 0x45, 0x1B, 0x2A, 0x49, 0x5F, 0xB9, 0x7D, 0x0D, 0x36, 0xFF, 0xB9, 0xB2, 0x20, 0xEA, 0x8F}));
  EXPECT_EQ(Cle(crypt, "une phrase de plus de seize octets"),
            (Octets{0xD2, 0x0F, 0xF6, 0x95, 0xCE, 0x68, 0x19, 0xAA, 0xC5, 0x9B, 0x90, 0x16, 0xF6, 0x18, 0xC5, 0xF0}));
  const std::string texte = "Portez ce vieux whisky";
  EXPECT_EQ(Chiffre(Octets(texte.begin(), texte.end()), cle),
            (Octets{0x29, 0xB9, 0xF5, 0xDC, 0x59, 0x8A, 0xD3, 0xE8, 0x6B, 0xF0, 0x7D,
                    0x43, 0xA2, 0x84, 0x4A, 0xCC, 0xB3, 0x7A, 0x1E, 0x70, 0xE4, 0x1A}));
  EXPECT_EQ(Chiffre(Octets(texte.begin(), texte.begin() + 7), cle), (Octets{0xC5, 0xE5, 0xB7, 0x2B, 0xC9, 0x45, 0x9B}));
  EXPECT_EQ(Chiffre(Octets{0x41}, cle), (Octets{0xA2}));
}

TEST(CryptHomeMade, AllerRetour) {
  std::mt19937 gen(11);
  Octets cle(16);
  for (auto& b : cle) b = static_cast<uint8_t>(gen());
  for (const size_t n : {0, 1, 2, 3, 4, 5, 16, 17, 33, 1000}) {
    SCOPED_TRACE(n);
    Octets clair(n);
    for (auto& b : clair) b = static_cast<uint8_t>(gen());

    CCryptHomeMade crypt;
    Octets donnees = clair;
    crypt.vChiffreDonnees(donnees.data(), n, cle.data());
    if (n > 1) {
      EXPECT_NE(donnees, clair);
    }
    crypt.vDechiffreDonnees(donnees.data(), n, cle.data());
    EXPECT_EQ(donnees, clair);

    // The object's own key, set from a text, serves a null key pointer.
    ASSERT_TRUE(crypt.vbDechiffre("clé"));
    crypt.vChiffreAvecCle(donnees.data(), n, nullptr, 0);
    EXPECT_EQ(donnees, Chiffre(clair, Octets(crypt.vpGetCle(), crypt.vpGetCle() + 16)));
    crypt.vDechiffreAvecCle(donnees.data(), n, nullptr, 0);
    EXPECT_EQ(donnees, clair);
  }
}

TEST(CryptHomeMade, CleParDefautNulle) {
  CCryptHomeMade crypt;
  Octets donnees = {1, 2, 3, 4, 5, 6, 7};
  const Octets attendu = Chiffre(donnees, Octets(16, 0));
  crypt.vChiffreDonnees(donnees.data(), donnees.size(), nullptr);
  EXPECT_EQ(donnees, attendu);
}

TEST(CryptHomeMade, OptionDeDerivation) {
  CCryptHomeMade standard;
  CCryptHomeMade autre(1);
  EXPECT_NE(Cle(standard, "abc"), Cle(autre, "abc"));
  EXPECT_EQ(Cle(standard, ""), Cle(autre, ""));
}

TEST(CryptHomeMade, TexteDeCleLong) {
  // Past the stack copy; every byte of the text still matters.
  CCryptHomeMade crypt;
  std::string texte(5000, 'k');
  const Octets cle = Cle(crypt, texte.c_str());
  texte[4999] = 'j';
  EXPECT_NE(Cle(crypt, texte.c_str()), cle);
}

TEST(CryptHomeMade, Reference) {
  auto* pCrypt = new CCryptHomeMade;
  EXPECT_EQ(pCrypt->nAddRef(), 1);
  EXPECT_EQ(pCrypt->vnRelease(), 0);
}

}  // namespace
