#include "rtf/html/html_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tokens as "kind:text", kinds by name.
std::vector<std::string> Lexemes(const std::string& s) {
  ZVRTFFlexLexer lexer;
  lexer.yyrestart(s);
  std::vector<std::string> r;
  for (int32_t n; (n = lexer.yylex()) != TOK_FIN;) {
    const char* pszNom = n == TOK_STARTTAG ? "S" : n == TOK_ENDTAG ? "E" : n == TOK_COMMENTAIRES ? "C"
                         : n == TOK_TEXT ? "T" : n == TOK_TEXT_ENTRE_GUILLEMETS ? "Q" : "=";
    r.push_back(std::string(pszNom) + ":" + std::string(lexer.sTexte()));
    if (r.size() > 1000) break;
  }
  return r;
}

TEST(HtmlScanner, Tokens) {
  struct stCas {
    const char* pszHtml;
    std::vector<std::string> lexemes;
  };
  const stCas cas[] = {
      {"a < b", {"T:a ", "T:<", "T: b"}},
      {"<br/>", {"S:<", "T:br/", "E:>"}},
      {"<br />", {"S:<", "T:br", "E:/>"}},
      {"<a href=x.htm>", {"S:<", "T:a", "T:href", "=:=", "T:x.htm", "E:>"}},
      {"<a href=x.htm title=t>", {"S:<", "T:a", "T:href", "=:=", "T:x.htm", "T:title", "=:=", "T:t", "E:>"}},
      {"<a b= 'c'>", {"S:<", "T:a", "T:b", "=:=", "T:", "Q:c", "E:>"}},
      {"<a b=\"x\ny\">", {"S:<", "T:a", "T:b", "=:=", "Q:y", "E:>"}},
      {"<!-- a -- b -->x", {"C:<!-- a -- b -->", "T:x"}},
      {"<!-->x-->", {"C:<!-->x-->"}},
      {"<!-- open", {"C:<!-- open"}},
      {"<script>if (a<b) x();</script>",
       {"S:<", "T:script", "E:>", "T:if (a", "T:<b", "T:) x();", "S:<", "T:/script", "E:>"}},
      {"<!DOCTYPE html>", {"S:<", "T:!DOCTYPE", "T:html", "E:>"}},
      {"<font size=+1>", {"S:<", "T:font", "T:size", "=:=", "T:1", "E:>"}},
      {"<p", {"S:<", "T:p"}},
      {"x>y", {"T:x", "T:>", "T:y"}},
      {"<?xml v?>", {"S:<", "T:xml", "T:v", "E:>"}},
  };
  for (const stCas& c : cas) EXPECT_EQ(Lexemes(c.pszHtml), c.lexemes) << c.pszHtml;
}

}  // namespace
