#include "engine/base/text/memo_markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/string/tstring.h"

namespace {

struct Marqueur {
  int32_t nType;
  std::wstring sNom;
  int32_t nDebut;
  int32_t nLongueur;
  bool operator==(const Marqueur&) const = default;
};

using Table = std::unique_ptr<stTableMarqueurs, void (*)(stTableMarqueurs*)>;

Table NouvelleTable() { return Table(pAlloueTableMarqueurs(), LibereTableMarqueurs); }

std::vector<Marqueur> Lit(const stTableMarqueurs* p) {
  std::vector<Marqueur> v;
  wchar_t sz[64];
  Marqueur m;
  for (int32_t i = 0; bLitMarqueur(p, i, sz, 64, &m.nType, &m.nDebut, &m.nLongueur); ++i) {
    m.sNom = sz;
    v.push_back(m);
  }
  return v;
}

TEST(MemoMarkers, Scan) {
  struct Cas {
    const wchar_t* pszTexte;
    std::vector<Marqueur> attendus;
  };
  const Cas aCas[] = {
      {L"{ZVMemoBinaire('a.bin')}", {{0, L"a.bin", 0, 24}}},
      {L"X {zvmemobinaire('It''s','textfile')}", {{2, L"It's", 2, 35}}},
      {L"{ZVMemoBinaire('x','Other')}", {{0, L"x", 0, 28}}},
      {L"{ZVMemoBinaire(\"C.P\",'Champ')} {ZVMemoBinaire('t','ChampTexte')}",
       {{1, L"C.P", 0, 30}, {3, L"t", 31, 33}}},
      {L"{ ZVMemoBinaire ( 'sp' ) }", {{0, L"sp", 0, 26}}},
      {L"{ZVMemoBinair('x')}", {}},
      {L"SELECT '{ZVMemoBinaire(''x'')}'", {}},
      {L"SELECT 1 FROM t WHERE a = 2", {}},
      // A marker that fails part-way leaves no name behind for the next one.
      {L"{ZVMemoBinaire('a' x) {ZVMemoBinaire('b')}", {{0, L"b", 22, 20}}},
      {L"{ZVMemoBinaire('a')} 'unterminated", {{0, L"a", 0, 20}}},
      {L"{ZVMemoBinaire(123)}", {}},
  };
  Table t = NouvelleTable();
  ASSERT_NE(t, nullptr);
  for (const Cas& c : aCas) {
    const int32_t n = nAnalyseMarqueursMemo(t.get(), c.pszTexte);
    EXPECT_EQ(n, static_cast<int32_t>(c.attendus.size())) << c.pszTexte;
    EXPECT_EQ(Lit(t.get()), c.attendus) << c.pszTexte;
  }
}

TEST(MemoMarkers, MoreThanTheTableHoldsIsAnError) {
  std::wstring s;
  for (int i = 0; i < kMarqueursMax; ++i) s += L"{ZVMemoBinaire('f')},";
  Table t = NouvelleTable();
  EXPECT_EQ(nAnalyseMarqueursMemo(t.get(), s.c_str()), kMarqueursMax);
  s += L"{ZVMemoBinaire('one too many')}";
  EXPECT_EQ(nAnalyseMarqueursMemo(t.get(), s.c_str()), -1);
  EXPECT_EQ(t->nNombre, static_cast<uint32_t>(kMarqueursMax));
}

TEST(MemoMarkers, Replace) {
  wchar_t sz[128] = L"INSERT {ZVMemoBinaire('a')}, {ZVMemoBinaire('b')}";
  Table t = NouvelleTable();
  ASSERT_EQ(nAnalyseMarqueursMemo(t.get(), sz), 2);
  const int32_t nLongueur0 = t->astMarqueurs[0].nLongueur;
  const int32_t nDebut1 = t->astMarqueurs[1].nDebut;
  ASSERT_TRUE(bRemplaceMarqueur(t.get(), sz, 0, L"?", 128));
  EXPECT_EQ(t->astMarqueurs[1].nDebut, nDebut1 - (nLongueur0 - 1));
  ASSERT_TRUE(bRemplaceMarqueur(t.get(), sz, 1, L"{ZVMemoBinaire('B')}", 128));
  EXPECT_STREQ(sz, L"INSERT ?, {ZVMemoBinaire('B')}");
  EXPECT_FALSE(bRemplaceMarqueur(t.get(), sz, 2, L"?", 128));
  EXPECT_FALSE(bRemplaceMarqueur(t.get(), sz, 1, L"012345678901234567890123", 33));
  EXPECT_STREQ(sz, L"INSERT ?, {ZVMemoBinaire('B')}");
  EXPECT_TRUE(bRemplaceMarqueur(t.get(), sz, 1, L"0123456789012345678901", 33));
  EXPECT_EQ(std::wcslen(sz), 32u);
  wchar_t szCourt[4];
  int32_t nType = -1;
  EXPECT_TRUE(bLitMarqueur(t.get(), 0, szCourt, 4, &nType, nullptr, nullptr));
  EXPECT_STREQ(szCourt, L"a");
}

TEST(MemoMarkers, ExtractText) {
  CTString s;
  EXPECT_TRUE(bExtraitTexte(L"abcdef", 1, 3, s));
  EXPECT_STREQ(s.pszGet(), L"bc");
  EXPECT_TRUE(bExtraitTexte(L"abcdef", 0, 6, s));
  EXPECT_FALSE(bExtraitTexte(L"abcdef", 0, 7, s));
  EXPECT_FALSE(bExtraitTexte(L"abcdef", -1, 2, s));
  EXPECT_FALSE(bExtraitTexte(L"abcdef", 2, 2, s));
}

TEST(Tokenizer, StopsWhenACallbackSaysSo) {
  const stRAPPELSJETONS stRappels{nullptr,
                                  [](void* p, const wchar_t*, int32_t, int32_t, int32_t) {
                                    return ++*static_cast<int*>(p) < 3;
                                  },
                                  nullptr, nullptr};
  int n = 0;
  EXPECT_FALSE(bParcourtJetons(&n, L"a b c d", nullptr, 0, stRappels));
  EXPECT_EQ(n, 3);
  n = -100;
  EXPECT_TRUE(bParcourtJetons(&n, L"a  (b,c)  ", nullptr, 0, stRappels));
  EXPECT_EQ(n, -100 + 6);
}

}  // namespace
