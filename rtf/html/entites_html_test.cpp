#include "rtf/html/entites_html.h"

#include <gtest/gtest.h>

namespace {

TEST(EntitesHtml, EscapingOfPlainText) {
  struct stCas {
    const char* pszTexte;
    const char* pszHtml;
  };
  const stCas cas[] = {
      {"a  b", "a&nbsp; b"},
      {"a   b", "a&nbsp; &nbsp;b"},
      {"a b", "a b"},
      {"x\r\ny", "x<br />y"},
      {"x\ry", "x<br />y"},
      {"\x93\xe9\xf1", "&#8220;&eacute;&#241;"},
      {"<&>\"", "&lt;&amp;&gt;&quot;"},
      {"", ""},
  };
  for (const stCas& c : cas) {
    std::string s;
    EchappeTexteHtml(s, c.pszTexte);
    EXPECT_EQ(s, c.pszHtml) << c.pszTexte;
  }
  char sz[9];
  EXPECT_STREQ(sCaractereEnHtml('\n', false, sz), "\n");
  EXPECT_STREQ(sCaractereEnHtml('\x80', false, sz), "&euro;");
  EXPECT_STREQ(sCaractereEnHtml(127, false, sz), "&trade;");
}

TEST(EntitesHtml, DecodingOfReferences) {
  struct stCas {
    const wchar_t* pszTexte;
    const wchar_t* pszDecode;
    int32_t nPageCodeEntites;
  };
  const stCas cas[] = {
      {L"&lt;b&gt;", L"<b>", 1252},
      {L"caf&#233;", L"caf\u00e9", 1252},
      {L"&#233 x", L"\u00e9x", 1252},       // the space that ends the digits goes
      {L"&#233abc", L"\u00e9abc", 1252},    // nothing after the digits is lost
      {L"a&#;b", L"a&#;b", 1252},           // no digits: the text stays
      {L"&#x41;", L"&#x41;", 1252},         // decimal references only
      {L"&#99999999;", L"\ufffd", 1252},    // past the last code point
      {L"&#0;x", L"\ufffdx", 1252},         // never a NUL that cuts the text
      {L"&amp;amp;", L"&amp;", 1252},       // decoded once only
      {L"\u00a0x", L"\u00a0x", 1252},       // without "&" nothing changes
      {L"\u00a0&amp;", L" &", 1252},
      {L"\u00a0&amp;", L"\u00a0&", 65001},
      {L"&OElig;&ndash;&lsquo;&euro;", L"E-\u2018\u20ac", 1252},
      {L"&unknown; &", L"&unknown; &", 1252},
  };
  for (const stCas& c : cas) {
    std::wstring s = c.pszTexte;
    EXPECT_TRUE(bDecodeEntitesHtml(s, 0, c.nPageCodeEntites));
    EXPECT_EQ(s, c.pszDecode) << c.pszTexte;
  }
  // Into UTF-8 bytes read back in the host's code page (1252 here).
  std::wstring s = L"&eacute;";
  bDecodeEntitesHtml(s, 65001, 65001);
  EXPECT_EQ(s, L"\u00c3\u00a9");
}

TEST(EntitesHtml, ColourNames) {
  EXPECT_EQ(nCouleurDepuisNomHtml(L"red"), 0x0000FF);
  EXPECT_EQ(nCouleurDepuisNomHtml(L"BURLYWOOD"), 0x87B8DE);
  EXPECT_EQ(nCouleurDepuisNomHtml(L"lightgrey"), 0xD3D3D3);
  EXPECT_EQ(nCouleurDepuisNomHtml(L"LightGray"), -1);
  EXPECT_EQ(nCouleurDepuisNomHtml(L""), -1);
}

}  // namespace
