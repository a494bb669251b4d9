#include "base/string/tstring.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string/lien_vm_test.h"

namespace {

TEST(TString, CopiesAndEmptyResults) {
  CTString s;
  EXPECT_STREQ(s.pszGet(), L"");
  s.CopieN(L"ab", 3);
  EXPECT_STREQ(s.pszGet(), L"ab");
  s.Copie(L"");
  EXPECT_EQ(s.nLongueur(), 0);
  s = L'x';
  EXPECT_STREQ(s.pszGet(), L"x");
  s = L'\0';
  EXPECT_EQ(s.nLongueur(), 0);
  s.CopieConcatene(L"a", nullptr, L"b", L"c");
  EXPECT_STREQ(s.pszGet(), L"abc");
  s.CopieConcatene(s.pszGet(), s.pszGet());
  EXPECT_STREQ(s.pszGet(), L"abcabc");
  s.CopieDepuisA("\x80z", -1, 1252);
  EXPECT_STREQ(s.pszGet(), L"\x20AC" L"z");
  CTString t(s);
  t = t;
  EXPECT_STREQ(t.pszGet(), L"\x20AC" L"z");
  EXPECT_EQ(t.nChercheTexte(L"z"), 1);
  CTString vide;
  EXPECT_EQ(vide.nChercheTexte(L"a"), -1);
  EXPECT_EQ(vide.cGetCaractere(0), 0);
}

TEST(TString, EditingOperations) {
  CTString s(L"hello");
  s.Insere(L"XY", -1, 2);
  EXPECT_STREQ(s.pszGet(), L"heXYllo");
  s.Insere(L"!", 1, 99);
  EXPECT_STREQ(s.pszGet(), L"heXYllo!");
  s.Supprime(2, 2);
  EXPECT_STREQ(s.pszGet(), L"hello!");
  s.Supprime(4, 100);
  EXPECT_STREQ(s.pszGet(), L"hell");
  s.Ajoute(s.pszGet());
  EXPECT_STREQ(s.pszGet(), L"hellhell");
  s.AjouteN(L"abc\0def", 5);
  EXPECT_STREQ(s.pszGet(), L"hellhellabc");
  s.Tronque(0);
  EXPECT_STREQ(s.pszGet(), L"");
  s = L"  a b  ";
  s.SupprimeEspacesFin();
  EXPECT_STREQ(s.pszGet(), L"  a b");
  s = L"**a*b**";
  s.ElagueCaractere(L'*');
  EXPECT_STREQ(s.pszGet(), L"a*b");
  s.FixeLongueur(5, L'.');
  EXPECT_STREQ(s.pszGet(), L"a*b..");
  EXPECT_STREQ(s.Gauche(2).pszGet(), L"a*");
  EXPECT_STREQ(s.Droite(3).pszGet(), L"b..");
  EXPECT_STREQ(s.Droite(30).pszGet(), L"a*b..");
  s.RemplaceCaractere(L'.', L'-', 4);
  EXPECT_STREQ(s.pszGet(), L"a*b.-");
  s.SetEntier(-42);
  EXPECT_STREQ(s.pszGet(), L"-42");
}

TEST(TString, SearchAndReplace) {
  CTString s(L"Un deux UN trois un");
  EXPECT_EQ(s.nChercheTexte(L"un"), 17);
  EXPECT_EQ(s.nChercheTexteSansCasse(L"un", 1), 8);
  EXPECT_EQ(s.nCompteOccurrences(L"U"), 2);
  s.Remplace(L"un", L"1", true, 0);
  EXPECT_STREQ(s.pszGet(), L"1 deux 1 trois 1");
  s.RemplaceAvecCasse(L"1", L"", 1);
  EXPECT_STREQ(s.pszGet(), L"1 deux  trois ");
  // A result of 2,000 characters.
  CTString grand(std::wstring(1000, L'a').c_str());
  grand.Remplace(L"a", L"bb", false, 0);
  EXPECT_EQ(grand.nLongueur(), 2000);
  EXPECT_EQ(grand.nCompteOccurrences(L"bb"), 1000);
  CTString partie;
  const CTString liste(L"a;;bc;d");
  EXPECT_TRUE(liste.bExtraitChaine(2, L';', partie));
  EXPECT_STREQ(partie.pszGet(), L"bc");
  EXPECT_TRUE(liste.bExtraitChaine(1, L";", partie));
  EXPECT_STREQ(partie.pszGet(), L"");
  EXPECT_FALSE(liste.bExtraitChaine(4, L';', partie));
  EXPECT_TRUE(liste.bCommencePar(L"a;"));
  EXPECT_TRUE(liste.bFinitPar(L";d"));
  EXPECT_FALSE(liste.bFinitPar(L"xa;;bc;d"));
  EXPECT_TRUE(CTString().bEgal(nullptr));
}

TEST(TString, LocaleEqualityIgnoresCaseAndAccents) {
  LieMachineVirtuelle();
  const CTString s(L"Élève");
  EXPECT_TRUE(s.bEgalSansCasseNiAccent(L"ELEVE"));
  EXPECT_FALSE(s.bEgalSansCasseNiAccent(L"ELEVES"));
  EXPECT_TRUE(s.bFinitParSansCasseNiAccent(L"EVE"));
}

TEST(TString, FormattingMeasuresThenWrites) {
  CTString s;
  EXPECT_EQ(s.nFormate(L"%s-%S-%d", L"a", "b", 7), 5);
  EXPECT_STREQ(s.pszGet(), L"a-b-7");
  EXPECT_EQ(s.nFormate(L"%.300f", 1e300), 602);
  EXPECT_EQ(s.nLongueur(), 602);
  EXPECT_EQ(s.nFormate(L""), 0);
  EXPECT_EQ(s.nLongueur(), 0);
}

TEST(TString, PartsTrimmingAndAppends) {
  const CTString s(L"ab", L"c", L"d");
  EXPECT_STREQ(s.pszGet(), L"abcd");
  EXPECT_STREQ(s.Milieu(2).pszGet(), L"cd");
  EXPECT_STREQ(s.Milieu(5).pszGet(), L"");
  EXPECT_STREQ(s.Milieu(4).pszGet(), L"");
  EXPECT_STREQ(s.Milieu(1, 10).pszGet(), L"bcd");
  EXPECT_STREQ(s.Milieu(1, 2).pszGet(), L"bc");
  EXPECT_STREQ(CTString().Milieu(0, 3).pszGet(), L"");

  CTString t(L" \t x y\n ");
  t.SupprimeEspaces();
  EXPECT_STREQ(t.pszGet(), L"x y");
  CTString blanc(L" \t");
  blanc.SupprimeEspaces();
  EXPECT_STREQ(blanc.pszGet(), L"");

  CTString u(L"ab");
  u += u;
  u += CTString();
  EXPECT_TRUE(u.bEgal(CTString(L"abab")));
  EXPECT_FALSE(u.bEgal(CTString()));
  EXPECT_TRUE(CTString().bEgal(CTString(L"")));
}

TEST(TString, PrefixIgnoringCaseAndAccents) {
  LieMachineVirtuelle();
  EXPECT_TRUE(CTString(L"abc").bCommenceParSansCasseNiAccent(L"AB"));
  EXPECT_FALSE(CTString(L"a").bCommenceParSansCasseNiAccent(L"AB"));
  EXPECT_TRUE(CTString(L"\u00e9l\u00e8ve").bCommenceParSansCasseNiAccent(L"ELE"));
  EXPECT_TRUE(CTString().bCommenceParSansCasseNiAccent(L""));
  EXPECT_FALSE(CTString().bCommenceParSansCasseNiAccent(L"a"));
  CTString s(L"AbC");
  s.ConvertitSansCasse();
  EXPECT_TRUE(s.bEgal(L"ABC"));
}

// Appending formatted text of any length: the estimate is only a start.
TEST(TString, AppendFormattedHasNoFixedBound) {
  CTString s(L"n=");
  s.AjouteFormate(L"%d/%s", 42, L"x");
  EXPECT_STREQ(s.pszGet(), L"n=42/x");
  const std::wstring sLong(5000, L'z');
  s.AjouteFormate(L"%s%.300f", sLong.c_str(), 1e300);
  EXPECT_EQ(s.nLongueur(), 6 + 5000 + 602);
  s.AjouteFormate(L"");
  EXPECT_EQ(s.nLongueur(), 6 + 5000 + 602);
}

TEST(TString, FromLatinTextAndLastCharacter) {
  CTString s("caf\xE9");
  EXPECT_STREQ(s.pszGet(), L"caf\u00E9");
  EXPECT_EQ(CTString(L"a/b/c").nChercheDernierCaractere(L'/'), 3);
  EXPECT_EQ(CTString(L"abc").nChercheDernierCaractere(L'/'), -1);
  EXPECT_EQ(CTString().nChercheDernierCaractere(L'/'), -1);
}

}  // namespace
