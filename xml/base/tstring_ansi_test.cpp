#include "xml/base/tstring_ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(TStringAnsi, VideEtCopie) {
  CTStringAnsi s("abc");
  s.Copie("");
  EXPECT_TRUE(s.bEstVide());
  EXPECT_EQ(s.nGetLongueur(), 0);
  EXPECT_STREQ(s.pszGet(), "");
  s = "abc";
  s = s;
  EXPECT_STREQ(s.pszGet(), "abc");
  CTStringAnsi sLarge(L"été");
  EXPECT_STREQ(sLarge.pszGet(), "\xE9t\xE9");
}

TEST(TStringAnsi, ExtractionsEtRecherches) {
  const CTStringAnsi s("abcde");
  EXPECT_STREQ(s.Milieu(2, 10).pszGet(), "cde");
  EXPECT_TRUE(s.Milieu(6, 1).bEstVide());
  EXPECT_STREQ(s.Gauche(2).pszGet(), "ab");
  EXPECT_STREQ(s.Fin(3).pszGet(), "de");
  EXPECT_STREQ(CTStringAnsi("123ab").PrefixeDe("0123456789").pszGet(), "123");
  EXPECT_EQ(CTStringAnsi("aaa").nChercheDernierTexte("aa"), 1);
  EXPECT_EQ(CTStringAnsi("aaa").nChercheDernierTexte(""), -1);
  EXPECT_EQ(s.nChercheCaractere('c', 1), 2);
  EXPECT_EQ(s.nChercheCaractere('a', 1), -1);
  EXPECT_EQ(s.nChercheUnDe("xed"), 3);
  EXPECT_EQ(CTStringAnsi().nChercheTexte("a"), -1);
}

TEST(TStringAnsi, Modifications) {
  CTStringAnsi s("ab");
  s.FixeLongueur(4, 'x');
  EXPECT_STREQ(s.pszGet(), "abxx");
  s = "abcdef";
  s.FixeLongueur(4, 'x');
  EXPECT_STREQ(s.pszGet(), "abcd");
  s.Insere("12", -1, 2);
  EXPECT_STREQ(s.pszGet(), "ab12cd");
  s.Insere("zz", -1, 100);
  EXPECT_STREQ(s.pszGet(), "ab12cdzz");
  s.RemplaceTout("zz", "<->");
  EXPECT_STREQ(s.pszGet(), "ab12cd<->");
  s.RemplaceTout("", "x");
  s.Majuscules();
  EXPECT_STREQ(s.pszGet(), "AB12CD<->");
  CTStringAnsi sVide;
  sVide.AjouteCaractere(0);
  EXPECT_TRUE(sVide.bEstVide());
  sVide.nFormate("%d-%s", 7, "x");
  EXPECT_STREQ(sVide.pszGet(), "7-x");
}

TEST(TStringAnsi, Comparaisons) {
  const CTStringAnsi sVide;
  EXPECT_TRUE(sVide.bCommencePar(""));
  EXPECT_FALSE(sVide.bCommencePar("a"));
  EXPECT_TRUE(sVide.bEgal(nullptr));
  EXPECT_TRUE(CTStringAnsi("Abc").bEgalSansCasse("aBC"));
  EXPECT_TRUE(CTStringAnsi("Abc").bCommenceParSansCasse("ab"));
  EXPECT_FALSE(CTStringAnsi("Abc").bCommencePar("ab"));
}

}  // namespace
