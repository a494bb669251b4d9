#include "engine/base/crypto/sha160.h"

#include <gtest/gtest.h>

#include "base/digest/hmac.h"
#include "base/digest/reference_openssl_test.h"
#include "base/digest/sha.h"

using reference::Hexa;
using reference::Octets;

namespace {

Octets Empreinte(IMessageDigest& digest, const Octets& message) {
  Octets sortie(digest.vnTailleEmpreinte());
  digest.vAjouteDonnees(message.data(), static_cast<uint32_t>(message.size()));
  digest.vFinalise(sortie.data());
  return sortie;
}

Octets Compteur(size_t n) {
  Octets v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
  return v;
}

}  // namespace

// Values from an independent model of the digest; stored password digests
// and peers depend on them staying exactly so.
TEST(SHA160, KnownAnswersAcrossThePaddingBoundary) {
  const struct {
    size_t nTaille;
    const char* pszEmpreinte;
  } kaCas[] = {{0, "9dd534c40da0329913748bb833058b5200ce3e29"},
               {55, "389500b14b4184a538fb7e33b666bd8b59bf82ad"},
               {56, "e9c6f1bc6a1f9276331c5c5ab1d22018b26dc15b"},
               {1000, "57007e6a781bdb575b3a26b924fbba62d7a7d9d0"}};
  CSHA160 sha160;
  CSHA sha1(CSHA::kSHA1);
  for (const auto& cas : kaCas) {
    const Octets message = Compteur(cas.nTaille);
    EXPECT_EQ(Hexa(Empreinte(sha160, message)), cas.pszEmpreinte) << cas.nTaille;
    EXPECT_NE(Empreinte(sha160, message), Empreinte(sha1, message)) << "must not be SHA-1";
  }
}

TEST(SHA160, PiecesGiveTheWholeDigest) {
  CSHA160 sha160;
  const Octets message = reference::Aleatoires(300, 5);
  const Octets attendu = Empreinte(sha160, message);
  for (uint32_t nMorceau : {1u, 7u, 63u, 64u, 65u, 128u}) {
    for (size_t nPos = 0; nPos < message.size(); nPos += nMorceau) {
      const uint32_t n = static_cast<uint32_t>(std::min<size_t>(nMorceau, message.size() - nPos));
      sha160.vAjouteDonnees(message.data() + nPos, n);
      sha160.vAjouteDonnees(nullptr, 0);
    }
    Octets sortie(20);
    sha160.vFinalise(sortie.data());
    EXPECT_EQ(sortie, attendu) << nMorceau;
  }
  EXPECT_EQ(sha160.vnTailleBloc(), 64u);
  EXPECT_EQ(sha160.vnTailleEmpreinte(), 20u);
  EXPECT_FALSE(sha160.vbAvecCle());
}

// The signature of connection exchanges: HMAC over the 160-bit digest, not
// owning it, as the engine manager shares them (independent model values).
TEST(SHA160, KeyedWithHmac) {
  CSHA160 sha160;
  CHMAC hmac(&sha160, false);
  const Octets message = Compteur(77);
  for (const auto& cas : {std::pair<size_t, const char*>{20, "63469ed83cc9da6045e4f4285e4c6140f7fa3862"},
                          std::pair<size_t, const char*>{100, "d327f51620d766e0446012a12da2f43a18ce4249"}}) {
    Octets cle(cas.first);
    for (size_t i = 0; i < cle.size(); ++i) cle[i] = static_cast<uint8_t>(i * 3 + 1);
    hmac.vSetCle(cle.data(), static_cast<uint32_t>(cle.size()));
    EXPECT_EQ(Hexa(Empreinte(hmac, message)), cas.second) << cas.first;
  }
}
