#include "base/sort/delimited_part.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

struct Partie {
  bool bTrouvee;
  std::wstring texte;
};

Partie Cherche(int64_t n, const wchar_t* pszTexte, const wchar_t* pszSeparateur, int64_t nBorne = -1) {
  if (nBorne < 0) nBorne = static_cast<int64_t>(std::wcslen(pszTexte));
  const wchar_t* pszDebut = nullptr;
  int64_t nLongueur = -1;
  if (!bCherchePartieDelimitee(n, pszTexte, nBorne, pszSeparateur, &pszDebut, &nLongueur)) return {false, L""};
  EXPECT_GE(nLongueur, 0);
  return {true, std::wstring(pszDebut, static_cast<size_t>(nLongueur))};
}

TEST(CherchePartieDelimitee, PartsOfAText) {
  struct Cas {
    const wchar_t* pszTexte;
    const wchar_t* pszSeparateur;
    int64_t n;
    bool bTrouvee;
    const wchar_t* pszPartie;
  };
  const Cas cas[] = {
      {L"a,b,c", L",", 0, true, L"a"},
      {L"a,b,c", L",", 1, true, L"b"},
      {L"a,b,c", L",", 2, true, L"c"},
      {L"a,b,c", L",", 3, false, L""},
      {L"a,,c", L",", 1, true, L""},
      {L"a,b,", L",", 2, true, L""},
      {L"", L",", 0, true, L""},
      {L"", L",", 1, false, L""},
      {L"k1=v1;;k2=v2", L";;", 1, true, L"k2=v2"},
      {L"x\n§\ny\n§\nz", L"\n§\n", 2, true, L"z"},
      {L"aaa", L"aa", 1, true, L"a"},
      {L"2024-05-06T10:20", L"T", 1, true, L"10:20"},
      {L"abc", L"", 0, true, L"abc"},
      {L"abc", nullptr, 1, false, L""},
  };
  for (const Cas& c : cas) {
    const Partie p = Cherche(c.n, c.pszTexte, c.pszSeparateur);
    EXPECT_EQ(p.bTrouvee, c.bTrouvee) << c.pszTexte << " #" << c.n;
    EXPECT_EQ(p.texte, c.pszPartie) << c.pszTexte << " #" << c.n;
  }
}

TEST(CherchePartieDelimitee, BoundHidesTheRestOfTheText) {
  EXPECT_EQ(Cherche(0, L"ab,cd", L",", 1).texte, L"a");
  EXPECT_FALSE(Cherche(1, L"ab,cd", L",", 2).bTrouvee);
  EXPECT_EQ(Cherche(1, L"ab,cd", L",", 4).texte, L"c");
  // A separator straddling the bound is not seen.
  EXPECT_FALSE(Cherche(1, L"ab;;cd", L";;", 3).bTrouvee);
  EXPECT_EQ(Cherche(0, L"ab;;cd", L";;", 3).texte, L"ab;");
}

TEST(CherchePartieDelimitee, NullTextAndNegativeIndexAreRefused) {
  const wchar_t* pszDebut = nullptr;
  int64_t nLongueur = 7;
  EXPECT_FALSE(bCherchePartieDelimitee(0, nullptr, 3, L",", &pszDebut, &nLongueur));
  EXPECT_FALSE(bCherchePartieDelimitee(-1, L"a,b", 3, L",", &pszDebut, &nLongueur));
  EXPECT_EQ(nLongueur, 7);
}

}  // namespace
