#include "base/string/xystring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/string/lien_vm_test.h"
#include "base/string/nom_standard.h"
#include "base/string/xystring_array.h"

namespace {

using CChaine = CXYString<wchar_t>;
using CChaineA = CXYString<char>;

// Every changing operation, applied to one of two values sharing a buffer,
// must leave the other value and the shared buffer untouched.
struct stCasEcriture {
  const char* pszNom;
  std::function<void(CChaine&)> fnChange;
};

void VerifieCopieSurEcriture() {
  const stCasEcriture kCas[] = {
      {"nAffecte", [](CChaine& s) { s.nAffecte(L"xyz"); }},
      {"nAffecte soi-meme", [](CChaine& s) { s.nAffecte(s.pszGet() + 2); }},
      {"nAjoute", [](CChaine& s) { s.nAjoute(L"!"); }},
      {"nAjoute soi-meme", [](CChaine& s) { s.nAjoute(s.pszGet() + 1); }},
      {"nAjoutePlusieurs", [](CChaine& s) { s.nAjoutePlusieurs(2, L"a", s.pszGet()); }},
      {"nConcatene", [](CChaine& s) { s.nConcatene(2, s.pszGet(), L"b"); }},
      {"nReserve", [](CChaine& s) { s.nReserve(100); s.pGetTampon()[0] = L'Z'; }},
      {"nReserve plus petit", [](CChaine& s) { s.nReserve(2); }},
      {"nSetTaille", [](CChaine& s) { s.nSetTaille(3); s.pGetTampon()[0] = L'Z'; }},
      {"Tronque", [](CChaine& s) { s.Tronque(2); }},
      {"nFixeLongueur", [](CChaine& s) { s.nFixeLongueur(9, L'*'); }},
      {"Elague", [](CChaine& s) { s.Elague(L'-'); }},
      {"Remplace", [](CChaine& s) { s.Remplace(1, 2, L"QQ"); }},
      {"RemplaceTout", [](CChaine& s) { s.RemplaceTout(L"-", L"+"); }},
      {"nFormate", [](CChaine& s) { s.nFormate(L"%s%d", s.pszGet(), 5); }},
      {"nAjouteFormate", [](CChaine& s) { s.nAjouteFormate(L"%d", 5); }},
      {"nAjouteEntier", [](CChaine& s) { s.nAjouteEntier(-255, 16); }},
      {"nRepete", [](CChaine& s) { const wchar_t c = L'r'; s.nRepete(&c, sizeof c, 4); }},
      {"Vide", [](CChaine& s) { s.Vide(); }},
      {"nConvertitDepuisA", [](CChaine& s) { s.nConvertitDepuisA("abc", -1, 0, kPageCodeAucune, 1252); }},
  };
  for (const auto& cas : kCas) {
    CChaine a(L"--abc-");
    CChaine b(a);
    ASSERT_EQ(a.pGetTexte(), b.pGetTexte());
    ASSERT_EQ(a.nGetRef(), 2);
    const wchar_t* pPartage = a.pGetTexte();
    cas.fnChange(a);
    EXPECT_STREQ(b.pszGet(), L"--abc-") << cas.pszNom;
    EXPECT_EQ(b.pGetTexte(), pPartage) << cas.pszNom;
    EXPECT_EQ(b.nLongueur(), 6) << cas.pszNom;
    EXPECT_EQ(b.nGetRef(), a.pGetTexte() == pPartage ? 2 : 1) << cas.pszNom;
    EXPECT_NE(a.pGetTexte(), pPartage) << cas.pszNom;
  }
}

TEST(XYString, CopyOnWriteNeverWritesThroughASharedBuffer) { VerifieCopieSurEcriture(); }

TEST(XYString, CopyOnWriteWithTheMemoryService) {
  LieMachineVirtuelle();
  VerifieCopieSurEcriture();
}

TEST(XYString, UnsharedChangesStayInPlace) {
  CChaine s(L"abc");
  s.nReserve(64);
  const wchar_t* p = s.pGetTexte();
  s.nAjoute(L"def");
  s.nAjoute(s.pszGet());
  EXPECT_EQ(s.pGetTexte(), p);
  EXPECT_STREQ(s.pszGet(), L"abcdefabcdef");
  s.Tronque(4);
  EXPECT_EQ(s.pGetTexte(), p);
  EXPECT_STREQ(s.pszGet(), L"abcd");
}

// A text built by many small appends grows its buffer by a factor, not to
// the exact size each time: a handful of growths, whichever allocator.
TEST(XYString, AppendsGrowTheBufferGeometrically) {
  for (const bool bService : {false, true}) {
    if (bService) LieMachineVirtuelle();
    CXYString<char> s;
    int32_t nCroissances = 0;
    int32_t nCapacite = 0;
    for (int i = 0; i < 100000; ++i) {
      ASSERT_EQ(s.nAjoute("ab", 2), 0);
      if (s.nGetCapaciteOctets() != nCapacite) ++nCroissances;
      nCapacite = s.nGetCapaciteOctets();
    }
    EXPECT_EQ(s.nLongueur(), 200000);
    EXPECT_LT(nCroissances, 40) << (bService ? "memory service" : "C heap");
    // A shared buffer is still copied, never written through.
    CXYString<char> sPartage(s);
    ASSERT_EQ(s.nAjoute("c", 1), 0);
    EXPECT_EQ(sPartage.nLongueur(), 200000);
    EXPECT_EQ(s.nLongueur(), 200001);
    EXPECT_EQ(s.pszGet()[200000], 'c');
  }
}

TEST(XYString, EmptyResultsRelease) {
  CChaine s(L"abc");
  s.nAffecte(L"");
  EXPECT_EQ(s.pGetTexte(), nullptr);
  s = L"abc";
  s.nAffecte(L"abc", 0);
  EXPECT_EQ(s.pGetTexte(), nullptr);
  s = L"abc";
  s.Tronque(5);
  EXPECT_STREQ(s.pszGet(), L"abc");
  s.Tronque(0);
  EXPECT_EQ(s.pGetTexte(), nullptr);
  s = L"abc";
  s.Remplace(0, 3, L"x", 0);
  EXPECT_EQ(s.pGetTexte(), nullptr);
  s = L"xxx";
  s.Elague(L'x');
  EXPECT_EQ(s.pGetTexte(), nullptr);
  s.nConcatene(2, L"", nullptr);
  EXPECT_EQ(s.pGetTexte(), nullptr);
}

TEST(XYString, EditingOperations) {
  CChaine s;
  s.nFixeLongueur(3, L'*');
  EXPECT_STREQ(s.pszGet(), L"***");
  s = L"abcdef";
  s.nFixeLongueur(3, L'*');
  EXPECT_STREQ(s.pszGet(), L"abc");
  s = L"xxabcx";
  s.Elague(L'x');
  EXPECT_STREQ(s.pszGet(), L"abc");
  s.Remplace(1, 100, L"ZZ");
  EXPECT_STREQ(s.pszGet(), L"aZZ");
  s.Remplace(5, 1, L"no");
  EXPECT_STREQ(s.pszGet(), L"aZZ");
  s = L"a-b--c";
  s.RemplaceTout(L"-", L"==", 2);
  EXPECT_STREQ(s.pszGet(), L"a-b====c");
  EXPECT_EQ(s.nChercheTexte(L"=="), 3);
  EXPECT_EQ(s.nChercheTexte(L"==", 5), 5);
  EXPECT_EQ(s.nChercheTexte(L"==", 6), -1);
  EXPECT_EQ(s.nChercheTexte(L""), -1);
  s.nAjoutePlusieurs(3, L"1", nullptr, L"23");
  EXPECT_STREQ(s.pszGet(), L"a-b====c123");
  s.nAjouteEntier(-255, 16);
  EXPECT_STREQ(s.pszGet(), L"a-b====c123-ff");
  s.nFormate(L"%s=%S", L"k", "v");
  EXPECT_STREQ(s.pszGet(), L"k=v");
  CChaineA a;
  a.nPrintf("%s-%d", "x", 4);
  EXPECT_STREQ(a.pszGet(), "x-4");
  CChaine sGauche;
  sGauche.AffecteGauche(s, 1);
  EXPECT_STREQ(sGauche.pszGet(), L"k");
  EXPECT_STREQ(s.pszGet(), L"k=v");
}

TEST(XYString, Comparisons) {
  const CChaineA a("abc"), b("abd"), c("ab"), vide;
  EXPECT_LT(CXYStringBase::nCompare(a, b), 0);
  EXPECT_GT(CXYStringBase::nCompare(a, c), 0);
  EXPECT_EQ(CXYStringBase::nCompareN(a, b, 2), 0);
  EXPECT_LT(CXYStringBase::nCompare(vide, c), 0);
  EXPECT_EQ(CXYStringBase::nCompare(vide, CChaineA()), 0);
}

TEST(XYString, LimitsGive108AndKeepTheString) {
  CChaineA s("keep");
  EXPECT_EQ(s.nReserve(0x7FFFFF00), kCodeTropLong);
  EXPECT_STREQ(s.pszGet(), "keep");
  CChaine w(L"keep");
  EXPECT_EQ(w.nReserve(0x1FFFFFC0), kCodeTropLong);
  EXPECT_EQ(w.nSetTaille(0x1FFFFFC0), kCodeTropLong);
  EXPECT_STREQ(w.pszGet(), L"keep");
}

TEST(XYString, ConversionsRecordTheirCodePages) {
  CChaineA a;
  bool bDefaut = false;
  ASSERT_EQ(a.nConvertitDepuisW(L"\x20AC\x0100", -1, 0, '#', 1252, 0, &bDefaut), 0);
  EXPECT_STREQ(a.pszGet(), "\x80#");
  EXPECT_TRUE(bDefaut);
  EXPECT_EQ(a.nGetPageCode(), 1252);
  EXPECT_EQ(a.nGetFlags(), kFlagPageCodeConvertie);
  CChaine w;
  ASSERT_EQ(w.nConvertitDepuisXYA(a, 1251), 0);
  EXPECT_EQ(w.nGetFlags(), kFlagConvertieDepuisA);
  EXPECT_EQ(w.nGetPageCode(), 1251);
  EXPECT_EQ(w.nGetPageCodeAvant(), 1252);
  // A change in place forgets the conversion.
  w.nAjoute(L"x");
  EXPECT_EQ(w.nGetFlags(), 0);
  EXPECT_EQ(w.nGetPageCodeAvant(), 0);
  EXPECT_STREQ(sUTF8DepuisTexteW(L"\xE9\x1F600").pszGet(), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_STREQ(sChaineUnicodeDepuisUTF8("\xC3\xA9z").pszGet(), L"\xE9z");
  EXPECT_STREQ(sChaineUnicodeDepuisA("\x80", -1, -1).pszGet(), L"\x20AC");
  EXPECT_EQ(sChaineUnicodeDepuisUTF8(nullptr).pGetTexte(), nullptr);
  CChaineA sN;
  EXPECT_EQ(nUTF8DepuisTexteWN(sN, L"abc", 2), 0);
  EXPECT_STREQ(sN.pszGet(), "ab");
}

TEST(XYString, BinaryEndMarkCrossesWidths) {
  CChaine w(L"ab\xFFFFFFFF");
  w.SetFlags(kFlagMarqueFin);
  CChaineA a;
  ASSERT_EQ(a.nConvertitDepuisXYW(w, 1252), 0);
  ASSERT_EQ(a.nLongueur(), 3);
  EXPECT_EQ(static_cast<uint8_t>(a.pszGet()[2]), 0xFF);
  EXPECT_EQ(a.nGetFlags(), kFlagMarqueFin);
  CChaine retour;
  ASSERT_EQ(retour.nConvertitDepuisXYA(a, 1252), 0);
  ASSERT_EQ(retour.nLongueur(), 3);
  EXPECT_EQ(static_cast<uint32_t>(retour.pszGet()[2]), 0xFFFFFFFFu);
  // UTF-8 takes no special path: the marker becomes "?".
  const CChaineA u = sUTF8DepuisChaineW(w);
  EXPECT_STREQ(u.pszGet(), "ab?");
  // The other marks replace the flags word.
  w.SetFlags(kFlagMarque02 | kFlagMarque20);
  ASSERT_EQ(a.nConvertitDepuisXYW(w, 1252), 0);
  EXPECT_EQ(a.nGetFlags(), kFlagMarque20);
  a.Tronque(1);
  EXPECT_EQ(a.nGetFlags() & kFlagMarqueFin, 0);
}

TEST(XYString, SharesAcrossThreads) {
  const CChaine sOrigine(L"partage");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&sOrigine] {
      for (int i = 0; i < 2000; ++i) {
        CChaine s(sOrigine);
        s.nAjoute(L"!");
        ASSERT_STREQ(s.pszGet(), L"partage!");
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(sOrigine.nGetRef(), 1);
  EXPECT_STREQ(sOrigine.pszGet(), L"partage");
}

TEST(XYStringArray, GrowsAndReleasesItsShares) {
  const CChaine s(L"v");
  {
    CXYStringArray<wchar_t> tableau(2);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tableau.bAjoute(s));
    EXPECT_EQ(tableau.nGetCapacite(), 6);
    EXPECT_EQ(s.nGetRef(), 6);
    tableau.vAlloue(3);
    EXPECT_EQ(s.nGetRef(), 1);
    EXPECT_TRUE(tableau[2].bVide());
    tableau.bAjoute(s);
  }
  EXPECT_EQ(s.nGetRef(), 1);
}

TEST(NomStandard, StaticNameAndComputedForm) {
  static const wchar_t kNom[] = L"NOM";
  CNomStandardStatique nom(kNom);
  nom.vPrepareNomStandard();
  EXPECT_EQ(nom.pszGetNom(), kNom);
  EXPECT_EQ(nom.pszGetNomStandard(), kNom);
  LieMachineVirtuelle();
  CTNomStandard<CChaine, CChaine> calcule(L"Élément");
  calcule.vPrepareNomStandard();
  EXPECT_STREQ(calcule.pszGetNomStandard(), L"ELEMENT");
  CTNomStandard<CChaine, CChaine> vide(L"");
  vide.vPrepareNomStandard();
  EXPECT_STREQ(vide.pszGetNomStandard(), L"");
}

}  // namespace

TEST(XYStringAdditions, AppendThreeAndPointerOfNull) {
  CXYString<wchar_t> s;
  EXPECT_STREQ(s.pszGet(), L"");
  EXPECT_EQ(s.nAjoute3(L"a", nullptr, L"c"), 0);
  EXPECT_EQ(s.nAjoute3(L"d"), 0);
  EXPECT_STREQ(s.pszGet(), L"acd");
}
