// The logical document's elements and their layout: what each kind answers
// when placed, the lines a layout makes, and the destinations' conversions.
#include "rtf/layout/document_rtf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtf/layout/elements_rendus_rtf.h"
#include "rtf/layout/mise_en_page_rtf.h"

namespace {

class Document : public ::testing::Test {
 protected:
  ~Document() override { m_pDestination->Release(); }
  CElemLogiqueRTF_Texte* Texte(const std::wstring& s) {
    auto* p = new CElemLogiqueRTF_Texte(&m_doc);
    p->SetTexte(s);
    m_doc.Ajoute(p);
    return p;
  }
  int32_t nPlace(CElemLogiqueRTF* p, int32_t nDebut, int32_t nLargeur, int32_t& nConsommes, int32_t x = 0) {
    STContexteMiseEnPageRtf st;
    st.pDestination = m_pDestination;
    st.x = x;
    st.nLargeurRestante = nLargeur;
    st.nDebut = nDebut;
    STTaillePortionRtf stTaille;
    nConsommes = 0;
    const int32_t e = p->veMiseEnPage(st, stTaille, nConsommes);
    m_nLargeur = stTaille.cx;
    return e;
  }
  CDocumentRTF m_doc;
  CDestinationDC* m_pDestination = new CDestinationDC(96, 96);
  int32_t m_nLargeur = 0;
};

TEST_F(Document, TextPiecesEndAtLineFeedsAndCarriageReturns) {
  struct stCas {
    std::wstring sTexte;
    int32_t nDebut;
    int32_t nLargeur;
    int32_t nResultat;
    int32_t nConsommes;
  };
  const stCas cas[] = {
      {L"\n", 0, 100, kPlaceParagrapheVide, 1}, {L"ab\n", 0, 100, kPlaceAvantSaut, 2},
      {L"ab\n", 2, 100, kPlaceSautFinal, 1},   {L"a\nb", 0, 100, kPlaceAvantSaut, 1},
      {L"a\nb", 1, 100, kPlaceSautInterieur, 1}, {L"a\nb", 2, 100, kPlaceTout, 1},
      {L"abc", 0, 0, kPlaceTout, 0},           {L"abc", 1, 0, kPlaceRien, 0},
      {L"abc", 1, -5, kPlaceTout, 0},
      // A carriage return ends the piece as a line feed does.
      {L"a\rb", 0, 100, kPlaceAvantSaut, 1},   {L"a\rb", 1, 100, kPlaceSautInterieur, 1},
      {L"a\rb", 2, 100, kPlaceTout, 1},
  };
  for (const stCas& c : cas) {
    int32_t n = 0;
    EXPECT_EQ(nPlace(Texte(c.sTexte), c.nDebut, c.nLargeur, n), c.nResultat) << c.nDebut;
    EXPECT_EQ(n, c.nConsommes);
  }
}

TEST_F(Document, TabWidths) {
  auto* p = new CElemLogiqueRTF_Tabulation(&m_doc);
  m_doc.Ajoute(p);
  int32_t n = 0;
  EXPECT_EQ(nPlace(p, 0, 1000, n, 100), kPlaceTout);
  EXPECT_EQ(m_nLargeur, 44);
  // Too wide for the line: one unit taken, the line ends.
  EXPECT_EQ(nPlace(p, 0, 10, n, 100), kPlacePartieFinLigne);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(m_nLargeur, 44);
  p->AjouteTabulation(2880);
  nPlace(p, 0, 1000, n, 100);
  EXPECT_EQ(m_nLargeur, 92);
  // A default width of no pixel gives a tab of no width.
  auto* q = new CElemLogiqueRTF_Tabulation(&m_doc);
  m_doc.Ajoute(q);
  q->SetTabulationDefaut(5);
  EXPECT_EQ(nPlace(q, 0, 1000, n, 100), kPlaceTout);
  EXPECT_EQ(m_nLargeur, 0);
}

TEST_F(Document, CharacterCountsAndPlainText) {
  Texte(L"\n");
  Texte(L"a\nb");
  Texte(L"\n");
  auto* pPuce = Texte(L"\u2022");
  EXPECT_EQ(pPuce->vnGetNbCaracteres(0, -1), 0);
  std::wstring s;
  m_doc.GetTexte(s);
  EXPECT_EQ(s, L"a\r\nb\r\n\u2022");
  auto* pLigne = new CElemLogiqueRTF_Table(&m_doc);
  m_doc.Ajoute(pLigne);
  EXPECT_EQ(pLigne->vnGetNbCaracteres(0, -1), 1);
}

TEST_F(Document, ExtractionAndWords) {
  auto* p = Texte(L"abcdef");
  CElemLogiqueRTF* q = p->vpclExtrait(2, 1, false);
  EXPECT_EQ(q->vsGetTexteComplet(), L"cde");
  q->vnRelease();
  EXPECT_EQ(Texte(L"\n")->vpclExtrait(0, 0, true), nullptr);
  std::vector<STPlageMot> mots;
  Texte(L"a  b c")->vDecoupeMots({0, -1}, mots);
  ASSERT_EQ(mots.size(), 3u);
  EXPECT_EQ(mots[1].nDebut, 3);
  EXPECT_EQ(mots[2].nDebut, 5);
}

TEST_F(Document, WholeWordSearch) {
  STRechercheTexteRtf st;
  st.pszMotif = L"to";
  st.bMotEntier = 1;
  STPositionRtf stTrouve;
  auto* p = Texte(L"toto");
  EXPECT_FALSE(p->vbRechercheTexte(st, {p, 0}, stTrouve));
  auto* q = Texte(L"To be");
  ASSERT_TRUE(q->vbRechercheTexte(st, {q, 0}, stTrouve));
  EXPECT_EQ(stTrouve.nOffset, 0);
}

TEST(ImageHexa, Decoding) {
  struct stCas {
    std::string sTexte;
    size_t nLongueur;
    std::string sOctets;
  };
  const stCas cas[] = {{std::string("4a\n7F\0", 6), 6, "\x4a\x7f"},
                       {std::string("4a\n7F\0", 6), 5, "\x4a"},
                       {std::string("4g\0", 3), 3, "\x04"},
                       {std::string("g4\0", 3), 3, std::string(1, '\0')},
                       {std::string("4a\0" "7f", 5), 5, "\x4a"}};
  for (const stCas& c : cas) {
    std::string s;
    DecodeHexaImage(reinterpret_cast<const uint8_t*>(c.sTexte.data()), c.nLongueur, s);
    EXPECT_EQ(s, c.sOctets) << c.nLongueur;
  }
}

TEST_F(Document, LinesOfALayout) {
  Texte(L"a\nb");
  CMiseEnPageRtf mep;
  mep.Calcule(&m_doc, m_pDestination, 500);
  ASSERT_EQ(mep.nNbLignes(), 2u);
  EXPECT_EQ(mep.Ligne(0).tabPortions.size(), 1u);
  ASSERT_EQ(mep.Ligne(1).tabPortions.size(), 2u);
  EXPECT_EQ(mep.Ligne(1).tabPortions[0].nNombre, 1);
  EXPECT_TRUE(mep.bValide(m_pDestination, 500));
  EXPECT_FALSE(mep.bValide(m_pDestination, 501));
  mep.Calcule(&m_doc, m_pDestination, 0);
  EXPECT_EQ(mep.nNbLignes(), 1u);
  EXPECT_EQ(mep.nGetHauteur(), 0);
}

TEST_F(Document, TrailingSpacesAreSplitOff) {
  struct stCas {
    std::wstring sTexte;
    int32_t nGarde;
    int32_t nEspaces;
  };
  // A text of spaces only keeps one.
  const stCas cas[] = {{L"ab  ", 2, 2}, {L"   ", 1, 2}};
  for (const stCas& c : cas) {
    m_doc.Vide();
    Texte(c.sTexte);
    CMiseEnPageRtf mep;
    mep.Calcule(&m_doc, m_pDestination, 500);
    const auto& tab = mep.Ligne(0).tabPortions;
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].nNombre, c.nGarde);
    EXPECT_EQ(tab[1].nNombre, c.nEspaces);
    EXPECT_EQ(tab[1].nLargeur, 0);
  }
}

TEST(Destination, TwipsAndPixels) {
  struct stCas {
    int32_t nResolution;
    int32_t nTwips;
    int32_t nPixels;
  };
  const stCas cas[] = {{96, 1440, 96}, {96, 15, 1}, {300, 1440, 300}, {300, 108, 23}, {0, 1440, 0}};
  for (const stCas& c : cas) {
    CDestinationDC d(c.nResolution, c.nResolution);
    EXPECT_EQ(d.nTwipsVersPixels(c.nTwips, 1), c.nPixels);
    EXPECT_EQ(d.nTwipsVersPixels(c.nTwips, 0), c.nPixels);
  }
  CDestinationDC d(96, 96);
  EXPECT_EQ(d.nPixelsVersTwips(1, 1), 15);
  CDestinationDC a(96, 120), b(120, 96);
  EXPECT_TRUE(d.bEquivalent(&a));
  EXPECT_FALSE(d.bEquivalent(&b));
  EXPECT_FALSE(d.bEquivalent(nullptr));
}

}  // namespace
