#include "engine/base/zv_buffer_kq.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Contenu(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 7) % 13 + (i / 50));
  return v;
}

uint32_t nCodeErreur(CZVBufferKQ& buffer, size_t n) {
  std::vector<uint8_t> lus(n);
  try {
    buffer.LitExact(lus.data(), n);
  } catch (const CZVBufferKQ::CXZVBufferError& e) {
    EXPECT_EQ(e.nGetNiveau(), kNiveauErreur);
    return e.dwGetNumero();
  }
  return 0;
}

// Every mode, with and without compression, comes back to the same bytes;
// the clear zone stays readable as it was written.
TEST(ZVBufferKQ, SixModesRoundTrip) {
  for (int32_t nMode = 1; nMode <= CZVBufferKQ::kModeMax; ++nMode) {
    for (int32_t nCompression : {0, 1}) {
      for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{16}, size_t{1000}}) {
        SCOPED_TRACE(testing::Message() << "mode " << nMode << " compression " << nCompression << " n " << n);
        CZVBufferKQ buffer(nMode, nCompression, 0, 0, L"secret");
        const uint32_t nEntete = 0xA1B2C3D4;
        ASSERT_TRUE(buffer.bEcritValeur(nEntete));
        buffer.SetDebutZoneCodee(4);
        const auto v = Contenu(n);
        buffer.Ecrit(v.data(), v.size());
        buffer.Encode();
        ASSERT_TRUE(buffer.bEstCode());
        if (n >= 16 && nCompression == 0) {
          EXPECT_NE(0, std::memcmp(buffer.pGetDonnees() + 4, v.data(), 16));
        }
        buffer.PositionneDebut(0);
        uint32_t nLu = 0;
        buffer.LitExact(&nLu, 4);
        EXPECT_EQ(nLu, nEntete);
        EXPECT_TRUE(buffer.bEstCode()) << "a read inside the clear zone does not decode";
        std::vector<uint8_t> lus(n);
        buffer.LitExact(lus.data(), n);
        EXPECT_EQ(lus, v);
        EXPECT_EQ(buffer.nGetTaille(), 4 + n);
      }
    }
  }
}

std::vector<uint8_t> Code(CZVBufferKQ& buffer) {
  return std::vector<uint8_t>(buffer.pGetDonnees(), buffer.pGetDonnees() + buffer.nGetTaille());
}

// Coded bytes received by a buffer with the same key decode there. With
// compression, a different key or a damaged byte fails the decoding and is
// reported as the undecodable error, never read as data.
TEST(ZVBufferKQ, WrongKeyAndDamageAreErrors) {
  const auto v = Contenu(3000);
  for (int32_t nMode = 1; nMode <= CZVBufferKQ::kModeMax; ++nMode) {
    SCOPED_TRACE(nMode);
    CZVBufferKQ source(nMode, 1, 0, 0, L"right key");
    source.Ecrit(v.data(), v.size());
    source.Encode();
    const auto code = Code(source);

    CZVBufferKQ bon(nMode, 1, 0, 0, L"right key");
    bon.SetDonneesCodees(code.data(), code.size());
    std::vector<uint8_t> lus(v.size());
    bon.LitExact(lus.data(), lus.size());
    EXPECT_EQ(lus, v);

    CZVBufferKQ mauvais(nMode, 1, 0, 0, L"wrong key");
    mauvais.SetDonneesCodees(code.data(), code.size());
    EXPECT_EQ(nCodeErreur(mauvais, v.size()), CZVBufferKQ::kErreurDecodage);
    EXPECT_TRUE(mauvais.bEstCode());

    // Damage to the block's header or inside its codes; a change of the very
    // last code can still give a block of the announced size, which this
    // format has no means to tell from the original.
    for (size_t nPlace : {size_t{0}, size_t{5}, code.size() / 2}) {
      auto abime = code;
      abime[nPlace] ^= 0x20;
      CZVBufferKQ recu(nMode, 1, 0, 0, L"right key");
      recu.SetDonneesCodees(abime.data(), abime.size());
      EXPECT_EQ(nCodeErreur(recu, v.size()), CZVBufferKQ::kErreurDecodage) << nPlace;
    }
    auto court = code;
    court.resize(code.size() - 3);
    CZVBufferKQ tronque(nMode, 1, 0, 0, L"right key");
    tronque.SetDonneesCodees(court.data(), court.size());
    EXPECT_EQ(nCodeErreur(tronque, 1), CZVBufferKQ::kErreurDecodage);
  }
}

TEST(ZVBufferKQ, AESZoneShorterThanItsVectorIsRefused) {
  CZVBufferKQ buffer(4, 0, 0, 0, L"key");
  const uint8_t ab[10] = {};
  buffer.SetDonneesCodees(ab, sizeof ab);
  EXPECT_EQ(nCodeErreur(buffer, 1), CZVBufferKQ::kErreurDecodage);
}

// A key given as bytes: the cipher in force with exactly that key is kept;
// each AES mode takes its own key length.
TEST(ZVBufferKQ, KeysAsBytes) {
  uint8_t abCle[32];
  for (int i = 0; i < 32; ++i) abCle[i] = static_cast<uint8_t>(i * 3 + 1);
  const auto v = Contenu(40);
  for (int32_t nMode : {1, 2, 3, 4, 5, 6}) {
    CZVBufferKQ a(nMode, 0, 0, 0, abCle, nMode == 5 ? 24 : nMode == 6 ? 32 : 16);
    a.Ecrit(v.data(), v.size());
    a.Encode();
    const auto code = Code(a);
    CZVBufferKQ b;
    b.SetCryptageCleDefaut(nMode, abCle);
    b.SetCryptageCleDefaut(nMode, abCle);
    b.SetDonneesCodees(code.data(), code.size());
    std::vector<uint8_t> lus(v.size());
    b.LitExact(lus.data(), lus.size());
    EXPECT_EQ(lus, v) << nMode;
  }
}

TEST(ZVBufferKQ, CopyTakesModesKeyAndDecodedContent) {
  const auto v = Contenu(500);
  CZVBufferKQ source(6, 1, 0, 0, L"k");
  source.Ecrit(v.data(), v.size());
  source.Encode();
  CZVBufferKQ copie(source);
  EXPECT_FALSE(source.bEstCode());
  EXPECT_EQ(copie.nGetModeChiffrement(), 6);
  copie.Encode();
  const auto code = Code(copie);
  CZVBufferKQ autre(6, 1, 0, 0, L"k");
  autre.SetDonneesCodees(code.data(), code.size());
  std::vector<uint8_t> lus(v.size());
  autre.LitExact(lus.data(), lus.size());
  EXPECT_EQ(lus, v);
}

TEST(ZVBufferKQ, GrowthAndBorrowedStorage) {
  CZVBufferKQ buffer;
  buffer.EcritRepete(0x55, 1);
  EXPECT_EQ(buffer.nGetTaille(), 1u);
  uint8_t abEmprunt[4] = {1, 2, 3, 4};
  buffer.EmprunteStockage(abEmprunt, sizeof abEmprunt);
  buffer.pPositionne(0, 2);
  buffer.EcritRepete(9, 2);  // grows into storage of its own
  EXPECT_EQ(buffer.nGetTaille(), 6u);
  EXPECT_EQ(abEmprunt[3], 4);
  const uint8_t abAttendu[6] = {1, 2, 3, 4, 9, 9};
  EXPECT_EQ(0, std::memcmp(buffer.pGetDonnees(), abAttendu, 6));
  buffer.pPositionne(10, 2);
  EXPECT_EQ(buffer.nGetPosition(), 6u);
}

TEST(ZVBufferKQ, CopyFromAnotherBufferIsChecked) {
  CZVBufferKQ source(3, 1, 0, 0, L"k");
  const auto v = Contenu(300);
  source.Ecrit(v.data(), v.size());
  source.Encode();
  source.PositionneDebut(0);
  CZVBufferKQ cible;
  cible.CopieDepuisBuffer(source, 200);
  EXPECT_EQ(source.nGetPosition(), 200u);
  EXPECT_THROW(cible.CopieDepuisBuffer(source, 101), CZVBufferKQ::CXZVBufferError);
  cible.CopieDepuisBuffer(source, 100);
  EXPECT_EQ(Code(cible), v);
  CZVBufferKQ soi;
  soi.Ecrit("abc", 3);
  soi.PositionneDebut(1);
  soi.CopieDepuisBuffer(soi, 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(soi.pGetDonnees()), 5), "abcbc");
}

TEST(ZVBufferKQ, LengthPrefixedTexts) {
  CZVBufferKQ buffer;
  EXPECT_TRUE(buffer.EcritChaineLongueur(L"caf\u00e9", 2, true));
  EXPECT_TRUE(buffer.EcritChaineLongueur(L"", 1, false));
  EXPECT_FALSE(buffer.EcritChaineLongueur(std::wstring(300, L'x').c_str(), 1, false));
  buffer.EcritChaineA("abc");
  EXPECT_EQ(buffer.nGetTaille(), 2u + 4 + 1 + 1 + 4);
  buffer.PositionneDebut(0);
  wchar_t sz[3];
  EXPECT_EQ(buffer.LitChaineLongueur(sz, 3, 2, true), 2);
  EXPECT_STREQ(sz, L"ca");
  EXPECT_EQ(buffer.LitChaineLongueur(sz, 3, 1, false), 0);
  wchar_t szA[8];
  EXPECT_EQ(buffer.nLitChaineA(szA, 8, 1252), 3);
  EXPECT_STREQ(szA, L"abc");
  EXPECT_EQ(nCodeErreur(buffer, 1), CZVBufferKQ::kErreurDonneesManquantes);

  CZVBufferKQ tronque;
  const uint8_t ab[3] = {5, 0, 'a'};
  tronque.SetDonnees(ab, sizeof ab);
  EXPECT_THROW(tronque.LitChaineLongueur(sz, 3, 2, false), CZVBufferKQ::CXZVBufferError);
}

TEST(ZVBufferKQ, ShortReadsAndRefusedDecoding) {
  CZVBufferKQ buffer;
  buffer.Ecrit("abc", 3);
  buffer.PositionneDebut(0);
  EXPECT_EQ(nCodeErreur(buffer, 4), CZVBufferKQ::kErreurDonneesManquantes);
  EXPECT_EQ(buffer.nGetPosition(), 0u) << "a refused read consumes nothing";
  char ab[2];
  EXPECT_FALSE(buffer.bLit(ab, 4));
  EXPECT_EQ(buffer.nLit(ab, 2), 2u);
  EXPECT_EQ(buffer.nLit(ab, 2), 1u);
}

// Storage that cannot be had throws and leaves the content; so does a
// write too large for any storage. A write into a coded zone that does not
// decode is the undecodable error.
TEST(ZVBufferKQ, FailuresThrowAndKeepTheContent) {
  CZVBufferKQ buffer;
  buffer.Ecrit("abc", 3);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator aborts instead of failing a huge request.
  EXPECT_THROW(buffer.pPositionneEtEtend(INT64_MAX - 64, 0), std::bad_alloc);
#endif
  EXPECT_THROW(buffer.Ecrit("x", SIZE_MAX - 1), std::bad_alloc);
  EXPECT_EQ(Code(buffer), std::vector<uint8_t>({'a', 'b', 'c'}));

  CZVBufferKQ recu(4, 1, 0, 0, L"k");
  const uint8_t ab[40] = {};
  recu.SetDonneesCodees(ab, sizeof ab);
  try {
    recu.Ecrit("x", 1);
    ADD_FAILURE() << "written into an undecodable zone";
  } catch (const CZVBufferKQ::CXZVBufferError& e) {
    EXPECT_EQ(e.dwGetNumero(), CZVBufferKQ::kErreurDecodage);
  }
  EXPECT_TRUE(recu.bEstCode());
}

// Switching the mode gives the new mode's cipher keyed from the default
// phrase, which a buffer built with that mode and no key reads.
TEST(ZVBufferKQ, SwitchedModeUsesTheDefaultPhrase) {
  const auto v = Contenu(64);
  for (int32_t nMode : {2, 5}) {
    CZVBufferKQ a(1, 0, 0, 0, L"k");
    a.SetCryptage(nMode);
    EXPECT_EQ(a.nGetModeChiffrement(), nMode);
    a.Ecrit(v.data(), v.size());
    a.Encode();
    a.Encode();  // already encoded: nothing more
    const auto code = Code(a);
    CZVBufferKQ b(nMode, 0, 0, 0, static_cast<const wchar_t*>(nullptr));
    b.SetDonneesCodees(code.data(), code.size());
    std::vector<uint8_t> lus(v.size());
    b.LitExact(lus.data(), lus.size());
    EXPECT_EQ(lus, v) << nMode;
  }
  CZVBufferKQ c;
  EXPECT_THROW(c.SetCryptage(7), std::invalid_argument);
  EXPECT_EQ(c.nGetModeChiffrement(), 0);
}

TEST(ZVBufferKQ, DefaultKeyPhraseIsASetting) {
  EXPECT_EQ(sGetPhraseCleDefaut().size(), 39u);
  const auto v = Contenu(100);
  CZVBufferKQ parDefaut(3, 0, 0, 0, static_cast<const wchar_t*>(nullptr));
  parDefaut.Ecrit(v.data(), v.size());
  parDefaut.Encode();
  const std::vector<uint8_t> code1(parDefaut.pGetDonnees(), parDefaut.pGetDonnees() + parDefaut.nGetTaille());

  SetPhraseCleDefaut(L"another installation phrase");
  CZVBufferKQ autre(3, 0, 0, 0, static_cast<const wchar_t*>(nullptr));
  autre.Ecrit(v.data(), v.size());
  autre.Encode();
  const std::vector<uint8_t> code2(autre.pGetDonnees(), autre.pGetDonnees() + autre.nGetTaille());
  SetPhraseCleDefaut(nullptr);
  EXPECT_NE(code1, code2);

  CZVBufferKQ explicite(3, 0, 0, 0, sGetPhraseCleDefaut().c_str());
  explicite.Ecrit(v.data(), v.size());
  explicite.Encode();
  EXPECT_EQ(code1, std::vector<uint8_t>(explicite.pGetDonnees(), explicite.pGetDonnees() + explicite.nGetTaille()));
}
}  // namespace
