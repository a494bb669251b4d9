#include "engine/base/text/string_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/string/lien_vm_test.h"

namespace {

std::vector<std::wstring> Contenu(const CTStringArray& t) {
  std::vector<std::wstring> v;
  for (int32_t i = 0; i < t.nGetNombre(); ++i) v.emplace_back(t[i]->pszGet());
  return v;
}

using V = std::vector<std::wstring>;

TEST(StringArray, AddInsertReplaceRemove) {
  CTStringArray t;
  t.vpAjoute(L"b");
  t.vpAjoute(CTString(L"d"));
  t.vpInsere(L"a", 0);
  t.vpInsere(L"c", 2);
  EXPECT_EQ(Contenu(t), (V{L"a", L"b", L"c", L"d"}));
  // The replaced string is deleted (the sanitizer build sees a leak otherwise).
  CTString** pPlace = t.vpRemplace(L"B", 1);
  EXPECT_EQ(*pPlace, t[1]);
  t.vSupprime(0);
  EXPECT_EQ(Contenu(t), (V{L"B", L"c", L"d"}));
  t.vRetireFin(0);
  EXPECT_EQ(t.nGetNombre(), 3);
  t.vRetireFin(2);
  EXPECT_EQ(Contenu(t), (V{L"B"}));
  EXPECT_EQ(t.vnSupprimeTout(), 1);
  EXPECT_EQ(t.nGetNombre(), 0);
}

TEST(StringArray, CopiesAreSeparateStrings) {
  CTStringArray t;
  t.vAjouteRepete(L"x", 3);
  ASSERT_EQ(t.nGetNombre(), 3);
  EXPECT_NE(t[0], t[1]);
  EXPECT_NE(t[0]->pszGet(), t[1]->pszGet());
  t.vAjouteTableau(t);  // a list added to itself doubles once
  EXPECT_EQ(t.nGetNombre(), 6);
  t.vpAjouteN(L"abcdef", 2);
  EXPECT_STREQ(t[6]->pszGet(), L"ab");
}

TEST(StringArray, RepeatedElementIsNeverDeletedTwice) {
  CTStringArray t;
  t.vpAjoute(L"old");
  CTString s(L"same");
  CTString* p = &s;
  t.vpInitRepeteElement(p, 4);
  ASSERT_EQ(t.nGetNombre(), 4);
  EXPECT_NE(t[0], t[3]);
  EXPECT_STREQ(t[3]->pszGet(), L"same");
  t.vSupprime(0);
  t.vnSupprimeTout();  // ASan reports a double delete if places shared a string
}

TEST(StringArray, Search) {
  LieMachineVirtuelle();
  CTStringArray t;
  t.vpAjoute(L"Alpha");
  t.vpAjoute(L"");
  t.vpAjoute(L"alpha");
  EXPECT_EQ(t.vnCherche(L"alpha", true, 0), 2);
  EXPECT_EQ(t.vnCherche(L"ALPHA", true, 0), -1);
  EXPECT_EQ(t.vnCherche(L"ALPHA", false, 0), 0);
  EXPECT_EQ(t.vnCherche(L"ALPHA", false, 1), 2);
  EXPECT_EQ(t.vnCherche(nullptr, true, 0), 1);
  EXPECT_EQ(t.vnCherche(L"alpha", true, 3), -1);
}

TEST(StringArray, Sorts) {
  CTStringArray t;
  t.vDecoupe(L"b,a,c", L",");
  t.vTrieDecroissant();
  EXPECT_EQ(Contenu(t), (V{L"c", L"b", L"a"}));
  t.vDecoupe(L"a,B", L",");
  t.vTrie();
  EXPECT_EQ(Contenu(t), (V{L"B", L"a"}));
  t.vTrieSansCasse();
  EXPECT_EQ(Contenu(t), (V{L"a", L"B"}));
}

TEST(StringArray, JoinAndSplit) {
  CTStringArray t;
  CTString s(L"kept");
  EXPECT_TRUE(t.vbJoint(s, L", "));
  EXPECT_STREQ(s.pszGet(), L"kept");
  t.vDecoupe(L"a,b,c", L",");
  EXPECT_TRUE(t.vbJoint(s, L", "));
  EXPECT_STREQ(s.pszGet(), L"a, b, c");
  EXPECT_TRUE(t.vbJoint(s, nullptr));
  EXPECT_STREQ(s.pszGet(), L"abc");

  struct Cas {
    const wchar_t* pszTexte;
    const wchar_t* pszSeparateur;
    V attendu;
  };
  const Cas aCas[] = {
      {L"a,,b,", L",", {L"a", L"", L"b", L""}},
      {L",a", L",", {L"", L"a"}},
      {L"abc", L",", {L"abc"}},
      {L"", L",", {}},
      {nullptr, L",", {}},
      {L"a--b-c", L"--", {L"a", L"b-c"}},
      {L"a,b", L"", {L"a,b"}},  // an empty separator must not loop forever
      {L"a,b", nullptr, {L"a,b"}},
  };
  for (const Cas& c : aCas) {
    t.vDecoupe(c.pszTexte, c.pszSeparateur);
    EXPECT_EQ(Contenu(t), c.attendu) << (c.pszTexte != nullptr ? c.pszTexte : L"(null)");
  }
}

TEST(StringPL, ElementsAndEmptying) {
  CTStringPL l;
  l.SetValeur(7);
  CTStringML* p = l.vpCreeElement(33);
  p->sTexte = L"texte";
  l.Ajoute(p);
  l.Ajoute(nullptr);
  l.Ajoute(l.vpCreeElement(*p, 17));
  l.Ajoute(l.vpCopieElement(*p));
  ASSERT_EQ(l.nGetNombre(), 4);
  EXPECT_EQ(l.pGetElement(2)->nValeur, 17);
  EXPECT_STREQ(l.pGetElement(2)->sTexte.pszGet(), L"texte");
  EXPECT_EQ(l.pGetElement(3)->nValeur, 33);
  // Created elements hold copies of the text.
  p->sTexte = L"autre";
  EXPECT_STREQ(l.pGetElement(2)->sTexte.pszGet(), L"texte");
  EXPECT_STREQ(l.pGetElement(3)->sTexte.pszGet(), L"texte");
  EXPECT_EQ(l.vnVide(), 4);
  EXPECT_EQ(l.nGetNombre(), 0);
  EXPECT_EQ(l.nGetValeur(), 0u);
}

TEST(StringPL, CodePageOfCharset) {
  const int32_t aCas[][2] = {{0, 1252}, {255, 1252}, {10, 1200}, {128, 932}, {204, 1251}, {238, 1250},
                             {65001, 65001}, {12001, 12001}, {1201, 1201}, {2, 0}, {-1, 0}};
  for (const auto& c : aCas) EXPECT_EQ(nCodePageDepuisCharset(c[0]), c[1]) << c[0];
}

}  // namespace

#include "base/buffer/zv_buffer.h"

namespace {

TEST(CTStringPLLecture, ReadsTextsByLanguageAndStopsOnShortData) {
  CZVBuffer b;
  b.bEcritValeur<uint32_t>(77);
  b.bEcritValeur<int32_t>(2);
  b.bEcritValeur<int32_t>(9);
  b.EcritChaineMarquee(L"Hello", false);
  b.bEcritValeur<int32_t>(12);
  b.EcritChaineMarquee(L"Résumé", false);
  b.PositionneDebut(0);
  CTStringPL liste;
  ASSERT_TRUE(liste.bLit(b, nullptr, 3));
  EXPECT_EQ(liste.nGetValeur(), 77u);
  ASSERT_EQ(liste.nGetNombre(), 2);
  EXPECT_STREQ(liste.pGetElement(1)->sTexte.pszGet(), L"Résumé");
  EXPECT_EQ(liste.pGetElement(1)->nValeur, 12);

  // A count far beyond the data reads what is there and fails.
  CZVBuffer faux;
  faux.bEcritValeur<uint32_t>(0);
  faux.bEcritValeur<int32_t>(0x7FFFFFFF);
  faux.PositionneDebut(0);
  EXPECT_FALSE(liste.bLit(faux, nullptr, 3));
  EXPECT_EQ(liste.nGetNombre(), 0);
}

}  // namespace
