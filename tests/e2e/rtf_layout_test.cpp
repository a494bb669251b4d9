// A test acting as another component: it gets the parser factory through
// the stand-in's service lookup, lays RTF out for destinations of 96 and 300
// pixels per inch, reads the rendered elements, searches, extracts ranges
// and draws through the stand-in's recording painter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/string/xystring.h"
#include "rtf/layout/interfaces_parseur.h"
#include "tests/e2e/rtf_component_fixture.h"
#include "vm/peintre.h"
#include "vm/zvvm.h"

extern "C" int64_t Execution(int32_t nCode, void* pArgument, void*, void*, void*);

namespace {

IServiceRacine* pclRacine() {
  return reinterpret_cast<IServiceRacine*>(
      Execution(kExecutionService, reinterpret_cast<void*>(7), nullptr, nullptr, nullptr));
}

int32_t nPixels(int32_t nTwips, int32_t nResolution) { return (nTwips * nResolution + 720) / 1440; }

// A picture's bytes as RTF writes them: the header of a 600 by 400 PNG.
std::string sImagePng() {
  const unsigned char a[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                             0,    0,   2,   0x58, 0,   0,    1,    0x90, 8, 2, 0, 0, 0};
  std::string s;
  char sz[3];
  for (unsigned char c : a) {
    std::snprintf(sz, sizeof sz, "%02x", c);
    s += sz;
  }
  return s;
}

class MiseEnPageRtf : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFabrique = static_cast<IParseurFactory*>(pclRacine()->vpGetServiceVM(2, 5, L"ParseurFactory", nullptr, nullptr));
    ASSERT_NE(m_pFabrique, nullptr);
    ASSERT_EQ(m_pFabrique->vnGetVersion(), 6);
  }
  void TearDown() override {
    for (IDestinationParseur* p : m_destinations) p->Release();
    for (IParseur* p : m_parseurs) p->vRelease();
    if (m_pFabrique != nullptr) m_pFabrique->vRelease();
  }
  IDestinationParseur* Destination(int32_t nResolution) {
    m_destinations.push_back(m_pFabrique->vpCreeDestination(nullptr, nResolution, nResolution, nullptr));
    return m_destinations.back();
  }
  IParseur* Parseur(const std::string& sRtf, int32_t nPremier = 0, int32_t nDernier = -1) {
    m_parseurs.push_back(m_pFabrique->vpCreeParseurRTF(sRtf.c_str(), nPremier, nDernier));
    return m_parseurs.back();
  }
  struct stRendu {
    std::wstring sGenre;
    tagRECT rc;
    std::wstring sTexte;
    int32_t anPlage[2];
  };
  std::vector<stRendu> Rendus(IParseur* p) {
    std::vector<stRendu> r;
    for (int32_t i = 0; i < p->vnGetNbElement(); ++i) {
      IElementParseur* e = p->vpGetElement(i);
      stRendu st{L"?", {}, L"", {0, 0}};
      e->GetRect(&st.rc);
      e->GetPlageCaracteres(st.anPlage);
      if (IElementParseurTexte* t = e->pclGetTexte()) {
        st.sGenre = L"texte";
        st.sTexte = t->pszGetTexte();
      } else if (e->pclGetImage() != nullptr) {
        st.sGenre = L"image";
      } else if (e->pclGetCadre() != nullptr) {
        st.sGenre = L"cadre";
      } else if (e->bEstSautDePage()) {
        st.sGenre = L"page";
      }
      r.push_back(st);
      e->Release();
    }
    return r;
  }

  IParseurFactory* m_pFabrique = nullptr;
  std::vector<IDestinationParseur*> m_destinations;
  std::vector<IParseur*> m_parseurs;
};

TEST_F(MiseEnPageRtf, LinesPerParagraphMarkAndTabsOnTheirStops) {
  for (int32_t nResolution : {96, 300}) {
    IParseur* p = Parseur("{\\rtf1\\pard\\tx1440 a\\tab b\\par c\\par}");
    ASSERT_TRUE(p->vbAnalyse(Destination(nResolution), {2000, 2000}));
    const auto r = Rendus(p);
    std::vector<std::wstring> textes;
    for (const auto& e : r) textes.push_back(e.sTexte);
    // a, the tab, b and its line feed on the first line; c and its line feed.
    EXPECT_EQ(textes, (std::vector<std::wstring>{L"a", L"b", L"\n", L"c", L"\n"}));
    EXPECT_EQ(r[1].rc.left, nPixels(1440, nResolution)) << nResolution;
    EXPECT_EQ(r[1].anPlage[0], 2);
    EXPECT_EQ(r[3].anPlage[0], 4);
    EXPECT_EQ(r[3].rc.left, 0);
  }
}

TEST_F(MiseEnPageRtf, CellRectanglesFromCellx) {
  const std::string sRtf =
      "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\trowd\\trgaph108\\trleft-108\\trrh400"
      "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx1440"
      "\\clcbpat1\\cellx4320\\pard\\intbl A\\cell B\\cell\\row}";
  for (int32_t nResolution : {96, 300}) {
    IParseur* p = Parseur(sRtf);
    ASSERT_TRUE(p->vbAnalyse(Destination(nResolution), {2000, 2000}));
    std::vector<stRendu> cadres;
    for (const auto& e : Rendus(p)) {
      if (e.sGenre == L"cadre") cadres.push_back(e);
    }
    ASSERT_EQ(cadres.size(), 2u);
    // Cell i runs from the previous right edge over its width in pixels;
    // the first starts at the row's left position when that is positive.
    struct stCas {
      int32_t nGauche;
      int32_t nLargeurTwips;
    };
    const int32_t l0 = nPixels(1440 + 108, nResolution);
    const stCas cas[] = {{0, 1440 + 108}, {l0, 2880}};
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(cadres[i].rc.left, cas[i].nGauche) << nResolution << " cell " << i;
      EXPECT_EQ(cadres[i].rc.right, cas[i].nGauche + nPixels(cas[i].nLargeurTwips, nResolution));
      EXPECT_EQ(cadres[i].rc.bottom - cadres[i].rc.top, nPixels(400, nResolution));
    }
    EXPECT_EQ(p->vnGetHauteur(m_destinations.back(), 2000), nPixels(400, nResolution));
  }
}

TEST_F(MiseEnPageRtf, PictureSizesAndPageBreaks) {
  const std::string sRtf = "{\\rtf1 a{\\pict\\pngblip\\picwgoal1440\\pichgoal720\\picscalex50 " + sImagePng() +
                           "}\\page b}";
  for (int32_t nResolution : {96, 300}) {
    IParseur* p = Parseur(sRtf);
    ASSERT_TRUE(p->vbAnalyse(Destination(nResolution), {5000, 5000}));
    const auto r = Rendus(p);
    std::vector<std::wstring> genres;
    for (const auto& e : r) genres.push_back(e.sGenre);
    EXPECT_EQ(genres, (std::vector<std::wstring>{L"texte", L"image", L"page", L"texte"}));
    EXPECT_EQ(r[1].rc.right - r[1].rc.left, nPixels(720, nResolution));
    EXPECT_EQ(r[1].rc.bottom - r[1].rc.top, nPixels(720, nResolution) + 1);
    IElementParseur* e = p->vpGetElement(1);
    IImagePNT* pImage = e->pclGetImage()->pGetImage();
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->vnGetLargeur(), 600);
    pImage->vRelease();
    e->Release();
    // The page break ends the line: b starts below the picture.
    EXPECT_EQ(r[3].rc.top, nPixels(720, nResolution) + 1);
  }
}

TEST_F(MiseEnPageRtf, SearchGivesTheRectanglesOfEveryPortion) {
  IParseur* p = Parseur("{\\rtf1 hello world\\line next world}");
  IDestinationParseur* d = Destination(96);
  ASSERT_TRUE(p->vbAnalyse(d, {1000, 1000}));
  tagRECT arc[8];
  STRectsTrouves stRects{arc, 8, 0};
  STRechercheTexteRtf st;
  st.pszMotif = L"WORLD";
  st.nOccurrence = 2;
  ASSERT_TRUE(p->vbRechercheTexte(d, {1000, 1000}, &st, &stRects));
  EXPECT_EQ(stRects.nNombre, 1);
  // A match over a line feed covers three portions, the last one included.
  st.pszMotif = L"d\nn";
  st.nOccurrence = 1;
  ASSERT_TRUE(p->vbRechercheTexte(d, {1000, 1000}, &st, &stRects));
  EXPECT_EQ(stRects.nNombre, 3);
  st.pszMotif = L"absent";
  EXPECT_FALSE(p->vbRechercheTexte(d, {1000, 1000}, &st, &stRects));
}

TEST_F(MiseEnPageRtf, RangesAndKeptLayouts) {
  IParseur* p = Parseur("{\\rtf1 abcdefghij{\\b klmnopqrst}uvwxyz}", 10, 20);
  IDestinationParseur* d = Destination(96);
  ASSERT_TRUE(p->vbAnalyse(d, {1000, 1000}));
  std::wstring s;
  for (const auto& e : Rendus(p)) s += e.sTexte;
  EXPECT_EQ(s, L"klmnopqrstu");
  IParseur* q = p->vpExtrait(2, 4);
  m_parseurs.push_back(q);
  ASSERT_TRUE(q->vbAnalyse(d, {1000, 1000}));
  s.clear();
  for (const auto& e : Rendus(q)) s += e.sTexte;
  EXPECT_EQ(s, L"mno");
  // Elements are made anew after a layout of another size.
  IElementParseur* e1 = p->vpGetElement(0);
  p->vMiseEnPage(d, {500, 500});
  IElementParseur* e2 = p->vpGetElement(0);
  EXPECT_NE(e1, e2);
  e1->Release();
  e2->Release();
}

TEST_F(MiseEnPageRtf, DrawingRecordsCellBordersAndBackgrounds) {
  IMainPnt* pMain = zvvm::pclCreeMainPnt();
  IPeintre* pPeintre = pMain->vpCreePeintre(800, 600, 4, 0);
  pMain->vLibere();
  IDestinationParseur* d = m_pFabrique->vpCreeDestinationPeintre(pPeintre);
  m_destinations.push_back(d);
  pPeintre->vRelease();
  IParseur* p = Parseur(
      "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\trowd\\trrh300"
      "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\clcbpat1\\cellx1440"
      "\\clbrdrt\\brdrs\\brdrcf2\\cellx2880\\pard\\intbl A\\cell B\\cell\\row}");
  ASSERT_TRUE(p->vbAnalyse(d, {800, 600}));
  zvvm::VidePeinture();
  p->vDessine(d, {10, 20, 810, 620});
  const auto ops = zvvm::astGetPeinture();
  ASSERT_GE(ops.size(), 6u);
  // The first cell: its background (red as 0x00BBGGRR), then one outline.
  EXPECT_EQ(ops[0].nGenre, zvvm::kPeintureRemplissage);
  EXPECT_EQ(ops[0].nCouleur, 0x0000FFu);
  EXPECT_EQ(ops[0].rc.left, 11);
  EXPECT_EQ(ops[0].rc.top, 21);
  EXPECT_EQ(ops[1].nGenre, zvvm::kPeintureRectangle);
  EXPECT_EQ(ops[1].rc.right, 10 + 96);
  EXPECT_EQ(ops[1].rc.bottom, 20 + 20);
  // The second: four lines, the top one blue, the unset sides not drawn.
  EXPECT_EQ(ops[2].nGenre, zvvm::kPeintureLigne);
  EXPECT_EQ(ops[2].nCouleur, 0xFF0000u);
  EXPECT_EQ(ops[2].nStyle, 0);
  EXPECT_EQ(ops[3].nStyle, 6);
}

TEST_F(MiseEnPageRtf, AnotherWidthUsesATemporaryLayout) {
  const std::string sImage = "{\\pict\\pngblip\\picwgoal720\\pichgoal720 " + sImagePng() + "}";
  IParseur* p = Parseur("{\\rtf1 " + sImage + sImage + sImage + "}");
  IDestinationParseur* d = Destination(96);
  ASSERT_TRUE(p->vbAnalyse(d, {200, 1000}));
  EXPECT_EQ(p->vnGetHauteur(d, 200), 49);
  // In a line 60 pixels wide, the second picture (48 pixels) overflows and
  // ends the line; the third starts the next one.
  EXPECT_EQ(p->vnGetHauteur(d, 60), 98);
  EXPECT_EQ(p->vnGetHauteur(d, 200), 49);
  EXPECT_EQ(p->vnGetLargeur(), 200);
  EXPECT_EQ(p->vnGetNbCaractere(d, {60, 60}), 2);
  EXPECT_EQ(p->vnGetNbCaractere(d, {200, 1000}), 3);
}

TEST_F(MiseEnPageRtf, ADestinationMakesItsPainterOnce) {
  const std::string sRtf = "{\\rtf1\\trowd\\clbrdrt\\brdrs\\cellx1440\\pard\\intbl A\\cell\\row}";
  IParseur* p = Parseur(sRtf);
  IDestinationParseur* d = Destination(96);
  ASSERT_TRUE(p->vbAnalyse(d, {500, 500}));
  const int32_t nAvant = zvvm::nNbPeintresCrees();
  zvvm::VidePeinture();
  p->vDessine(d, {0, 0, 500, 500});
  p->vDessine(d, {0, 0, 500, 500});
  EXPECT_EQ(zvvm::nNbPeintresCrees(), nAvant + 1);
  EXPECT_FALSE(zvvm::astGetPeinture().empty());
  // Without the painting service nothing is drawn.
  zvvm::SetPeintureAbsente(true);
  zvvm::VidePeinture();
  IDestinationParseur* d2 = Destination(96);
  p->vDessine(d2, {0, 0, 500, 500});
  zvvm::SetPeintureAbsente(false);
  EXPECT_TRUE(zvvm::astGetPeinture().empty());
}

}  // namespace
