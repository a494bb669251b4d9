#include "engine/base/io/zv_buffer_kq.h"

#include <gtest/gtest.h>

#include "base/stream/memory_stream.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"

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

// An open memory stream, owned (it grows as it is written).
struct FluxMemoire {
  CMemoryStream* p = new CMemoryStream;
  explicit FluxMemoire(const std::vector<uint8_t>& v = {}) {
    p->nAddRef();
    EXPECT_TRUE(p->vbOuvre(L"m", kAccesLectureEcriture, kVerrouAucun, kCreationVide, 0, nullptr));
    if (!v.empty()) {
      EXPECT_TRUE(p->vbEcrit(v.data(), static_cast<uint32_t>(v.size()), nullptr));
    }
    p->vbPositionne(0, kOrigineDebut);
  }
  ~FluxMemoire() { p->vnRelease(); }
  FluxMemoire(const FluxMemoire&) = delete;
  FluxMemoire& operator=(const FluxMemoire&) = delete;
  std::vector<uint8_t> Octets() {
    const auto* pDebut = static_cast<const uint8_t*>(p->vpGetTampon());
    return std::vector<uint8_t>(pDebut, pDebut + p->vllGetTaille());
  }
};

// A buffer written to a stream and read back from it by another buffer with
// the same modes gives the same bytes; a buffer with another key, or bytes
// damaged on the way, are reported at the first read, never read as data.
TEST(ZVBufferKQ, StreamRoundTripAndDamage) {
  const auto v = Contenu(5000);
  for (int32_t nMode : {0, 1, 3, 4, 6}) {
    SCOPED_TRACE(nMode);
    CZVBufferKQ source(nMode, 1, 0, 0, L"cle");
    source.Ecrit(v.data(), v.size());
    FluxMemoire flux;
    const uint64_t nEcrits = source.nEcritFlux(*flux.p);
    EXPECT_TRUE(source.bEstCode());
    EXPECT_EQ(nEcrits, source.nGetTaille());
    EXPECT_EQ(flux.Octets(), Code(source));

    struct Cas {
      const wchar_t* pszCle;
      size_t nAbime;  // SIZE_MAX: intact
      bool bLisible;
    } const aCas[] = {
        {L"cle", SIZE_MAX, true}, {L"autre", SIZE_MAX, false}, {L"cle", 3, false}, {L"cle", nEcrits / 2, false}};
    for (const Cas& c : aCas) {
      if (nMode == 0 && !c.bLisible && c.nAbime == SIZE_MAX) continue;  // no key to be wrong
      auto octets = flux.Octets();
      if (c.nAbime != SIZE_MAX) octets[c.nAbime] ^= 0x10;
      FluxMemoire recu(octets);
      CZVBufferKQ lecteur(nMode, 1, 0, 0, c.pszCle);
      uint64_t nLus = 0;
      lecteur.LitFlux(*recu.p, octets.size() + 100, &nLus);
      EXPECT_EQ(nLus, octets.size());
      EXPECT_EQ(lecteur.nGetTaille(), octets.size());
      EXPECT_EQ(lecteur.nGetPosition(), 0u);
      if (c.bLisible) {
        std::vector<uint8_t> lus(v.size());
        lecteur.LitExact(lus.data(), lus.size());
        EXPECT_EQ(lus, v);
      } else {
        EXPECT_EQ(nCodeErreur(lecteur, v.size()), CZVBufferKQ::kErreurDecodage) << c.nAbime;
      }
    }
  }
}

// Reading at the position: the bytes land there, the data grows only as far
// as they reach, and a short stream leaves no room reserved for bytes that
// did not come.
TEST(ZVBufferKQ, ReadFromStreamAtThePosition) {
  struct Cas {
    uint64_t nPosition;
    uint64_t nDemandes;
    uint64_t nLusAttendus;
    std::string sAttendu;
  } const aCas[] = {
      {0, 3, 3, "abcW"}, {2, 3, 3, "XYabc"}, {4, 10, 5, "XYZWabcde"}, {1, 0, 0, "XYZW"}, {4, 2, 2, "XYZWab"},
  };
  for (const Cas& c : aCas) {
    SCOPED_TRACE(c.nPosition);
    CZVBufferKQ buffer;
    buffer.Ecrit("XYZW", 4);
    buffer.PositionneDebut(c.nPosition);
    FluxMemoire flux(std::vector<uint8_t>({'a', 'b', 'c', 'd', 'e'}));
    uint64_t nLus = 99;
    buffer.LitFluxPosition(*flux.p, c.nDemandes, &nLus);
    EXPECT_EQ(nLus, c.nLusAttendus);
    EXPECT_EQ(buffer.nGetPosition(), c.nPosition + c.nLusAttendus);
    const auto octets = Code(buffer);
    EXPECT_EQ(std::string(octets.begin(), octets.end()), c.sAttendu);
  }
}

// A length far beyond what the stream holds is only allocated as the bytes
// come; a stream that refuses raises an error instead of answering success.
TEST(ZVBufferKQ, StreamLengthsAndFailures) {
  const auto v = Contenu(3 * 1024 * 1024 + 5);
  FluxMemoire flux(v);
  CZVBufferKQ buffer;
  uint64_t nLus = 0;
  buffer.LitFlux(*flux.p, uint64_t{1} << 40, &nLus);
  EXPECT_EQ(nLus, v.size());
  EXPECT_EQ(Code(buffer), v);

  CMemoryStream* pFerme = new CMemoryStream;  // never opened: reads and writes fail
  pFerme->nAddRef();
  CZVBufferKQ autre;
  autre.Ecrit("abc", 3);
  EXPECT_THROW(autre.nEcritFlux(*pFerme), CXError);
  EXPECT_THROW(autre.LitFluxPosition(*pFerme, 10, &nLus), CXError);
  EXPECT_EQ(Code(autre), std::vector<uint8_t>({'a', 'b', 'c'})) << "a failed read leaves the data";
  pFerme->vnRelease();
}

TEST(ZVBufferKQ, TextsInEveryStringMode) {
  struct Cas {
    const wchar_t* psz;
    int32_t nMode;
    int32_t nPageCode;
    std::vector<uint8_t> attendu;
  } const aCas[] = {
      {L"", 1, 0, {0}},
      {L"AB", 1, 0, {0xFF, 0xCE, 0x88, 0xF1, 0x0F, 0, 0, 0, 'A', 'B', 0, 0xFE, 0xED, 0x98, 0xE1}},
      {L"", 3, 0, {0xFF, 0xCE, 0x88, 0xF1, 0x0D, 0, 0, 0, 0, 0xFE, 0xED, 0x98, 0xE1}},
      {L"caf\u00e9", 2, 1252, {'c', 'a', 'f', 0xE9, 0}},
      {L"caf\u00e9", 4, 1252, {'c', 'a', 'f', 0xC3, 0xA9, 0}},
      {nullptr, 2, 1252, {0}},
  };
  for (const Cas& c : aCas) {
    CZVBufferKQ buffer;
    EXPECT_TRUE(buffer.EcritChaine(c.psz, c.nMode, c.nPageCode));
    EXPECT_EQ(Code(buffer), c.attendu) << c.nMode;
    buffer.PositionneDebut(0);
    CTString s;
    EXPECT_TRUE(buffer.bLitChaine(s, c.nMode, c.nPageCode));
    EXPECT_STREQ(s.pszGet(), c.psz != nullptr ? c.psz : L"");
    EXPECT_EQ(buffer.nGetReste(), 0u);
  }
  CZVBufferKQ buffer;
  EXPECT_THROW(buffer.EcritChaine(L"x", 7, 0), std::invalid_argument);

  // A text written into an encoded buffer decodes it first.
  CZVBufferKQ code(3, 1, 0, 0, L"k");
  code.EcritChaine(L"un", 4, 0);
  code.Encode();
  code.pPositionne(0, 2);
  EXPECT_TRUE(code.EcritChaine(L"deux", 2, 1252));
  EXPECT_FALSE(code.bEstCode());
  EXPECT_EQ(Code(code), std::vector<uint8_t>({'u', 'n', 0, 'd', 'e', 'u', 'x', 0}));
}

TEST(ZVBufferKQ, EightBitTextsIntoStrings) {
  CZVBufferKQ buffer;
  const uint8_t ab[] = {0xE9, 't', 0xE9, 0, 0, 'x'};
  buffer.SetDonnees(ab, sizeof ab);
  CTString s;
  EXPECT_EQ(buffer.nLitChaineCP(s, 1252), 3);
  EXPECT_STREQ(s.pszGet(), L"\u00e9t\u00e9");
  EXPECT_EQ(buffer.nLitChaineCP(s, 1252), 0);
  EXPECT_STREQ(s.pszGet(), L"");
  EXPECT_EQ(buffer.nLitChaineCP(s, 1252), -1) << "no terminator";
  EXPECT_EQ(buffer.nGetReste(), 1u);

  CZVBufferKQ recu(4, 1, 0, 0, L"k");
  const uint8_t abCode[40] = {};
  recu.SetDonneesCodees(abCode, sizeof abCode);
  try {
    recu.nLitChaineCP(s, 1252);
    ADD_FAILURE() << "read from an undecodable zone";
  } catch (const CZVBufferKQ::CXZVBufferError& e) {
    EXPECT_EQ(e.dwGetNumero(), CZVBufferKQ::kErreurDecodage);
  }
}

TEST(ZVBufferKQ, TextsIntoSharedStrings) {
  ASSERT_NO_FATAL_FAILURE(LieMachineVirtuelle());
  CZVBufferKQ buffer;
  buffer.EcritChaine(L"premier", 1, 0);
  buffer.EcritChaine(L"second", 1, 0);
  buffer.EcritChaineA("x");
  buffer.PositionneDebut(0);
  CXYString<wchar_t> s;
  EXPECT_TRUE(buffer.bLitChaineXY(s, 1, 0));
  EXPECT_STREQ(s.pszGet(), L"premier");
  const uint64_t nPosition = buffer.nGetPosition();
  CXYString<wchar_t> sNeuve;  // no storage yet: the read must allocate
  ASSERT_NO_FATAL_FAILURE(RefuseAllocationsVM(1));
  EXPECT_THROW(buffer.bLitChaineXY(sNeuve, 1, 0), std::bad_alloc);
  EXPECT_EQ(buffer.nGetPosition(), nPosition) << "nothing consumed";
  EXPECT_TRUE(buffer.bLitChaineXY(sNeuve, 1, 0));
  EXPECT_STREQ(sNeuve.pszGet(), L"second");
  EXPECT_FALSE(buffer.bLitChaineXY(s, 3, 0)) << "not a marked record";
}
}  // namespace
