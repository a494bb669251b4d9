#include "rtf/html/html_rtf.h"

#include <gtest/gtest.h>

#include <string>

#include "rtf/html/html_parseur.h"

namespace {

const std::string kEntete =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Arial;}}{\\*\\generator Tamrel 31.7.462.0;}";

std::string sRtf(const std::string& sHtml, int32_t nCible = 1252) {
  CHtmlParseur parseur;
  if (!parseur.bAnalyse(sHtml.data(), sHtml.size(), 1252)) return "<error>";
  std::string s;
  parseur.GenereRTF(s, nCible, L"\t");
  return s;
}

bool bContient(const std::string& s, const std::string& sPartie) { return s.find(sPartie) != std::string::npos; }

TEST(HtmlVersRTF, CommentOnlyDocument) { EXPECT_EQ(sRtf("<!-- x -->"), kEntete + "{}}"); }

TEST(HtmlVersRTF, FormattingGroups) {
  EXPECT_EQ(sRtf("<b>x</b>"), kEntete + "{}{\\b\\fi0\\li0\\f0 x}{\\fi0\\li0\\f0 }}");
  EXPECT_TRUE(bContient(sRtf("<p style='text-align:justify'>x</p>"), "\\qj"));
  EXPECT_TRUE(bContient(sRtf("<p align=center>x</p>"), "\\qc"));
  EXPECT_TRUE(bContient(sRtf("<font size='+1'>x</font>"), "\\fs28"));
  EXPECT_TRUE(bContient(sRtf("<span style='font-size:12px'>x</span>"), "\\fs18"));
  EXPECT_TRUE(bContient(sRtf("<span style='font-size:large'>x</span>"), "\\fs28"));
  EXPECT_TRUE(bContient(sRtf("a{b}"), "a\\{b\\}"));
  EXPECT_TRUE(bContient(sRtf("<ul><ul><li>x</ul></ul>"), "\\fi-360\\li1440"));
}

TEST(HtmlVersRTF, HyperlinkFieldAndColourTable) {
  const std::string s = sRtf("<a href='c:\\d'>x</a>");
  EXPECT_TRUE(bContient(s, "{\\colortbl;\\red0\\green0\\blue255;}")) << s;
  EXPECT_TRUE(bContient(s, "{\\field{\\*\\fldinst{HYPERLINK \"c:\\\\d\"}}{\\fldrslt\\cf1\\ul\\fi0\\li0\\f0 x}}")) << s;
  // Braces and quotes of an address cannot break the field.
  const std::string s2 = sRtf("<a href='x{}\"y'>z</a>");
  EXPECT_TRUE(bContient(s2, "HYPERLINK \"x\\{\\}%22y\"")) << s2;
}

TEST(HtmlVersRTF, FontNamesAreEscapedInTheTable) {
  const std::string s = sRtf("<font face='A{b};c'>x</font>");
  EXPECT_TRUE(bContient(s, "{\\f0\\fcharset0 A\\{b\\}c;}")) << s;
}

TEST(HtmlVersRTF, UnicodeTargetWritesSigned16BitUnits) {
  CHtmlParseur parseur;
  const std::string sHtml = "\xe6\x97\xa5\xf0\x9f\x98\x80\xc3\xa9";  // U+65E5, U+1F600, U+00E9 in UTF-8
  ASSERT_TRUE(parseur.bAnalyse(sHtml.data(), sHtml.size(), 65001));
  std::string s;
  parseur.GenereRTF(s, 65001, L"\t");
  EXPECT_TRUE(bContient(s, "\\ansicpg65001")) << s;
  EXPECT_TRUE(bContient(s, "\\u26085?")) << s;
  EXPECT_TRUE(bContient(s, "\\u-10179?\\u-8704?")) << s;
  EXPECT_TRUE(bContient(s, "\\u233?")) << s;
  // An 8-bit target writes the bytes of its code page, \u where it lacks one.
  std::string s1252;
  parseur.GenereRTF(s1252, 1252, L"\t");
  EXPECT_TRUE(bContient(s1252, "\\u26085?")) << s1252;
  EXPECT_TRUE(bContient(s1252, "\\'e9")) << s1252;
}

TEST(HtmlVersRTF, HostCodePageForTheDefaultTarget) { EXPECT_TRUE(bContient(sRtf("x", -1), "\\ansicpg1252\\")); }

TEST(HtmlVersRTF, CssReaders) {
  int32_t n = 0;
  EXPECT_TRUE(CHtmlVersRTFVisiteur::bTailleCSS(L"12pt", n));
  EXPECT_EQ(n, 24);
  EXPECT_TRUE(CHtmlVersRTFVisiteur::bTailleCSS(L"16px", n));
  EXPECT_EQ(n, 24);
  EXPECT_TRUE(CHtmlVersRTFVisiteur::bTailleCSS(L"x-small", n));
  EXPECT_EQ(n, 14);
  EXPECT_FALSE(CHtmlVersRTFVisiteur::bTailleCSS(L"px", n));
  EXPECT_EQ(CHtmlVersRTFVisiteur::nAlignementTexte(L"right"), 2);
  EXPECT_EQ(CHtmlVersRTFVisiteur::nAlignementTexte(L"Right"), 0);
  CHtmlVersRTFVisiteur v(1252, 1252, L"\t", false);
  EXPECT_EQ(v.nCouleur(L"#FF0000"), 1);
  EXPECT_EQ(v.nCouleur(L"rgb(255, 0,0)"), 1);
  EXPECT_EQ(v.nCouleur(L"Blue"), 2);
  EXPECT_EQ(v.nCouleur(L"notacolour"), -1);
  EXPECT_EQ(v.nPolice(L"\"Times New Roman\""), 0);
  EXPECT_EQ(v.nPolice(L"times new roman"), 0);
  EXPECT_EQ(v.nPolice(L"Arial"), 1);
}

}  // namespace
