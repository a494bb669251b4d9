#include "rtf/html/html_texte.h"

#include <gtest/gtest.h>

#include <string>

#include "rtf/html/html_parseur.h"

namespace {

std::wstring sTexte(const std::string& sHtml, int32_t nPageCode = 1252, int32_t nOptions = 0) {
  CHtmlParseur parseur;
  if (!parseur.bAnalyse(sHtml.data(), sHtml.size(), nPageCode)) return L"<error>";
  std::wstring s;
  parseur.GenereTexte(s, 1252, L"\t", nOptions);
  return s;
}

TEST(HtmlVersTexte, Cases) {
  struct stCas {
    const char* pszHtml;
    const wchar_t* pszTexte;
  };
  const stCas cas[] = {
      {"a   b", L"a b"},
      {"<pre>a   b</pre>", L"a   b\r\n"},
      {"x<br>y", L"x\r\ny"},
      {"<p>x</p><p>y</p>", L"x\r\ny\r\n"},
      {"<h1>T</h1>text", L"T\r\n\r\ntext"},
      {"<ul><li>a<li>b</ul>", L"\ta\r\n\tb\r\n\r\n"},
      {"<table><tr><td>a</td><td>b</td></tr></table>", L"a\tb\r\n"},
      {"<head><title>t</title></head>x", L"x"},
      {"&lt;b&gt;", L"<b>"},
      {"<span style='text-transform: capitalize'>ab cd ef</span>", L"Ab Cd Ef"},
      {"<div style='text-transform:uppercase'>ab</div>", L"AB\r\n"},
      {"<!-- c -->", L""},
      {"<div>x</div>", L"x\r\n"},
      {"a<script>var x = 1;</script>b", L"ab"},
      {"<p>caf&eacute;</p>", L"caf\u00e9\r\n"},
  };
  for (const stCas& c : cas) EXPECT_EQ(sTexte(c.pszHtml), c.pszTexte) << c.pszHtml;
}

TEST(HtmlVersTexte, DocumentCodePageAndMetaCharset) {
  EXPECT_EQ(sTexte("caf\xc3\xa9 \xe6\x97\xa5", 65001), L"caf\u00e9 \u65e5");
  EXPECT_EQ(sTexte("<head><meta http-equiv='Content-Type' content='text/html; charset=iso-8859-5'></head>\xd0", 1252),
            L"\u0420");  // the table reads ISO-8859-5 as code page 1251
  EXPECT_EQ(CHtmlVersTexteVisiteur::nPageCodeCharset(L"Shift_JIS"), 932);
  EXPECT_EQ(CHtmlVersTexteVisiteur::nPageCodeCharset(L"utf 8"), 65001);
  EXPECT_EQ(CHtmlVersTexteVisiteur::nPageCodeCharset(L"ebcdic"), -1);
}

TEST(HtmlVersTexte, ImagesAndLinksGiveSpacesWithTheOption) {
  EXPECT_EQ(sTexte("a<img src=x>b", 1252, CHtmlVersTexteVisiteur::kOptionEspacesImages), L"a   b");
  EXPECT_EQ(sTexte("<a href=x>l</a>b", 1252, CHtmlVersTexteVisiteur::kOptionEspacesImages), L"l b");
}

}  // namespace
