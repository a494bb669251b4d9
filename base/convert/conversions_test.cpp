#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "base/convert/desc_police.h"
#include "base/convert/entier_sous_chaine.h"
#include "base/convert/monnaie.h"

TEST(EntierSousChaine, LectureEtCompletion) {
  EXPECT_EQ(nLitEntierSousChaine(L"20241231", 4, 2, false), 12);
  EXPECT_EQ(nLitEntierSousChaine(L"2024", 2, 4, true), 2400);
  EXPECT_EQ(nLitEntierSousChaine(L"2024", 2, 4, false), 0);
  EXPECT_EQ(nLitEntierSousChaine(L"2024", 4, 2, true), 0);
  EXPECT_EQ(nLitEntierSousChaine(L" -7x", 0, 4, false), -7);
  EXPECT_EQ(nLitEntierSousChaine(nullptr, 0, 2, true), 0);
  EXPECT_EQ(nLitEntierSousChaine(L"", 0, 2, true), 0);
  EXPECT_EQ(nLitEntierSousChaine(L"9", 0, 30, true), 2147483647);
  EXPECT_EQ(nLitEntierSousChaineA("12", 0, 4, true), 1200);
  EXPECT_EQ(nLitEntierSousChaineA("123456", 1, 3, false), 234);
}

namespace {

std::wstring sTexte(const stMONNAIE& cy) {
  wchar_t sz[kTailleTexteMonnaie];
  CYVersTexte(sz, cy);
  return sz;
}

}  // namespace

TEST(Monnaie, TextesAllerEtRetour) {
  struct {
    const wchar_t* pszLu;
    const wchar_t* pszEcrit;
  } cas[] = {
      {L"-0.000001", L"-0.000001"},
      {L"12.3456789", L"12.345678"},
      {L"2.500000", L"2.5"},
      {L"3", L"3"},
      {L"  +7.", L"7"},
      {L"\uFF0D1.25", L"-1.25"},
      {L"\uFF0B4", L"4"},
      {L"0", L"0"},
      {L"12abc", L"12"},
      {L"604462909807314587.353087", L"604462909807314587.353087"},  // the largest magnitude
      {L"-604462909807314587.353087", L"-604462909807314587.353087"},
  };
  for (const auto& c : cas) {
    stMONNAIE cy{};
    ASSERT_EQ(CYDepuisTexte(cy, c.pszLu), &cy) << c.pszLu;
    EXPECT_EQ(sTexte(cy), c.pszEcrit) << c.pszLu;
  }
  stMONNAIE cy{};
  ASSERT_NE(CYDepuisTexte(cy, L"5"), nullptr);
  EXPECT_EQ(CYDepuisTexte(cy, L"604462909807314587.353088"), nullptr);
  EXPECT_EQ(CYDepuisTexte(cy, L"99999999999999999999999999"), nullptr);
  EXPECT_EQ(sTexte(cy), L"5");
}

TEST(Monnaie, Reels) {
  stMONNAIE cy{};
  ASSERT_NE(CYDepuisReel(cy, -1234.5678915), nullptr);
  EXPECT_EQ(sTexte(cy), L"-1234.567892");
  EXPECT_DOUBLE_EQ(dCYVersReel(cy), -1234.567892);
  EXPECT_EQ(CYDepuisReel(cy, 1e30), nullptr);
  EXPECT_EQ(CYDepuisReel(cy, NAN), nullptr);
  EXPECT_EQ(CYDepuisReel(cy, INFINITY), nullptr);
}

TEST(DescPolice, DefautsEtLOGFONT) {
  CDescPolice police;
  EXPECT_STREQ(police.szNom, L"Arial");
  EXPECT_EQ(police.nStyle, 1);
  EXPECT_EQ(police.dTaille, 12.0);
  EXPECT_EQ(police.dwCouleur, 0xFFFFFFFDu);
  EXPECT_EQ(police.nTailleEnregistrement, 192u);

  police.SetNom(L"0123456789012345678901234567890123456789");
  EXPECT_EQ(std::wcslen(police.szNom), 31u);
  police.SetNom(L"Courier New");
  police.nStyle = kPoliceGras | kPoliceItalique | kPoliceSouligne;
  police.nAngle = 45;
  police.dTaille = 10.7;
  stLOGFONT log;
  police.VersLOGFONT(log, 96);
  EXPECT_EQ(log.lfHeight, -13);  // 10 points at 96 dpi, rounded
  EXPECT_EQ(log.lfEscapement, 450);
  EXPECT_EQ(log.lfOrientation, 450);
  EXPECT_EQ(log.lfWeight, 700);
  EXPECT_EQ(log.lfItalic, 1);
  EXPECT_EQ(log.lfUnderline, 1);
  EXPECT_EQ(log.lfStrikeOut, 0);
  EXPECT_EQ(log.lfCharSet, 1);
  EXPECT_STREQ(log.lfFaceName, L"Courier New");

  log.lfStrikeOut = 1;
  log.lfCharSet = 0xEE;
  CDescPolice lue;
  lue.dwCouleur = 0x123456;
  lue.DepuisLOGFONT(log, 96, false);
  EXPECT_EQ(lue.nStyle, 18 + kPoliceItalique + kPoliceGras);
  EXPECT_DOUBLE_EQ(lue.dTaille, 10.0);
  EXPECT_EQ(lue.nAngle, 45);
  EXPECT_EQ(lue.nJeuCaracteres, 0xEE);
  EXPECT_EQ(lue.dwCouleur, 0x123456u);
  for (wchar_t& c : log.lfFaceName) c = L'x';  // no terminator
  lue.DepuisLOGFONT(log, 96, true);
  EXPECT_EQ(std::wcslen(lue.szNom), 31u);
  EXPECT_EQ(lue.dwCouleur, 0u);

  CDescPolice copie;
  copie.nTailleEnregistrement = 5;
  copie.Copie(lue);
  EXPECT_STREQ(copie.szNom, lue.szNom);
  EXPECT_EQ(copie.nStyle, lue.nStyle);
  EXPECT_EQ(copie.nTailleEnregistrement, 5u);
}
