#include "richtext/prod_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The fragment that CProdHTMLEx writes for an RTF text given as bytes.
std::wstring sHtml(const std::string& sRtf, bool* pbOk = nullptr) {
  CProdHTMLEx prod;
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&prod);
  lecteur.vEcritOctets(sRtf.data(), sRtf.size());
  const bool b = lecteur.bLit();
  if (pbOk != nullptr) *pbOk = b;
  return prod.sResultat();
}

TEST(ProdHTML, TextEscapingAndSpaces) {
  struct stCas {
    const char* pszRtf;
    const wchar_t* pszHtml;
  };
  const stCas cas[] = {
      {"{a  b}", L"a &nbsp;b"},
      {"{a   b}", L"a &nbsp; b"},
      {"{<b>}", L"&lt;b&gt;"},
      {"{\\'e9\\'c9\\'99}", L"&eacute;&#201;&trade;"},
      {"{x\\~y\\-z\\\\\\{\\}}", L"x&nbsp;y<wbr />z\\{}"},
      {"{a\\emdash b}", L"a&#151;b"},
      {"{\"&\"}", L"&quot;&amp;&quot;"},
  };
  for (const stCas& c : cas) EXPECT_EQ(sHtml(c.pszRtf), c.pszHtml) << c.pszRtf;
}

TEST(ProdHTML, WorkedExampleOfAPage) {
  const std::wstring sNom = L"/tmp/prod_html_test_" + std::to_wstring(::getpid()) + L".htm";
  CProdHTML prod;
  prod.vSetNomSortie(sNom.c_str());
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&prod);
  const std::string s = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello {\\b world}\\par}";
  lecteur.vEcritOctets(s.data(), s.size());
  ASSERT_TRUE(lecteur.bLit());
  const std::string sFichier(sNom.begin(), sNom.end());
  std::ifstream f(sFichier, std::ios::binary);
  std::string sOctets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::remove(sFichier.c_str());
  ASSERT_EQ(sOctets.size() % sizeof(wchar_t), 0u);
  const std::wstring sPage(reinterpret_cast<const wchar_t*>(sOctets.data()), sOctets.size() / sizeof(wchar_t));
  const std::wstring sCorps = L"<font Style=\"Font: 16px Arial; color:#000000;\">Hello <b>world</b><br /></font></body></html>";
  ASSERT_GE(sPage.size(), sCorps.size());
  EXPECT_EQ(sPage.substr(sPage.size() - sCorps.size()), sCorps);
  EXPECT_EQ(sPage.rfind(L"<html><head><title></title></head><body bgcolor=", 0), 0u);
}

TEST(ProdHTML, BoldGroupAndToggles) {
  EXPECT_EQ(sHtml("{a{\\b b}c}"), L"a<b>b</b>c");
  EXPECT_EQ(sHtml("{a{\\b\\b0 b}c}"), L"ab" L"c");
  EXPECT_EQ(sHtml("{{\\b1\\i\\ul\\strike\\super x}}"), L"<b><u><i><s><sup>x</sup></s></i></u></b>");
}

TEST(ProdHTML, FontWithoutSizeAndColourTable) {
  const std::wstring s =
      sHtml("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 x}");
  // The outermost group's end restores the automatic colour.
  EXPECT_EQ(s, L"<font face=\"'Times New Roman'\" color=\"FF0000\"  >x</font>"
               L"<font face=\"'Times New Roman'\" color=\"000000\"  ></font>");
}

TEST(ProdHTML, ParagraphsWithAndWithoutPar) {
  // Once a group has closed, the paragraph carries the restored indents.
  EXPECT_EQ(sHtml("{\\rtf1{\\fonttbl{\\f0 Arial;}}a\\par b}"),
            L"a<div  style=\"margin-left:0px;text-indent:0px;\" ><font face=\"Arial\" color=\"000000\"  >b</font></div>");
  // No par, row or indent: no division at all.
  EXPECT_EQ(sHtml("{a b}"), L"a b");
  EXPECT_EQ(sHtml("{\\tab\\tab x}"),
            L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;x");
}

TEST(ProdHTML, HyperlinkFieldWithASize) {
  const std::wstring s = sHtml(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 {\\field{\\*\\fldinst HYPERLINK \"http://a/?x=1&y\"}{\\fldrslt\\fs20 lien}}z}");
  EXPECT_NE(s.find(L"<A HREF=\"http://a/?x=1&amp;y\"  Style=\"Font: 13px Arial; color:#000000;\">lien</A>"),
            std::wstring::npos)
      << s;
  EXPECT_NE(s.find(L"z"), std::wstring::npos);
}

TEST(ProdHTML, UnicodeCharactersAreWrittenAndTheirFallbackSkipped) {
  struct stCas {
    const char* pszRtf;
    const wchar_t* pszHtml;
  };
  const stCas cas[] = {
      {"{\\u26085?\\u26412?}", L"\u65e5\u672c"},
      {"{\\uc2\\u26085\\'93\\'fa!}", L"\u65e5!"},
      {"{\\uc0\\u233 x}", L"\u00e9x"},
      {"{\\u-10179?\\u-8704?}", L"\U0001F600"},  // a surrogate pair, as 16-bit signed values
      {"{\\u-10179?x}", L"\ufffdx"},             // a lone high surrogate
      {"{\\u60?}", L"&lt;"},
  };
  for (const stCas& c : cas) EXPECT_EQ(sHtml(c.pszRtf), c.pszHtml) << c.pszRtf;
}

TEST(ProdHTML, CharacterSetOfTheFontDecodesBufferedBytes) {
  // Shift-JIS bytes of U+65E5 under a font of character set 128.
  const std::wstring s = sHtml("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS;}}\\f0 \\'93\\'fa}");
  EXPECT_NE(s.find(L"\u65e5"), std::wstring::npos) << s;
}

TEST(ProdHTML, KeywordTable) {
  EXPECT_EQ(CProdHTML::nIndexMotCle("rtf"), 0);
  EXPECT_EQ(CProdHTML::nIndexMotCle("rdblquote"), 102);
  EXPECT_EQ(CProdHTML::nIndexMotCle("ulnone"), 36);
  EXPECT_EQ(CProdHTML::nIndexMotCle("RTF"), -1);
  EXPECT_EQ(CProdHTML::nIndexMotCle("unknown"), -1);
}

TEST(ProdHTML, CharacterWindow) {
  CProdHTMLEx prod(5, true, 3);
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&prod);
  const std::string s = "{abcde\r\nfghijk}";
  lecteur.vEcritOctets(s.data(), s.size());
  ASSERT_TRUE(lecteur.bLit());
  EXPECT_EQ(prod.sResultat(), L"fgh");
}

TEST(ProdHTML, BodyTagsWhenAsked) {
  CProdHTMLEx prod;
  prod.SetBaliseCorps(true);
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&prod);
  lecteur.vSetTexte(L"{\\rtf1 x}");
  ASSERT_TRUE(lecteur.bLit());
  EXPECT_EQ(prod.sResultat(), L"<body topmargin=1 leftmargin=1 marginwidth=1 marginheight=1>x</body>");
}

TEST(ProdHTML, SkippedDestinations) {
  EXPECT_EQ(sHtml("{\\rtf1{\\info{\\title T}}{\\stylesheet{x}}{\\*\\unknown y}{\\*\\generator G;}z}"), L"z");
}

}  // namespace
