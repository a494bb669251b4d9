#include "base/buffer/zv_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/array/simple_buffer.h"
#include "base/buffer/phrase_cle.h"
#include "base/crypt/crypt.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"

namespace {

using Octets = std::vector<uint8_t>;

Octets Contenu(const CZVBuffer& b) { return Octets(b.pGetDonnees(), b.pGetDonnees() + b.nGetTaille()); }

TEST(ZVBuffer, MarkedStringsAreTheWireFormat) {
  struct stCas {
    const wchar_t* pszTexte;
    bool bCourt;
    Octets attendu;
  };
  const stCas cas[] = {
      {L"", true, {0x00}},
      {nullptr, true, {0x00}},
      {L"", false, {0xFF, 0xCE, 0x88, 0xF1, 0x0D, 0, 0, 0, 0x00, 0xFE, 0xED, 0x98, 0xE1}},
      {L"AB", false, {0xFF, 0xCE, 0x88, 0xF1, 0x0F, 0, 0, 0, 0x41, 0x42, 0x00, 0xFE, 0xED, 0x98, 0xE1}},
      {L"é", true, {0xFF, 0xCE, 0x88, 0xF1, 0x0F, 0, 0, 0, 0xC3, 0xA9, 0x00, 0xFE, 0xED, 0x98, 0xE1}},
  };
  for (const stCas& c : cas) {
    CZVBuffer b;
    ASSERT_TRUE(b.EcritChaineMarquee(c.pszTexte, c.bCourt));
    EXPECT_EQ(Contenu(b), c.attendu);
  }
}

TEST(ZVBuffer, StringModesOfTheReaders) {
  CZVBuffer b;
  const uint8_t zero = 0;
  b.bEcrit(&zero, 1);
  b.PositionneDebut(0);
  EXPECT_EQ(b.nLitChaineW(nullptr, -1, kChaineMarquee, 1252), -1);
  wchar_t sz[8];
  EXPECT_EQ(b.nLitChaineW(sz, 8, kChaineMarqueeOuVide, 1252), 1);
  EXPECT_EQ(b.nGetPosition(), 1u);

  // Plain 8-bit text is read in the given code page in mode 0.
  CZVBuffer t("caf\xE9\0suite", 10);
  CTString s;
  ASSERT_TRUE(t.bLitChaine(s, kChaineAuto, 1252));
  EXPECT_STREQ(s.pszGet(), L"café");
  EXPECT_EQ(t.nGetPosition(), 5u);
  // Without a terminator the layout is absent and nothing is consumed.
  EXPECT_FALSE(t.bLitChaine(s, kChaine8Bits, 1252));
  EXPECT_EQ(t.nGetPosition(), 5u);
}

TEST(ZVBuffer, StringsRoundTripInEveryMode) {
  const std::wstring textes[] = {L"", L"x", L"Résumé — 𝄞 fin", std::wstring(3000, L'é')};
  for (const std::wstring& texte : textes) {
    CZVBuffer b;
    b.EcritChaineMarquee(texte.c_str(), false);
    b.EcritChaineUTF8(texte.c_str());
    b << texte.c_str();
    b.PositionneDebut(0);
    CXYString<wchar_t> xy;
    CTString s;
    ASSERT_TRUE(b.bLitChaineXY(xy, kChaineMarquee, 1252));
    EXPECT_EQ(std::wstring(xy.pszGet()), texte);
    ASSERT_TRUE(b.bLitChaine(s, kChaineUTF8, 1252));
    EXPECT_EQ(std::wstring(s.pszGet()), texte);
    ASSERT_TRUE(b.bSauteChaine(kChaineAuto));
    EXPECT_EQ(b.nGetReste(), 0u);
  }
}

TEST(ZVBuffer, DamagedMarkedRecordsAreRefused) {
  Octets bon = {0xFF, 0xCE, 0x88, 0xF1, 0x0F, 0, 0, 0, 0x41, 0x42, 0x00, 0xFE, 0xED, 0x98, 0xE1};
  for (size_t n = 0; n < bon.size(); ++n) {
    CZVBuffer b(bon.data(), n);
    EXPECT_EQ(b.nLitChaineW(nullptr, -1, kChaineMarquee, 1252), -1) << n;
  }
  Octets taille = bon;
  taille[4] = 0xFF;  // announces more than present
  CZVBuffer b(taille.data(), taille.size());
  EXPECT_EQ(b.nLitChaineW(nullptr, -1, kChaineMarquee, 1252), -1);
  // A capacity smaller than the text cuts it and terminates.
  CZVBuffer c(bon.data(), bon.size());
  wchar_t sz[2] = {L'#', L'#'};
  EXPECT_EQ(c.nLitChaineW(sz, 2, kChaineMarquee, 1252), 3);
  EXPECT_EQ(sz[0], L'A');
  EXPECT_EQ(sz[1], 0);
}

TEST(ZVBuffer, GrowthSteps) {
  CZVBuffer b;
  b.bEcritValeur<uint8_t>(1);
  EXPECT_EQ(b.nGetAlloue(), 65536u);
  CZVBuffer g;
  g.Initialise(4u << 20, 0x10000);
  ASSERT_TRUE(g.bSetTaille((4u << 20) + 1));
  EXPECT_GE(g.nGetAlloue(), (5u << 20));
  EXPECT_EQ(b.pPositionne(10, 2), b.pGetDonnees() + 1);
}

TEST(ZVBuffer, VersionHeaderAndSizedBlocks) {
  CZVBuffer b;
  b.EcritEnteteVersion(5, 3);
  b.bEcritValeur<uint32_t>(7);
  struct stCas {
    uint32_t nLecteur, nAcceptee;
    int32_t nResultat;
  };
  for (const stCas& c : {stCas{4, 2, 0}, stCas{2, 1, -1}, stCas{9, 6, -2}}) {
    b.PositionneDebut(0);
    uint32_t nVersion = 0, nCompatible = 0;
    EXPECT_EQ(b.nLitEnteteVersion(c.nLecteur, c.nAcceptee, &nVersion, &nCompatible), c.nResultat);
    EXPECT_EQ(nVersion, 5u);
    EXPECT_EQ(nCompatible, 3u);
  }
  CZVBuffer court("\x0C\0\0\0\x05", 5);
  EXPECT_EQ(court.nLitEnteteVersion(4, 2, nullptr, nullptr), 1);

  CZVBuffer blocs;
  const uint64_t nDebut = blocs.nDebutBloc();
  EXPECT_EQ(blocs.nFinBloc(nDebut), 4u);
  {
    CFinBlocAuto bloc(blocs);
    blocs.bEcritValeur<uint64_t>(1);
  }
  blocs.PositionneDebut(4);
  uint32_t nTaille = 0;
  EXPECT_EQ(blocs.nLitDebutBloc(&nTaille), 16u);
  EXPECT_EQ(nTaille, 12u);
}

TEST(ZVBuffer, CodedZoneRoundTripsAndStaysClearBeforeIt) {
  std::mt19937 alea(3);
  for (int32_t nMode : {1, 2, 3}) {
    CZVBuffer b;
    b.SetModeCompression(nMode & 1);
    b.SetModeChiffrement((nMode & 2) != 0 ? 1 : 0);
    b.EcritEnteteVersionAuDebut(2, 1);
    Octets donnees(50000);
    for (auto& o : donnees) o = static_cast<uint8_t>("abcab"[alea() % 5]);
    b.bEcrit(donnees.data(), donnees.size());
    const Octets clair = Contenu(b);
    b.Encode();
    EXPECT_TRUE(b.bEstCode());
    EXPECT_EQ(Octets(b.pGetDonnees(), b.pGetDonnees() + 12), Octets(clair.begin(), clair.begin() + 12));
    if (nMode & 1) {
      EXPECT_LT(b.nGetTaille(), clair.size());
    }
    // Patching the clear header leaves the coding alone.
    b.PositionneDebut(4);
    b.bEcritValeur<uint32_t>(2);
    EXPECT_TRUE(b.bEstCode());
    // Reading into the coded zone decodes.
    b.PositionneDebut(12);
    Octets relu(donnees.size());
    ASSERT_TRUE(b.bLit(relu.data(), relu.size()));
    EXPECT_EQ(relu, donnees);
    EXPECT_FALSE(b.bEstCode());
  }
}

TEST(ZVBuffer, CodingConstructorKeysFromTheDefaultPhrase) {
  const std::string s(5000, 'q');
  auto code = [&s](const wchar_t* pszCle) {
    CZVBuffer b(1, 1, 0, 100, pszCle);
    b.bEcrit(s.data(), s.size());
    b.Encode();
    return Contenu(b);
  };
  const Octets parDefaut = code(nullptr);
  EXPECT_LT(parDefaut.size(), s.size()) << "a non-zero flag compresses";
  EXPECT_EQ(parDefaut, code(sGetPhraseCleDefaut().c_str()));
  SetPhraseCleDefaut(L"another installation phrase");
  const Octets autre = code(nullptr);
  SetPhraseCleDefaut(nullptr);
  EXPECT_NE(parDefaut, autre);

  // A buffer built the same way reads the coded bytes back.
  CZVBuffer lecteur(1, 1, 0, 100, nullptr);
  lecteur.SetDonnees(parDefaut.data(), parDefaut.size());
  lecteur.MarqueDonneesCodees();
  std::string relu(s.size(), '\0');
  ASSERT_TRUE(lecteur.bLit(relu.data(), relu.size()));
  EXPECT_EQ(relu, s);

  const CZVBuffer clair(0, 0, 64, 100, nullptr);
  EXPECT_EQ(clair.pclGetCrypteur(), nullptr);
  EXPECT_EQ(clair.nGetAlloue(), 64u);
  for (int32_t nMode : {2, 5, 6, -1}) {
    EXPECT_THROW(CZVBuffer(nMode, 0, 0, 100, nullptr), std::invalid_argument) << nMode;
  }
}

TEST(ZVBuffer, DamagedCodedZoneIsReported) {
  const std::string s(10000, 'z');
  auto encode = [&](CZVBuffer& b) {
    b.SetModeCompression(1);
    b.bEcrit(s.data(), s.size());
    b.Encode();
  };
  // A block that announces a size it cannot produce.
  CZVBuffer gonfle;
  encode(gonfle);
  uint8_t* p = const_cast<uint8_t*>(gonfle.pGetDonnees());
  const uint32_t nAnnonce = 0x7FFFFFFF;
  std::memcpy(p + 5, &nAnnonce, sizeof nAnnonce);
  EXPECT_FALSE(gonfle.bDecode());
  EXPECT_TRUE(gonfle.bEstCode());
  // A truncated block.
  CZVBuffer tronque;
  encode(tronque);
  ASSERT_TRUE(tronque.bSetTaille(tronque.nGetTaille() - 3));
  EXPECT_FALSE(tronque.bDecode());
  // The intact one decodes.
  CZVBuffer intact;
  encode(intact);
  ASSERT_TRUE(intact.bDecode());
  EXPECT_EQ(intact.nGetTaille(), s.size());
}

// A coded zone that does not decode is never read as data, and its clear
// zone does not move; encoding twice codes once.
TEST(ZVBuffer, UndecodableZoneIsNotReadAsData) {
  const std::string s(1000, 'q');
  CZVBuffer b;
  b.SetModeCompression(1);
  b.bEcrit(s.data(), s.size());
  b.Encode();
  b.Encode();
  b.PositionneDebut(0);
  std::string relu(s.size(), '\0');
  ASSERT_TRUE(b.bLit(relu.data(), relu.size()));
  EXPECT_EQ(relu, s);

  b.Encode();
  uint8_t* p = const_cast<uint8_t*>(b.pGetDonnees());
  const uint32_t nAnnonce = 0x7FFFFFFF;
  std::memcpy(p + 5, &nAnnonce, sizeof nAnnonce);
  const uint64_t nCode = b.nGetTaille();
  b.PositionneDebut(0);
  uint8_t ab[4];
  wchar_t sz[4];
  EXPECT_FALSE(b.bLit(ab, 1));
  EXPECT_EQ(b.nLit(ab, 1), 0u);
  EXPECT_EQ(b.nLitChaineW(sz, 4, kChaineAuto, 1252), -1);
  EXPECT_FALSE(b.bEcrit(ab, 1));
  b.SetDebutZoneCodee(2);
  EXPECT_EQ(b.nGetDebutZoneCodee(), 0u);
  EXPECT_EQ(b.nGetTaille(), nCode);
  EXPECT_TRUE(b.bEstCode());
}

// A cipher that fails halfway: the compression already done is undone, so
// the buffer holds its plain data again.
class CCryptEchec : public CCrypt {
 public:
  bool vbDechiffre(const char*) override { return false; }
  bool vChiffreDonnees(uint8_t*, size_t, const uint8_t*) override { throw std::runtime_error("cipher"); }
  bool vDechiffreDonnees(uint8_t*, size_t, const uint8_t*) override { return true; }
  void vInitialiseCle(uint8_t*, const uint8_t*, size_t) override {}
};

class CZVBufferChiffreEchec : public CZVBuffer {
 public:
  void vCreeCrypteur() override {
    m_pclCrypteur = new CCryptEchec;
    m_pclCrypteur->nAddRef();
  }
};

TEST(ZVBuffer, FailedEncodingIsUndone) {
  CZVBufferChiffreEchec b;
  b.SetModeCompression(1);
  b.SetModeChiffrement(1);
  const std::string s(5000, 'w');
  b.bEcrit(s.data(), s.size());
  b.PositionneDebut(7);
  EXPECT_THROW(b.Encode(), std::runtime_error);
  EXPECT_FALSE(b.bEstCode());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.pGetDonnees()), b.nGetTaille()), s);
  EXPECT_EQ(b.nGetPosition(), 7u);
}

TEST(ZVBuffer, SimpleBuffersAndAdoption) {
  CZVBuffer b;
  CSimpleBuffer source("xyz", 3);
  b.bEcritSimpleBuffer(source);
  b.PositionneDebut(0);
  CSimpleBuffer lu;
  ASSERT_TRUE(b.bLitSimpleBuffer(lu));
  EXPECT_EQ(std::string(static_cast<const char*>(static_cast<const CSimpleConstBufferBase&>(lu).pGetDonnees()), 3),
            "xyz");
  // A count beyond the data is refused before anything is allocated.
  CZVBuffer faux("\xFF\xFF\xFF\x7F", 4);
  EXPECT_FALSE(faux.bLitSimpleBuffer(lu));

  CZVBuffer a;
  a.Adopte(source);
  EXPECT_EQ(a.nGetTaille(), 3u);
  EXPECT_EQ(source.nGetTaille(), 0u);
  CZVBuffer t;
  t.Transfere(a);
  EXPECT_EQ(t.nGetTaille(), 3u);
  EXPECT_EQ(a.nGetTaille(), 0u);
}

TEST(ZVBuffer, ReadsABlockIntoAnotherBuffer) {
  CZVBuffer b;
  const uint32_t n = 3;
  b.bEcritValeur(n);
  b.bEcrit("abc", 3);
  b.bEcritValeur(uint32_t{0});
  b.bEcritValeur(uint32_t{99});  // a count past the data
  b.bEcrit("x", 1);
  b.PositionneDebut(0);
  CZVBuffer d;
  d.bEcrit("old", 3);
  ASSERT_TRUE(b.LitBloc(d));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.pGetDonnees()), d.nGetTaille()), "abc");
  EXPECT_EQ(d.nGetPosition(), 0u);
  ASSERT_TRUE(b.LitBloc(d));
  EXPECT_EQ(d.nGetTaille(), 0u);
  EXPECT_FALSE(b.LitBloc(d));
  EXPECT_EQ(d.nGetTaille(), 0u);
}

}  // namespace
