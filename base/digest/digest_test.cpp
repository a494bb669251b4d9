#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/component/component_library.h"
#include "base/digest/hmac.h"
#include "base/digest/md5.h"
#include "base/digest/reference_openssl_test.h"
#include "base/digest/sha.h"
#include "base/digest/sha3.h"

using reference::Hexa;
using reference::Octets;

namespace {

struct stALGORITHME {
  const char* pszOpenssl;
  std::function<IMessageDigest*()> fCree;
};

const stALGORITHME kastAlgorithmes[] = {
    {"sha1", [] { return new CSHA(CSHA::kSHA1); }},
    {"sha256", [] { return new CSHA(CSHA::kSHA256); }},
    {"sha384", [] { return new CSHA(CSHA::kSHA384); }},
    {"sha512", [] { return new CSHA(CSHA::kSHA512); }},
    {"sha3-224", [] { return new CSHA3(CSHA3::Taille::k224); }},
    {"sha3-256", [] { return new CSHA3(CSHA3::Taille::k256); }},
    {"sha3-384", [] { return new CSHA3(CSHA3::Taille::k384); }},
    {"sha3-512", [] { return new CSHA3(CSHA3::Taille::k512); }},
    {"md5", [] { return new CMD5; }},
};

Octets Empreinte(IMessageDigest& digest, const Octets& message) {
  Octets sortie(digest.vnTailleEmpreinte());
  digest.vAjouteDonnees(message.data(), static_cast<uint32_t>(message.size()));
  digest.vFinalise(sortie.data());
  return sortie;
}

// Feeds the message in pieces of varying sizes, zero-length ones included.
Octets EmpreinteParMorceaux(IMessageDigest& digest, const Octets& message, uint32_t nGraine) {
  const Octets tailles = reference::Aleatoires(message.size() + 1, nGraine);
  size_t nPosition = 0;
  for (size_t i = 0; nPosition < message.size(); ++i) {
    const size_t n = std::min<size_t>(tailles[i] % 150, message.size() - nPosition);
    digest.vAjouteDonnees(message.data() + nPosition, static_cast<uint32_t>(n));
    nPosition += n;
  }
  Octets sortie(digest.vnTailleEmpreinte());
  digest.vFinalise(sortie.data());
  return sortie;
}

// Every length up to three 128-byte blocks and beyond, and a few large ones.
std::vector<Octets> Messages() {
  std::vector<Octets> messages;
  for (uint32_t n = 0; n <= 300; ++n) messages.push_back(reference::Aleatoires(n, n));
  for (uint32_t n : {1000u, 4095u, 4096u, 4097u, 100003u}) messages.push_back(reference::Aleatoires(n, n));
  return messages;
}

}  // namespace

TEST(Digest, AgreesWithOpensslOnEveryLengthWholeAndInPieces) {
  const std::vector<Octets> messages = Messages();
  for (const stALGORITHME& st : kastAlgorithmes) {
    SCOPED_TRACE(st.pszOpenssl);
    const std::vector<std::string> attendus = reference::EmpreintesOpenssl(st.pszOpenssl, messages);
    ASSERT_EQ(attendus.size(), messages.size());
    std::unique_ptr<IMessageDigest> pDigest(st.fCree());
    for (size_t i = 0; i < messages.size(); ++i) {
      // The same object serves every message: vFinalise must reset it.
      ASSERT_EQ(Hexa(Empreinte(*pDigest, messages[i])), attendus[i]) << "length " << messages[i].size();
      ASSERT_EQ(Hexa(EmpreinteParMorceaux(*pDigest, messages[i], static_cast<uint32_t>(i))), attendus[i])
          << "length " << messages[i].size() << " in pieces";
    }
  }
}

TEST(Digest, StandardVectors) {
  struct {
    uint32_t nAlgorithme;
    const char* pszMessage;
    const char* pszEmpreinte;
  } const kaCas[] = {
      {CSHA::kSHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {CSHA::kSHA256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {CSHA::kSHA256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {CSHA::kSHA384, "abc",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {CSHA::kSHA512, "abc",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
       "454d4423643ce80e2a9ac94fa54ca49f"},
      // The SHA-256 of the 32-byte SHA-256 digest of the empty message.
      {CSHA::kDoubleSHA256, "", "5df6e0e2761359d30a8275058e299fcc0381534545f55cf43e41983f5d4c9456"},
  };
  for (const auto& cas : kaCas) {
    CSHA sha(cas.nAlgorithme);
    const std::string s = cas.pszMessage;
    EXPECT_EQ(Hexa(Empreinte(sha, Octets(s.begin(), s.end()))), cas.pszEmpreinte) << cas.nAlgorithme;
  }
}

TEST(Digest, DoubleSHA256IsTheDigestOfTheDigestOnEveryLength) {
  CSHA simple(CSHA::kSHA256), double_(CSHA::kDoubleSHA256);
  for (uint32_t n : {0u, 1u, 55u, 56u, 64u, 1000u}) {
    const Octets message = reference::Aleatoires(n, n);
    EXPECT_EQ(Empreinte(double_, message), Empreinte(simple, Empreinte(simple, message))) << n;
  }
}

TEST(Digest, Sizes) {
  struct {
    uint32_t nAlgorithme, nBloc, nEmpreinte;
  } const kaCas[] = {{0, 64, 20}, {1, 64, 32}, {2, 128, 48}, {3, 128, 64}, {4, 64, 32}, {5, 64, 64}};
  for (const auto& cas : kaCas) {
    CSHA sha(cas.nAlgorithme);
    EXPECT_EQ(sha.vnTailleBloc(), cas.nBloc);
    EXPECT_EQ(sha.vnTailleEmpreinte(), cas.nEmpreinte);
    EXPECT_FALSE(sha.vbAvecCle());
  }
  CSHA3 sha3(CSHA3::Taille::k256);
  EXPECT_EQ(sha3.vnTailleBloc(), 136u);
  EXPECT_EQ(sha3.vnTailleEmpreinte(), 32u);
}

TEST(Digest, UnknownAlgorithmLeavesTheOutputUntouched) {
  CSHA sha(5);
  const uint8_t ab[3] = {1, 2, 3};
  sha.vAjouteDonnees(ab, 3);
  Octets sortie(64, 0xAA);
  sha.vFinalise(sortie.data());
  EXPECT_EQ(sortie, Octets(64, 0xAA));
}

TEST(Digest, SharedDigestIsReleasedWithItsLastReference) {
  CSHA* pSha = new CSHA(CSHA::kSHA1);
  EXPECT_EQ(pSha->vnAddRef(), 1);
  EXPECT_EQ(pSha->vnAddRef(), 2);
  EXPECT_EQ(pSha->vnRelease(), 1);
  EXPECT_EQ(pSha->vnRelease(), 0);  // deleted here; ASan reports a leak otherwise
}

TEST(Digest, AnswersTheModuleNumberOfItsComponent) {
  CSHA sha(CSHA::kSHA256);
  const stINFOCOMPOSANTE* pstAvant = zvcomposante::pstGetDescription();
  stINFOCOMPOSANTE stDescription{};
  stDescription.nModule = 70;
  zvcomposante::InstalleDescription(&stDescription);
  EXPECT_EQ(sha.vnGetNumeroModule(), 70);
  zvcomposante::InstalleDescription(pstAvant);
  EXPECT_EQ(sha.vnGetVersion(), 1);
  EXPECT_EQ(sha.vnGetSousVersion(), 1);
}

TEST(Digest, ConstantTimeComparison) {
  const Octets a = reference::Aleatoires(32, 1);
  Octets b = a;
  EXPECT_TRUE(bEmpreintesEgales(a.data(), b.data(), 32));
  for (size_t i : {0u, 17u, 31u}) {
    b = a;
    b[i] ^= 0x01;
    EXPECT_FALSE(bEmpreintesEgales(a.data(), b.data(), 32)) << i;
  }
  EXPECT_TRUE(bEmpreintesEgales(a.data(), b.data(), 0));
}

namespace {

Octets HmacOpenssl(const char* pszDigest, const Octets& cle, const Octets& message) {
  return reference::Openssl(std::string("mac -binary -digest ") + pszDigest + " -macopt hexkey:" + Hexa(cle) + " HMAC",
                            message);
}

Octets Hmac(CHMAC& hmac, const Octets& cle, const Octets& message) {
  hmac.vSetCle(cle.data(), static_cast<uint32_t>(cle.size()));
  return Empreinte(hmac, message);
}

}  // namespace

TEST(Hmac, Rfc4231Case6LongKey) {
  const Octets cle(131, 0xAA);
  const std::string s = "Test Using Larger Than Block-Size Key - Hash Key First";
  CHMAC hmac256(new CSHA(CSHA::kSHA256), true);
  EXPECT_EQ(Hexa(Hmac(hmac256, cle, Octets(s.begin(), s.end()))),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  CHMAC hmac512(new CSHA(CSHA::kSHA512), true);
  EXPECT_EQ(Hexa(Hmac(hmac512, cle, Octets(s.begin(), s.end()))),
            "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e52"
            "95e64f73f63f0aec8b915a985d786598");
}

TEST(Hmac, AgreesWithOpensslAroundTheBlockSize) {
  struct {
    uint32_t nAlgorithme;
    const char* pszOpenssl;
  } const kaDigests[] = {{CSHA::kSHA1, "SHA1"}, {CSHA::kSHA256, "SHA256"}, {CSHA::kSHA512, "SHA512"}};
  for (const auto& d : kaDigests) {
    CSHA sha(d.nAlgorithme);
    CHMAC hmac(&sha, false);
    const uint32_t nBloc = hmac.vnTailleBloc();
    for (uint32_t nCle : {1u, 20u, nBloc - 1, nBloc, nBloc + 1, 131u, 300u}) {
      for (uint32_t nMessage : {0u, 1u, nBloc - 1, nBloc, nBloc + 1, 1000u}) {
        const Octets cle = reference::Aleatoires(nCle, nCle * 7 + 1);
        const Octets message = reference::Aleatoires(nMessage, nMessage + 3);
        const Octets attendu = HmacOpenssl(d.pszOpenssl, cle, message);
        ASSERT_EQ(Hexa(Hmac(hmac, cle, message)), Hexa(attendu)) << d.pszOpenssl << " key " << nCle << " message " << nMessage;
        hmac.vSetCle(cle.data(), nCle);
        ASSERT_EQ(Hexa(EmpreinteParMorceaux(hmac, message, nMessage)), Hexa(attendu)) << "in pieces";
        // The key stays for the next message.
        ASSERT_EQ(Hexa(Empreinte(hmac, message)), Hexa(attendu)) << "second message";
      }
    }
  }
}

TEST(Hmac, NewKeyRestartsTheMessage) {
  CHMAC hmac(new CSHA(CSHA::kSHA256), true);
  const Octets cle1 = reference::Aleatoires(16, 1), cle2 = reference::Aleatoires(16, 2);
  const Octets message = reference::Aleatoires(100, 3);
  hmac.vSetCle(cle1.data(), 16);
  hmac.vAjouteDonnees(message.data(), 50);
  EXPECT_EQ(Hmac(hmac, cle2, message), HmacOpenssl("SHA256", cle2, message));
  EXPECT_TRUE(hmac.vbAvecCle());
  EXPECT_EQ(hmac.vnTailleEmpreinte(), 32u);
  EXPECT_EQ(hmac.vnTailleBloc(), 64u);
}
