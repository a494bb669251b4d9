// The builder: which elements an RTF text gives, with their texts, styles,
// tabs, pictures and rows.
#include "rtf/reader/constructeur_rtf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtf/reader/parseur_rtf.h"

namespace {

struct stElement {
  std::wstring sGenre;
  std::wstring sTexte;
  int32_t nStyle = 0;
};

std::wstring sGenre(CElemLogiqueRTF* p) {
  if (p->vpclGetTabulation() != nullptr) return L"tab";
  if (p->vpclGetSautDePage() != nullptr) return L"page";
  if (p->vpclGetTexte() != nullptr) return L"texte";
  if (p->vpclGetImage() != nullptr) return L"image";
  if (p->vpclGetParagraphe() != nullptr) return L"par";
  if (p->vpclGetBookmark() != nullptr) return L"signet";
  if (p->vpclGetTable() != nullptr) return L"ligne";
  return L"?";
}

std::vector<stElement> Elements(const std::vector<CElemLogiqueRTF*>& tab) {
  std::vector<stElement> r;
  for (CElemLogiqueRTF* p : tab) {
    stElement st{sGenre(p), p->vsGetTexteComplet(), 0};
    if (auto* q = p->vpclGetAvecStyle()) st.nStyle = q->nGetStyle();
    r.push_back(st);
  }
  return r;
}

class Constructeur : public ::testing::Test {
 protected:
  const std::vector<CElemLogiqueRTF*>& Lit(const std::string& sRtf) {
    m_p = std::make_unique<CParseurRTF>(sRtf);
    EXPECT_TRUE(m_p->bAnalyseDocument(&m_p->Document()));
    return m_p->Document().tab();
  }
  std::unique_ptr<CParseurRTF> m_p;
};

TEST_F(Constructeur, ParagraphMarksEndTheirText) {
  const auto r = Elements(Lit("{\\rtf1 a\\par b}"));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].sTexte, L"a\n");
  EXPECT_EQ(r[0].nStyle, 1);
  EXPECT_EQ(r[1].sTexte, L"b");
  EXPECT_EQ(r[1].nStyle, 0);
}

TEST_F(Constructeur, TextsAndTheirCharacters) {
  struct stCas {
    const char* pszRtf;
    std::vector<std::wstring> textes;
  };
  const stCas cas[] = {
      {"{\\rtf1 ab{\\b cd}ef}", {L"ab", L"cd", L"ef"}},
      {"{\\rtf1 \\u8364?x}", {L"\u20ACx"}},
      {"{\\rtf1 \\uc0\\u8364?}", {L"\u20AC?"}},
      {"{\\rtf1 \\u-3913?}", {L"\uF0B7"}},
      // A pair of surrogates is one character; a lone half the replacement.
      {"{\\rtf1 \\u-10179?\\u-8704?}", {L"\U0001F600"}},
      {"{\\rtf1 \\u-10179?x}", {L"\uFFFDx"}},
      {"{\\rtf1 a\\v hidden\\v0 b}", {L"ab"}},
      // A text element never spans a group end.
      {"{\\rtf1 a{\\v hidden}b}", {L"a", L"b"}},
      {"{\\rtf1 a\\~b\\endash c\\emdash}", {L"a\u00A0b_c\u2014"}},
      {"{\\rtf1 a\\line b}", {L"a\nb"}},
      {"{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0}", {L"\u0410"}},
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 \\'e9}", {L"\u00E9"}},
      {"{\\rtf1 \\pard\\intbl dropped\\par}", {}},
  };
  for (const stCas& c : cas) {
    std::vector<std::wstring> textes;
    for (const stElement& e : Elements(Lit(c.pszRtf))) textes.push_back(e.sTexte);
    EXPECT_EQ(textes, c.textes) << c.pszRtf;
  }
}

TEST_F(Constructeur, TabsKeepTheirStopsAndListTabsAreShorter) {
  const auto& tab = Lit("{\\rtf1\\deftab720{\\pntext 1.\\tab}\\tx1440 a\\tab b}");
  std::vector<int32_t> largeurs;
  for (CElemLogiqueRTF* p : tab) {
    if (auto* t = p->vpclGetTabulation()) largeurs.push_back(t->nGetTabulationDefaut());
  }
  EXPECT_EQ(largeurs, (std::vector<int32_t>{240, 720}));
}

TEST_F(Constructeur, PictureSizesFromGoalsAndScales) {
  const auto& tab = Lit(
      "{\\rtf1{\\pict\\pngblip\\picwgoal1440\\pichgoal720\\picscalex50 4a7f}"
      "{\\pict\\pngblip 4a7f}}");
  std::vector<std::pair<int32_t, int32_t>> tailles;
  for (CElemLogiqueRTF* p : tab) {
    if (auto* i = p->vpclGetImage()) {
      tailles.emplace_back(i->nGetLargeur(), i->nGetHauteur());
      EXPECT_EQ(i->sOctets(), std::string("\x4a\x7f"));
    }
  }
  EXPECT_EQ(tailles, (std::vector<std::pair<int32_t, int32_t>>{{720, 720}, {1440, 720}}));
}

TEST_F(Constructeur, RowsHoldTheirCells) {
  const auto& tab = Lit(
      "{\\rtf1 before\\par\\trowd\\trgaph108\\cellx1440\\cellx4320\\pard\\intbl A\\cell B\\cell\\row"
      "\\pard after}");
  const auto r = Elements(tab);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].sGenre, L"ligne");
  EXPECT_EQ(r[1].sTexte, L"A\tB\t\n");
  EXPECT_EQ(r[2].sTexte, L"after");
  auto* pCellules = tab[1]->vpGetCellules();
  ASSERT_EQ(pCellules->size(), 2u);
  EXPECT_EQ((*pCellules)[0]->nLargeur, 1440);
  EXPECT_EQ((*pCellules)[1]->nLargeur, 2880);
}

TEST_F(Constructeur, CellsBeyondTheCapJoinTheLast) {
  std::string s = "{\\rtf1\\trowd\\cellx100\\pard\\intbl ";
  for (int i = 0; i < kCellulesMaximum + 10; ++i) s += "x\\cell ";
  s += "\\row}";
  auto* pLigne = Lit(s)[0]->vpclGetTable();
  ASSERT_NE(pLigne, nullptr);
  EXPECT_LE(pLigne->vpGetCellules()->size(), static_cast<size_t>(kCellulesMaximum));
}

TEST_F(Constructeur, PageBreaksAndBookmarks) {
  const auto r = Elements(Lit("{\\rtf1 a{\\*\\bkmkstart s1}b{\\*\\bkmkend s1}\\page c}"));
  std::vector<std::wstring> genres;
  for (const auto& e : r) genres.push_back(e.sGenre);
  EXPECT_EQ(genres, (std::vector<std::wstring>{L"texte", L"signet", L"texte", L"signet", L"page", L"texte"}));
}

TEST_F(Constructeur, TextDocumentVariantMakesParagraphElements) {
  CParseurRtf2DocTT cl("{\\rtf1\\paperw16838\\paperh11906\\margl567 a\\par b}");
  ASSERT_TRUE(cl.bAnalyse(nullptr));
  const auto r = Elements(cl.Document().tab());
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].sTexte, L"a");
  EXPECT_EQ(r[1].sGenre, L"par");
  EXPECT_EQ(r[2].sTexte, L"b");
  EXPECT_EQ(cl.Paragraphes().size(), 1u);
  EXPECT_EQ(cl.Document().nLargeurPapier, 16838);
  EXPECT_EQ(cl.Document().nMargeGauche, 567);
  EXPECT_EQ(cl.Document().nFlagsPage, 3);
}

TEST(ParseurRtf, PlainTextOfADocument) {
  CParseurRTF cl("{\\rtf1 \\par a\\par b\\par}");
  std::wstring s;
  ASSERT_TRUE(cl.bGetTexte(s));
  EXPECT_EQ(s, L"a\r\nb\r\n");
}

}  // namespace
