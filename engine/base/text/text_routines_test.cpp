#include "engine/base/text/text_routines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ChercheOctets, TableOfCases) {
  struct Cas {
    std::string sMeule;
    std::string sMotif;
    ptrdiff_t nAttendu;  // -1: null
  };
  const Cas aCas[] = {
      {"abc", "", -1},
      {"", "a", -1},
      {"ab", "abc", -1},
      {"abc", "abc", 0},
      {"xaaa", "aaa", 1},  // two equal first bytes, overlapping run
      {"aaab", "aab", 1},
      {"xyzb", "b", 3},
      {"xyz", "q", -1},
      {"abababc", "ababc", 2},
      {std::string("a\0b\0c", 5), std::string("b\0c", 3), 2},  // bytes, not texts
      {"abcab", "ab", 0},
      {"xxab", "ab", 2},   // at the very end
      {"xxa", "ab", -1},   // the pattern would run past the end
  };
  for (const Cas& c : aCas) {
    const void* p = pChercheOctets(c.sMeule.data(), c.sMeule.size(), c.sMotif.data(), c.sMotif.size());
    if (c.nAttendu < 0)
      EXPECT_EQ(p, nullptr) << c.sMeule << " / " << c.sMotif;
    else
      EXPECT_EQ(p, c.sMeule.data() + c.nAttendu) << c.sMeule << " / " << c.sMotif;
  }
}

TEST(ChercheOctets, DoesNotReadPastTheGivenLength) {
  const char aMeule[] = {'x', 'a', 'b', 'c'};
  EXPECT_EQ(pChercheOctets(aMeule, 3, "abc", 3), nullptr);
  EXPECT_EQ(pChercheOctets(aMeule, 4, "abc", 3), aMeule + 1);
}

TEST(TextRoutines, WideAndValueHelpers) {
  wchar_t aTexte[] = L"abc-\u00e9z";
  EXPECT_EQ(pszMajusculesW(aTexte), aTexte);
  EXPECT_EQ(aTexte[0], L'A');
  EXPECT_EQ(aTexte[3], L'-');
  EXPECT_EQ(aTexte[5], L'Z');

  const wchar_t aSansFin[10] = {L'a', L'b', L'c', L'd', L'e', L'f', L'g', L'h', L'i', L'j'};
  EXPECT_EQ(nLongueurBorneeW(aSansFin, 10), 10u);
  EXPECT_EQ(nLongueurBorneeW(L"abc", 10), 3u);

  const unsigned char aGrosBoutiste[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};  // 1.0 written big-endian
  double d;
  std::memcpy(&d, aGrosBoutiste, sizeof d);
  EXPECT_EQ(dInverseOctets(d), 1.0);
  EXPECT_EQ(dInverseOctets(dInverseOctets(-2.5)), -2.5);

  const int32_t nStocke = 7;
  EXPECT_FALSE(bValeurDifferente(&nStocke, 7));
  EXPECT_TRUE(bValeurDifferente(&nStocke, -7));
  EXPECT_EQ(nLitValeur(&nStocke), 7);
}

}  // namespace
