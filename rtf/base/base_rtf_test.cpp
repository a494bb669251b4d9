#include "rtf/base/base_rtf.h"

#include <gtest/gtest.h>

#include "rtf/reader/table_rtf.h"

namespace {

TEST(BaseRtf, BoundedSearch) {
  const wchar_t* psz = L"abcdef";
  EXPECT_EQ(pszChercheTexteBorne(psz, L"", 6), psz);
  EXPECT_EQ(pszChercheTexteBorne(psz, nullptr, 6), psz);
  EXPECT_EQ(pszChercheTexteBorne(psz, L"cd", 4), psz + 2);  // ends exactly at the bound
  EXPECT_EQ(pszChercheTexteBorne(psz, L"cd", 3), nullptr);  // would end one after it
  EXPECT_EQ(pszChercheTexteBorne(psz, L"abcdefg", 6), nullptr);
}

TEST(BaseRtf, TextEdits) {
  wchar_t sz[] = L"!!!--";
  SupprimeCaracteresDebut(sz, L'!');
  EXPECT_STREQ(sz, L"--");
  wchar_t szTout[] = L"!!";
  SupprimeCaracteresDebut(szTout, L'!');
  EXPECT_STREQ(szTout, L"");
  wchar_t szAutre[] = L"a!";
  SupprimeCaracteresDebut(szAutre, L'!');
  EXPECT_STREQ(szAutre, L"a!");
  SupprimeCaracteresDebut(nullptr, L'!');
  CXYString<wchar_t> s;
  EXPECT_FALSE(bTermineParCaractere(s, L'/'));
  s.nAffecte(L"br/");
  EXPECT_TRUE(bTermineParCaractere(s, L'/'));
  EXPECT_EQ(wcConvertitCaractere('\x80', 0, 1252), L'\u20ac');
}

TEST(BaseRtf, HeapBlocks) {
  void* p = pAlloueBlocTas(nullptr, kBlocZero, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(static_cast<uint32_t*>(p)[-1], 0u);
  EXPECT_TRUE(bLibereBlocTas(nullptr, 0, p));
  auto* pb = static_cast<uint8_t*>(pAlloueBlocTas(nullptr, kBlocZero | kBlocExceptions, 64));
  EXPECT_EQ(pb[63], 0);
  EXPECT_EQ(reinterpret_cast<uint32_t*>(pb)[-1], 64u);
  bLibereBlocTas(nullptr, 0, pb);
}

TEST(BaseRtf, RecordOperations) {
  EXPECT_TRUE(bRectEgaux({1, 2, 3, 4}, {1, 2, 3, 4}));
  EXPECT_FALSE(bRectEgaux({1, 2, 3, 4}, {1, 2, 3, 5}));
  stBordureRTF a, b;
  b.nCouleur = 77;
  EXPECT_TRUE(bMemeBordure(a, b));
  b.nStyle = 2;
  EXPECT_FALSE(bMemeBordure(a, b));
  CRTFCell source, copie;
  source.nDroite = 1000;
  source.stHaut.nLargeur = 15;
  source.stHaut.nCouleur = 0x123456;
  source.nFondResolu = 9;
  copie.stHaut.nCouleur = 1;
  CopieDescriptionCellule(copie, source);
  EXPECT_EQ(copie.nDroite, 1000);
  EXPECT_EQ(copie.stHaut.nLargeur, 15);
  EXPECT_EQ(copie.stHaut.nCouleur, 1);
  EXPECT_EQ(copie.nFondResolu, 0);
  stLigneRTF ligneSource, ligne;
  ligneSource.nGauche = 300;
  ligneSource.nHauteurMesuree = 99;
  ligneSource.stBas.nLargeur = 4;
  ligneSource.stBas.nCouleur = 5;
  CopieDescriptionLigne(ligne, ligneSource);
  EXPECT_EQ(ligne.nGauche, 300);
  EXPECT_EQ(ligne.nHauteurMesuree, 0);
  EXPECT_EQ(ligne.stBas.nLargeur, 4);
  EXPECT_EQ(ligne.stBas.nCouleur, 0);
}

}  // namespace
