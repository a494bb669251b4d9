#include "base/style/style_css.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/convert/couleur.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "base/style/couleur_css.h"

TEST(CouleurCSS, ValeursSpeciales) {
  EXPECT_EQ(dwCouleurReelle(0xF1000000), 0xFFFFFFu);
  EXPECT_EQ(dwCouleurReelle(0xF7900002), 0xFFFFFFu);
  EXPECT_EQ(dwCouleurReelle(0xF1000001), 0xF1000001u);
  EXPECT_EQ(dwCouleurReelle(0x00FF00), 0x00FF00u);
  EXPECT_EQ(dwCouleurReelle(kSansCouleur), 0xFFFFFFFFu);
  EXPECT_EQ(dwCouleurReelle(kCouleurHeritee), 0xFFFFFFFFu);
  EXPECT_EQ(dwCouleurReelle(kCouleurTransparente), kCouleurTransparente);
  EXPECT_EQ(dwCouleurAffichable(0x123456, false), 0x123456u);
  EXPECT_EQ(dwCouleurAffichable(kSansCouleur, false), 0xFFFFFFu);
  EXPECT_EQ(dwCouleurAffichable(kSansCouleur, true), 0xFFFFFFFFu);
}

TEST(CouleurCSS, Textes) {
  CTString s;
  FormateCouleurHTML(0x00332211, s);
  EXPECT_STREQ(s.pszGet(), L"#112233");
  EXPECT_STREQ(pszCouleurHTML(0x00332211).pszGet(), L"#112233");
  EXPECT_STREQ(pszCouleurHTMLA(0x00ABCDEF).pszGet(), "#EFCDAB");
  EXPECT_STREQ(pszCouleurCSS(0x00332211, s, 100), L"#112233");
  EXPECT_STREQ(pszCouleurCSS(0x00332211, s, 7), L"rgba(17,34,51, 0.07)");
  EXPECT_STREQ(pszCouleurCSS(0x00332211, s, 0), L"rgba(17,34,51, 0.0)");
  EXPECT_STREQ(pszCouleurCSS(0x00332211, s, 55), L"rgba(17,34,51, 0.55)");
  s = L"avant";
  EXPECT_STREQ(pszCouleurCSS(kCouleurHeritee, s, 100), L"inherit");
  EXPECT_STREQ(pszCouleurCSS(kCouleurTransparente, s, 50), L"transparent");
  EXPECT_STREQ(s.pszGet(), L"avant");
}

TEST(StyleCSS, UnitesPositionsAngles) {
  EXPECT_STREQ(pszNomUniteCSS(-2), L"inherit");
  EXPECT_STREQ(pszNomUniteCSS(-1), L"");
  EXPECT_STREQ(pszNomUniteCSS(8), L"px");
  EXPECT_STREQ(pszNomUniteCSS(9), L"%");
  EXPECT_STREQ(pszNomUniteCSS(10), L"");
  EXPECT_STREQ(pszPositionHorizontaleCSS(11), L"center");
  EXPECT_STREQ(pszPositionHorizontaleCSS(12), L"right");
  EXPECT_STREQ(pszPositionHorizontaleCSS(13), L"");
  EXPECT_STREQ(pszPositionVerticaleCSS(10), L"top");
  EXPECT_STREQ(pszPositionVerticaleCSS(1), L"em");
  EXPECT_STREQ(pszPositionVerticaleCSS(-5), L"");
  EXPECT_STREQ(pszUniteAngleCSS({90, 0}), L"deg");
  EXPECT_STREQ(pszUniteAngleCSS({1, 1}), L"rad");
  EXPECT_STREQ(pszUniteAngleCSS({1, 2}), L"");
}

TEST(StyleCSS, Decorations) {
  CTString s;
  EXPECT_STREQ(pszDecorationCSS(-2, s), L"inherit");
  EXPECT_STREQ(pszDecorationCSS(-1, s), L"none");
  EXPECT_STREQ(pszDecorationCSS(0, s), L"");
  EXPECT_STREQ(pszDecorationCSS(0x0A, s), L"underline line-through ");
  EXPECT_STREQ(pszDecorationCSS(0x1F, s), L"none underline overline line-through blink ");
}

TEST(StyleCSS, Nombres) {
  struct {
    double d;
    const wchar_t* psz;
  } cas[] = {
      {-1.5, L"-1.5"},         {-0.25, L"-0.25"}, {3, L"3"},
      {1.5, L"1.5"},           {2.0000004, L"2"}, {0.1234567, L"0.123457"},
      {1.9999999, L"2"},       {0, L"0"},         {1e15, L"1000000000000000"},
      {0.000001, L"0.000001"},
  };
  for (const auto& c : cas) {
    CTString s;
    EXPECT_STREQ(pszNombreCSS(s, c.d), c.psz) << c.d;
  }
}

TEST(StyleCSS, EntiersFormates) {
  struct {
    int32_t nValeur, nLargeur, nRemplissage, nCoupe, nBase;
    const wchar_t* psz;
  } cas[] = {
      {7, 3, 1, 0, 10, L"007"},     {7, 3, 2, 0, 10, L"700"},
      {7, 3, 0, 0, 10, L"7"},       {12345, 3, 0, 1, 10, L"345"},
      {12345, 3, 0, 2, 10, L"123"}, {12345, 3, 0, 0, 10, L"12345"},
      {12345, 0, 0, 1, 10, L""},    {255, 4, 1, 0, 16, L"00ff"},
      {-5, 3, 1, 0, 10, L"-05"},    {-2147483647 - 1, 0, 0, 0, 16, L"-80000000"},
  };
  for (const auto& c : cas) {
    CXYString<wchar_t> s(L"<");
    EXPECT_EQ(nAjouteEntierFormate(s, c.nValeur, c.nLargeur, c.nRemplissage, c.nCoupe, c.nBase), 0);
    EXPECT_EQ(std::wstring(s.pszGet()), std::wstring(L"<") + c.psz) << c.nValeur;
  }
}

namespace {

class StylePolice : public IStylePoliceCSS {
 public:
  explicit StylePolice(const wchar_t* psz) : m_psz(psz) {}
  const wchar_t* vpszFamillePolice() const override { return m_psz; }

 private:
  const wchar_t* m_psz;
};

}  // namespace

TEST(StyleCSS, ListesDePolices) {
  CTString s;
  EXPECT_STREQ(pszListePolicesCSS(L"  Arial  ,'Times New Roman', Courier New", s, nullptr),
               L"Arial, 'Times New Roman', 'Courier New'");
  EXPECT_STREQ(pszListePolicesCSS(nullptr, s, nullptr), L"");
  EXPECT_STREQ(pszListePolicesCSS(L"inherit", s, nullptr), L"inherit");
  const wchar_t* pszMarque = L"*##@NON DEFINI SURCHARGE@##*";
  EXPECT_STREQ(pszListePolicesCSS(pszMarque, s, nullptr), L"initial");
  const StylePolice vide(nullptr);
  EXPECT_STREQ(pszListePolicesCSS(pszMarque, s, &vide), L"initial");
  const StylePolice marque(L"'*##@NON DEFINI SURCHARGE@##*'");
  EXPECT_STREQ(pszListePolicesCSS(pszMarque, s, &marque), L"initial");
  const StylePolice herite(L"inherit");
  EXPECT_STREQ(pszListePolicesCSS(L"'*##@NON DEFINI SURCHARGE@##*'", s, &herite), L"inherit");
  const StylePolice parent(L"Segoe UI,serif");
  EXPECT_STREQ(pszListePolicesCSS(pszMarque, s, &parent), L"'Segoe UI', serif");
}

TEST(StyleCSS, Contexte) {
  int nBuffer = 0;
  stCONTEXTETEXTECSS st{nullptr, 42};
  InitContexteTexteCSS(st, &nBuffer);
  EXPECT_EQ(st.pBuffer, &nBuffer);
  EXPECT_EQ(st.nCompte, 0);
}
