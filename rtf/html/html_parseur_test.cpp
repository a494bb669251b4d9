#include "rtf/html/html_parseur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string sNarrow(const wchar_t* psz) {
  std::string s;
  for (; psz != nullptr && *psz != 0; ++psz) s += static_cast<char>(*psz);
  return s;
}

// The tree as text: opening tags with their children in brackets, closing
// tags with "/", solitary ones with "!", texts as they are.
std::string sArbre(const CHtmlElement& e) {
  std::string s;
  switch (e.veGetType()) {
    case kHtmlTexte: return "'" + sNarrow(e.vpszGetTexte()) + "'";
    case kHtmlFermante: return "/" + sNarrow(e.m_pszTexte);
    case kHtmlSolitaire: return sNarrow(e.m_pszTexte) + "!";
    case kHtmlDoctype: return "?" + sNarrow(e.m_pszTexte);
    case kHtmlCommentaire: return "#";
    default: break;
  }
  s = e.veGetType() == kHtmlRacine ? "root" : sNarrow(e.m_pszTexte);
  const auto& o = static_cast<const CHtmlBaliseOuvrante&>(e);
  if (o.m_pPremier == nullptr) return s;
  s += "[";
  for (const CHtmlElement* p = o.m_pPremier; p != nullptr; p = p->m_pSuivant) {
    s += sArbre(*p);
    if (p->m_pSuivant != nullptr) s += ",";
  }
  return s + "]";
}

TEST(HtmlParseur, Trees) {
  struct stCas {
    const char* pszHtml;
    const char* pszArbre;
  };
  const stCas cas[] = {
      {"a<b>c</b>d", "root['a',B['c',/B],'d']"},
      {"<p>x<p>y", "root[P['x',P['y']]]"},
      {"<table><td>1</td></table>", "root[TABLE[TR[TD['1',/TD],/TABLE]]]"},
      {"<table>oops<tr><td>1</td></tr></table>", "root['oops',TABLE[TR[TD['1',/TD],/TR],/TABLE]]"},
      {"<table><div>x</div>", "root[DIV['x',/DIV,TABLE]]"},
      {"<div/>", "root[DIV!]"},
      {"<div />", "root[DIV]"},
      {"</b>", "root[/B]"},
      {"<!DOCTYPE html><br><hr/>", "root[?DOCTYPE,BR!,HR!]"},
      {"<p>a</p>b", "root[P['a',/P],'b']"},
      {"<!-- c -->x", "root[#,'x']"},
      {"<ul><li>a<li>b</ul>", "root[UL[LI['a',LI['b',/UL]]]]"},
  };
  for (const stCas& c : cas) {
    CHtmlParseur parseur;
    ASSERT_TRUE(parseur.bAnalyse(c.pszHtml, std::strlen(c.pszHtml), 1252)) << c.pszHtml;
    EXPECT_EQ(sArbre(*parseur.pGetRacine()), c.pszArbre) << c.pszHtml;
  }
}

TEST(HtmlParseur, AttributesAndNames) {
  const char* psz = "<A Href='x' b=y c checked=\"z\" \"q\">t</a>";
  CHtmlParseur parseur;
  ASSERT_TRUE(parseur.bAnalyse(psz, std::strlen(psz), 1252));
  const auto* a = static_cast<const CHtmlBalise*>(parseur.pGetRacine()->m_pPremier);
  EXPECT_STREQ(a->m_pszTexte, L"A");
  EXPECT_STREQ(a->pszGetAttribut(L"HREF"), L"x");
  EXPECT_STREQ(a->pszGetAttribut(L"B"), L"y");
  EXPECT_EQ(a->pszGetAttribut(L"C"), nullptr);
  EXPECT_STREQ(a->pszGetAttribut(L"CHECKED"), L"z");
  ASSERT_EQ(a->m_pAttributs->size(), 5u);
  EXPECT_STREQ((*a->m_pAttributs)[4].pszNom, L"Q");
}

TEST(HtmlParseur, SyntaxErrorsAndEmptyInput) {
  struct stCas {
    const char* pszHtml;
    const wchar_t* pszMessage;
    int32_t nLigne;
  };
  const stCas cas[] = {
      {"<a =\"x\">", L"La s\u00e9quence de caract\u00e8res '=' a \u00e9t\u00e9 rencontr\u00e9e, alors que l'on attendait "
                     L"le caract\u00e8re '>' (marque de fin de balise HTML).", 1},
      {"x\n<p", L"La s\u00e9quence de caract\u00e8res '' a \u00e9t\u00e9 rencontr\u00e9e, alors que l'on attendait "
                L"le caract\u00e8re '>' (marque de fin de balise HTML).", 2},
  };
  for (const stCas& c : cas) {
    CHtmlParseur parseur;
    EXPECT_FALSE(parseur.bAnalyse(c.pszHtml, std::strlen(c.pszHtml), 1252)) << c.pszHtml;
    EXPECT_EQ(parseur.sGetErreur(), c.pszMessage) << c.pszHtml;
    EXPECT_EQ(parseur.nGetLigneErreur(), c.nLigne) << c.pszHtml;
  }
  CHtmlParseur parseur;
  EXPECT_FALSE(parseur.bAnalyse("", 0, 1252));
  EXPECT_FALSE(parseur.bAnalyse("\xEF\xBB\xBF", 3, 1252));
  EXPECT_EQ(parseur.nGetLigneErreur(), -1);
}

TEST(HtmlParseur, DeepUnclosedTagsCostNoStack) {
  std::string s;
  for (int i = 0; i < 100000; ++i) s += "<p>x";
  for (int i = 0; i < 1000; ++i) s += "</b>";
  CHtmlParseur parseur;
  ASSERT_TRUE(parseur.bAnalyse(s.data(), s.size(), 1252));
  std::wstring sTexte;
  parseur.GenereTexte(sTexte, 1252, L"\t", 0);
  EXPECT_EQ(std::count(sTexte.begin(), sTexte.end(), L'x'), 100000);
  std::string sRtf;
  parseur.GenereRTF(sRtf, 1252, L"\t");
  EXPECT_EQ(std::count(sRtf.begin(), sRtf.end(), '{'), std::count(sRtf.begin(), sRtf.end(), '}'));
  // A second parse frees the first tree without recursion.
  EXPECT_TRUE(parseur.bAnalyse("y", 1, 1252));
}

}  // namespace
