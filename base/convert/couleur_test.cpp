#include "base/convert/couleur.h"

#include <gtest/gtest.h>

#include "base/convert/couleur_palette.h"

TEST(CouleurTexte, Formes) {
  struct {
    const char* pszTexte;
    uint32_t dwCouleur;
    double dOpacite;
  } cas[] = {
      {" # f 0\t0 ", 0x0000FF, -1},
      {"transparent", 0, 0},
      {"#abcd", 0xCCBBAA, 221 / 255.0},
      {"#ff000080", 0x0000FF, 128 / 255.0},
      {"#102030", 0x302010, -1},
      {"rgb(1, 2, 3)", 0x030201, -1},
      {"rgb(0,0,0,-1)", 0, -1},
      {"rgb(0,0,0,0.5)", 0, 0.5},
      {"rgba(255,255,255,1)", 0xFFFFFF, 1},
  };
  for (const auto& c : cas) {
    double dOpacite = 42;
    EXPECT_EQ(dwCouleurDepuisTexte(c.pszTexte, &dOpacite), c.dwCouleur) << c.pszTexte;
    EXPECT_DOUBLE_EQ(dOpacite, c.dOpacite) << c.pszTexte;
  }
  const char* apszRefus[] = {nullptr,       "",  "   ",  " transparent", "rgb(256,0,0)", "rgba(0,0,0,1.5)",
                             "rgb(-1,0,0)", "#", "#g00", "rouge",        "rgba(1,2,3)"};
  for (const char* psz : apszRefus) {
    double dOpacite = 42;
    EXPECT_EQ(dwCouleurDepuisTexte(psz, &dOpacite), kSansCouleur) << (psz != nullptr ? psz : "null");
    EXPECT_EQ(dOpacite, 42);
  }
}

TEST(CouleurHSL, AllerEtRetour) {
  double h;
  double s;
  double l;
  CouleurRGBVersHSL(&h, &s, &l, 255, 0, 0);
  EXPECT_DOUBLE_EQ(h, 0);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_DOUBLE_EQ(l, 0.5);
  EXPECT_EQ(dwCouleurDepuisHSL(h, s, l), 0x0000FFu);
  CouleurRGBVersHSL(&h, &s, &l, 128, 128, 128);
  EXPECT_DOUBLE_EQ(s, 0);
  EXPECT_EQ(dwCouleurDepuisHSL(h, s, l), 0x808080u);
  // Blue: hue 2/3 → 170, saturation 255, lightness 127.5 → 127 (a half goes down).
  EXPECT_EQ(dwCouleurVersHSL(0xFF0000), 0x7FFFAAu);
  for (uint32_t dw : {0x123456u, 0x00FF00u, 0xABCDEFu, 0x010203u}) {
    CouleurRGBVersHSL(&h, &s, &l, static_cast<int32_t>(dw & 0xFF), static_cast<int32_t>(dw >> 8 & 0xFF),
                      static_cast<int32_t>(dw >> 16));
    EXPECT_EQ(dwCouleurDepuisHSL(h, s, l), dw);
  }
}

namespace {

class PaletteTest : public IPaletteCouleurs, public IEntreePalette {
 public:
  void vAjouteReference() override { ++nRef; }
  void vLibere() override { --nRef; }
  IEntreePalette* vpGetEntree(int64_t nIndex) override {
    if (nIndex != 3) return nullptr;
    vAjouteReference();
    return this;
  }
  uint32_t* vpdwCouleur(const STCouleurPalette&) override { return &dwEntree; }
  uint32_t vdwCouleur(const STCouleurPalette&) override { return dwEntree; }
  int nRef = 0;
  uint32_t dwEntree = 0x00AA00;
};

}  // namespace

TEST(CouleurPalette, ReferencesEtCouleurEffective) {
  PaletteTest palette;
  {
    STCouleurPalette a;
    InitCouleurCSS(a, 0x112233);
    EXPECT_TRUE(bCouleurDirecte(a));
    SetPaletteCouleur(a, &palette);
    EXPECT_EQ(palette.nRef, 1);
    EXPECT_EQ(dwGetValeurCouleurPalette(a), 0x112233u);
    a.nIndexPalette = 3;
    EXPECT_EQ(dwGetValeurCouleurPalette(a), 0x00AA00u);
    EXPECT_EQ(pdwGetCouleurPalette(a), &palette.dwEntree);
    a.nIndexPalette = 4;  // the palette has no such entry
    EXPECT_EQ(pdwGetCouleurPalette(a), &a.dwCouleur);
    EXPECT_EQ(palette.nRef, 1);

    STCouleurPalette b;
    InitCopieCouleurPalette(b, a);
    EXPECT_EQ(palette.nRef, 2);
    CopieCouleurPalette(b, b);
    EXPECT_EQ(palette.nRef, 2);
    SetCouleurDirecte(b, 0x445566);
    EXPECT_EQ(b.nIndexPalette, -1);
    EXPECT_EQ(b.pPalette, &palette);
    InitCouleurCSS(b, 0);
    EXPECT_EQ(palette.nRef, 1);
  }
  EXPECT_EQ(palette.nRef, 0);
}

TEST(CouleurPalette, Egalite) {
  STCouleurPalette a;
  STCouleurPalette b;
  a.nIndexPalette = b.nIndexPalette = 5;
  a.dwCouleur = 1;
  b.dwCouleur = 2;
  EXPECT_TRUE(bCouleurPaletteEgale(a, b));
  a.nIndexPalette = b.nIndexPalette = -1;
  EXPECT_TRUE(bCouleurPaletteDifferente(a, b));
  b.dwCouleur = 1;
  b.nOpacite = 50;
  EXPECT_TRUE(bCouleurPaletteDifferente(a, b));
}

TEST(CouleurPalette, FormeSerialisee) {
  PaletteTest palette;
  STCouleurPalette a;
  SetPaletteCouleur(a, &palette);
  a.nIndexPalette = 3;
  a.nOpacite = 40;
  a.nOptions = 7;
  uint8_t ab[kTailleCouleurPalette];
  EcritCouleurPalette(a, ab);
  const uint8_t abAttendu[] = {1, 0, 0, 0, 0x00, 0xAA, 0x00, 0, 3, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0};
  EXPECT_EQ(0, memcmp(ab, abAttendu, sizeof ab));

  STCouleurPalette b;
  b.nOptions = 9;
  EXPECT_EQ(nLitCouleurPalette(b, ab, sizeof ab - 1), 0u);
  EXPECT_EQ(b.nIndexPalette, -1);
  EXPECT_EQ(nLitCouleurPalette(b, ab, sizeof ab), kTailleCouleurPalette);
  EXPECT_EQ(b.dwCouleur, 0x00AA00u);
  EXPECT_EQ(b.nIndexPalette, 3);
  EXPECT_EQ(b.nOpacite, 40);
  EXPECT_EQ(b.nOptions, 9);
  EXPECT_EQ(b.pPalette, nullptr);

  ab[0] = 0;  // version 0: no opacity
  EXPECT_EQ(nLitCouleurPalette(b, ab, 16), 16u);
  EXPECT_EQ(b.nOpacite, 100);
}
