// RTF into a text document through the parser factory that the stand-in's
// service lookup hands out, filled into a recording double of the model;
// and the conversion object (object 1) against the language functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "rtf/layout/interfaces_parseur.h"
#include "tests/e2e/doc_texte_double.h"
#include "tests/e2e/rtf_component_fixture.h"
#include "vm/zvvm.h"

extern "C" int64_t Execution(int32_t nCode, void* pArgument, void*, void*, void*);

namespace {

IParseurFactory* pclFabrique() {
  auto* pRacine = reinterpret_cast<IServiceRacine*>(
      Execution(kExecutionService, reinterpret_cast<void*>(7), nullptr, nullptr, nullptr));
  return static_cast<IParseurFactory*>(pRacine->vpGetServiceVM(2, 5, L"ParseurFactory", nullptr, nullptr));
}

// Fills the double from the RTF; false when the conversion fails.
bool bConvertit(const std::string& sRtf, doubledoc::CDocument& doc, CXError* pclErreur = nullptr) {
  IParseurFactory* f = pclFabrique();
  IParseurRtf2DocTT* p = f->vpCreeParseurRtf2DocTT(sRtf.c_str());
  IConvertisseurRtf2DocTT* c = f->vpCreeConvertisseurRtf2DocTT();
  const bool b = c->bConvertit(p, &doc, pclErreur);
  c->Release();
  p->Release();
  f->vRelease();
  return b;
}

TEST(RtfVersDocumentTexte, PageSetup) {
  struct stCas {
    const char* pszRtf;
    int32_t nLargeur, nHauteur;
    bool bPaysage;
    int32_t anMarges[4];
  };
  const stCas cas[] = {
      {"{\\rtf1 a}", 215873, 279365, false, {31746, 25396, 31746, 25396}},
      {"{\\rtf1\\paperw16838\\paperh11906\\margl567\\margr567\\margt567\\margb567 a}", 296966, 209982, true,
       {10000, 10000, 10000, 10000}},
  };
  for (const stCas& c : cas) {
    doubledoc::CDocument doc;
    ASSERT_TRUE(bConvertit(c.pszRtf, doc));
    EXPECT_EQ(doc.format.nLargeur, c.nLargeur);
    EXPECT_EQ(doc.format.nHauteur, c.nHauteur);
    EXPECT_EQ(doc.format.bPaysage, c.bPaysage);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.format.anMarges[i], c.anMarges[i]) << i;
  }
}

TEST(RtfVersDocumentTexte, ParagraphsTablesAndTextAfterThem) {
  struct stCas {
    const char* pszRtf;
    std::vector<std::wstring> lignes;
  };
  const stCas cas[] = {
      {"{\\rtf1 a\\par b\\par c\\par}", {L"a", L"b", L"c"}},
      {"{\\rtf1 a\\par\\par b}", {L"a", L"", L"b"}},
      {"{\\rtf1 a\\tab b\\line c}", {L"a\tb", L"c"}},
      {"{\\rtf1 before\\par\\trowd\\cellx1440\\cellx2880\\pard\\intbl A\\cell B\\par C\\cell\\row"
       "\\trowd\\cellx1440\\cellx2880\\pard\\intbl D\\cell E\\cell\\row\\pard after\\par}",
       {L"before", L"| A | B C |", L"| D | E |", L"after"}},
      {"{\\rtf1 a\\trowd\\row\\pard b}", {L"ab"}},
      {"{\\rtf1\\trowd\\cellx1440\\pard\\intbl A\\cell\\row\\trowd\\cellx1440\\cellx2880\\pard\\intbl B\\cell C\\cell"
       "\\row\\pard x}",
       {L"", L"| A |", L"", L"| B | C |", L"x"}},
  };
  for (const stCas& c : cas) {
    doubledoc::CDocument doc;
    ASSERT_TRUE(bConvertit(c.pszRtf, doc)) << c.pszRtf;
    EXPECT_EQ(doc.Description(), c.lignes) << c.pszRtf;
  }
}

TEST(RtfVersDocumentTexte, PicturesBookmarksAndCells) {
  doubledoc::CDocument doc;
  ASSERT_TRUE(bConvertit(
      "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}x{\\*\\bkmkstart m}"
      "{\\pict\\pngblip\\picwgoal1440\\pichgoal720 89504e470d0a1a0a0000000d4948445200000258000001900802000000}"
      "{\\*\\bkmkend m}y\\par\\trowd\\clbrdrt\\brdrs\\brdrw30\\clcbpat1\\clvertalc\\cellx1134\\pard\\intbl z\\cell\\row}",
      doc));
  std::vector<int> genres;
  for (const auto* p : doc.Elements()) genres.push_back(p->eGenre);
  using E = doubledoc::CElement;
  EXPECT_EQ(genres, (std::vector<int>{E::Texte, E::DebutSignet, E::Image, E::FinSignet, E::Texte}));
  const auto el = doc.Elements();
  EXPECT_EQ(el[2]->nLargeur, 25396);
  EXPECT_EQ(el[2]->nHauteur, 12698);
  EXPECT_GT(el[2]->nOctets, 0u);
  EXPECT_EQ(el[1]->nIdentifiant, el[3]->nIdentifiant);
  EXPECT_EQ(el[0]->sPolice, L"Arial");
  const auto& tableau = *doc.blocs[1].pTableau;
  EXPECT_EQ(tableau.colonnes, std::vector<int32_t>{20000});
  const auto& cellule = *tableau.lignes[0]->cellules[0];
  EXPECT_EQ(cellule.nFond, 0x0000FF);
  EXPECT_EQ(cellule.nAlignement, 2);
  EXPECT_EQ(cellule.anCouleurs[0], 0);
  EXPECT_EQ(cellule.anStyles[0], 2);
  EXPECT_EQ(cellule.anLargeurs[0], 529);
  EXPECT_EQ(cellule.anCouleurs[2], -1);
}

TEST(RtfVersDocumentTexte, FailuresAreReported) {
  doubledoc::CDocument doc;
  doc.bRefuseTableaux = true;
  CXError clErreur(nullptr);
  EXPECT_FALSE(bConvertit("{\\rtf1\\trowd\\cellx100\\pard\\intbl a\\cell\\row}", doc, &clErreur));
  EXPECT_EQ(clErreur.nGetNiveau(), 2);
  EXPECT_NE(std::wstring(clErreur.pszGetMessage()), L"");
  // A text the reader rejects (nested too deep) leaves the document as it was.
  doubledoc::CDocument intact;
  EXPECT_FALSE(bConvertit("{\\rtf1 " + std::string(20000, '{') + "a", intact));
  EXPECT_TRUE(intact.blocs.empty());
}

TEST(RtfVersDocumentTexte, FillingTwiceGivesTheSameContent) {
  IParseurFactory* f = pclFabrique();
  IParseurRtf2DocTT* p = f->vpCreeParseurRtf2DocTTLongueur("{\\rtf1 a\\par b}xxxx", 15);
  ASSERT_TRUE(p->bAnalyse(nullptr));
  doubledoc::CDocument d1, d2;
  ASSERT_TRUE(p->bRemplitDocument(&d1, nullptr));
  ASSERT_TRUE(p->bRemplitDocument(&d2, nullptr));
  EXPECT_EQ(d1.Description(), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(d1.Description(), d2.Description());
  p->Release();
  f->vRelease();
}

TEST_F(ComposanteRtf, ConversionObjectGivesTheFunctionsTexts) {
  auto* pObjet = static_cast<IConvertisseurHtmlRtf*>(m_p->stGetExports().pfnQueryProxy(1));
  ASSERT_NE(pObjet, nullptr);
  for (const wchar_t* psz : {L"a  b", L"<x> & \u00e9\u00e8", L"line\nnext", L""}) {
    CXYString<wchar_t> s;
    pObjet->ConvertitTexteVersHtml(&s, psz, 0);
    const wchar_t* pszTexte = psz;
    int32_t nJeu = 0;
    void* ap[] = {&pszTexte, &nJeu};
    EXPECT_EQ(std::wstring(s.pszGet() != nullptr ? s.pszGet() : L""), stAppelle(3, 1, ap).sTexte);
  }
  // Text to HTML to RTF and back to text keeps the text.
  const wchar_t* pszTexte = L"Caf\u00e9 au lait, deux \u00e9toiles";
  CXYString<wchar_t> sHtml, sRtf, sTexte;
  pObjet->ConvertitTexteVersHtml(&sHtml, pszTexte, -1);
  pObjet->ConvertitHtmlVersRtf(sHtml.pszGet(), -1, &sRtf);
  pObjet->ConvertitRtfVersTexte(sRtf.pszGet(), &sTexte);
  std::wstring s = sTexte.pszGet() != nullptr ? sTexte.pszGet() : L"";
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r')) s.pop_back();
  EXPECT_EQ(s, pszTexte);
  // Function 13 is that text to HTML to RTF.
  EXPECT_FALSE(sTexteEnRtf(pszTexte).empty());
  delete pObjet;
}

}  // namespace
