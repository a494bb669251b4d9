// Styles written into RTF font tables, colour tables and running text, the
// style list's numbers, and the font cache's keys.
#include "rtf/export/css_rtf.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

CGenCSS_RTF Style(const wchar_t* pszPolice, int32_t nJeu) {
  CGenCSS_RTF st;
  st.sPolice = pszPolice;
  st.nJeu = nJeu;
  return st;
}

TEST(CssRtf, FontEntriesAndCharacterFormats) {
  struct stCas {
    CGenCSS_RTF st;
    int32_t nPolice;
    const char* pszEntree;
    const char* pszFormat;
  };
  CGenCSS_RTF gras = Style(L"Arial", 1);
  gras.nUniteTaille = 6;
  gras.rTaille = 10.5;
  gras.nGraisse = 2;
  gras.nDecoration = 2;
  const stCas cas[] = {
      {Style(L"", 1), 0, "{\\f0 }", "\\f0 "},
      {Style(L"Arial", 65001), 1, "{\\f1 Arial}", "\\f1 "},
      {Style(L"Arial", 177), 1, "{\\f1\\fcharset177 Arial}", "\\f1\\rtlch "},
      {gras, 2, "{\\f2 Arial}", "\\f2\\fs21\\b\\ul "},
  };
  for (const stCas& c : cas) {
    std::string s;
    c.st.vEcritEntreePolice(s, c.nPolice);
    EXPECT_EQ(s, c.pszEntree);
    s.clear();
    c.st.vEcritFormatCaractere(s, c.nPolice);
    EXPECT_EQ(s, c.pszFormat);
  }
}

TEST(CssRtf, ColoursAndTheStyleList) {
  CGenCSS_RTF sans = Style(L"Arial", 1);
  std::string s;
  sans.vEcritEntreeCouleur(s);
  EXPECT_EQ(s, " ;");
  s.clear();
  sans.vEcritCouleurTexte(s, 3);
  EXPECT_EQ(s, "");
  CGenCSS_RTF rouge = sans;
  rouge.nCouleur = 0x0000FF;
  s.clear();
  rouge.vEcritEntreeCouleur(s);
  rouge.vEcritCouleurTexte(s, 3);
  EXPECT_EQ(s, "\\red255\\green0\\blue0;\\cf3 ");
  CGenCSS_RTF vert = sans;
  vert.nCouleur = 0x00FF00;
  CListeStylesRTF liste;
  EXPECT_EQ(nAjouteStyleListe(liste, nullptr, false), -1);
  EXPECT_EQ(nAjouteStyleListe(liste, &sans, false), 0);
  EXPECT_EQ(nAjouteStyleListe(liste, &rouge, false), 1);
  EXPECT_EQ(nAjouteStyleListe(liste, &vert, false), 2);
  EXPECT_EQ(nAjouteStyleListe(liste, &rouge, false), 1);
  EXPECT_EQ(nAjouteStyleListe(liste, &rouge, true), 1);
  EXPECT_EQ(nAjouteStyleListe(liste, &vert, true), 2);
  // Styles differing only in the groups this model leaves out are equal.
  CGenCSS_RTF ombre = sans;
  ombre.SetOmbres(&ombre);
  EXPECT_TRUE(ombre.vbEgal(sans));
  EXPECT_EQ(ombre.nLitSerialise("x", 1), 0);
}

TEST(CssRtf, FontCacheKeys) {
  tagLOGFONTW a{};
  std::wcscpy(a.lfFaceName, L"Arial");
  tagLOGFONTW b = a;
  b.lfFaceName[5] = 0;
  b.lfFaceName[6] = L'x';  // past the terminator: not part of the key
  EXPECT_TRUE(CHashTableFont::bEgales(a, b));
  EXPECT_EQ(CHashTableFont::nHache(a), CHashTableFont::nHache(b));
  b.lfWeight = 700;
  EXPECT_FALSE(CHashTableFont::bEgales(a, b));
  CHashTableFont t;
  EXPECT_EQ(t.pCherche(a), nullptr);
}

}  // namespace
