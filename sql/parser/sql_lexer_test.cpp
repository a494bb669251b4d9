// The scanner: keywords, names, literals, parameters, comments, the
// lexical errors with their positions.
#include "sql/parser/sql_lexer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sql/errors/gestion_erreur.h"
#include "sql/parser/parser_sql.h"
#include "sql_grammar.hpp"

namespace {

struct stJeton {
  int32_t nJeton;
  std::string sTexte;
};

// Every token of a UTF-8 text, blanks left out.
std::vector<stJeton> Jetons(const std::string& s, int32_t nModeCrochet = 0) {
  CSqlFlexLexerParser cl(s.data(), s.size());
  cl.SetModeCrochet(nModeCrochet);
  std::vector<stJeton> r;
  for (int i = 0; i < 1000; ++i) {
    const int32_t n = cl.nLexeme();
    if (n == 0) break;
    if (n != SQL_BLANK) r.push_back({n, cl.pszTexte()});
    if (n == LEX_ERREUR_1 || n == LEX_ERREUR_2 || n == LEX_ERREUR_3) break;
  }
  return r;
}

std::vector<int32_t> Codes(const std::string& s, int32_t nModeCrochet = 0) {
  std::vector<int32_t> r;
  for (const stJeton& j : Jetons(s, nModeCrochet)) r.push_back(j.nJeton);
  return r;
}

TEST(ScannerSql, TokensOfTheDialect) {
  struct stCas {
    const char* pszTexte;
    std::vector<int32_t> jetons;
  };
  const stCas cas[] = {
      {"SELECT select sElEcT", {SQL_SELECT, SQL_SELECT, SQL_SELECT}},
      {"selection", {SQL_NAME}},
      {"ORDER\nBY", {SQL_ORDER, SQL_BY}},
      {"ALTER  TABLE", {SQL_ALTER_TABLE}},
      {"add \t\ncolumn", {SQL_ADD_COLUMN}},
      {"add\vcolumn", {SQL_ADD, LEX_ERREUR_2}},
      {"left join", {SQL_LEFT_JOIN}},
      {"left outer join", {SQL_LEFT_JOIN}},
      {"left x", {STRING_LEFT, SQL_NAME}},
      {"is json xyz", {SQL_IS_JSON, SQL_NAME}},
      {"is not null", {SQL_IS, SQL_NOT, SQL_NULL}},
      {"et ou non pas", {SQL_AND, SQL_OR, SQL_NOT, SQL_NOT}},
      {"int integer database", {SQL_INTEGER, SQL_INTEGER, SQL_DB}},
      {"a.b", {SQL_NAME, '.', SQL_NAME}},
      {"[my col]", {SQL_NAME}},
      {"\"a\"\"b\"", {SQL_NAME}},
      {"%abc% %", {SQL_NAME, SQL_POURCENT}},
      {"'it''s' 'it\\'s' 'a\\\\'", {SQL_STRING, SQL_STRING, SQL_STRING}},
      {"L'x' l'y' UTF8'z' N'w'", {SQL_STRINGW, SQL_STRINGW, SQL_STRINGUTF8, SQL_NAME, SQL_STRING}},
      {"12 1.5 1. 1e5 1.5E+10 1.e-3 1e .5", {SQL_ENTIER, SQL_REEL, SQL_REEL, SQL_REEL_EXP, SQL_REEL_EXP,
                                            SQL_REEL_EXP, SQL_ENTIER, SQL_NAME, '.', SQL_ENTIER}},
      {"0x1F", {SQL_ENTIER, SQL_NAME}},
      {"= == <> != < > <= >= ~= ~] ~~ ~ !~", {COMP_EGAL, COMP_EGAL, COMP_DIF, COMP_DIF, COMP_INF, COMP_SUP,
                                                COMP_INFEGAL, COMP_SUPEGAL, COMP_ENVEGAL, COMP_ENVCONTIENT,
                                                COMP_EGALSOUPLE, SQL_REGEXP2, SQL_NOT_REGEXP2}},
      {"<< >> (+) ( + ) || & | ^ : ? ]", {SQL_BITSHITF_LEFT_OP, SQL_BITSHITF_RIGHT_OP, SQL_JOINPLUS, '(', '+',
                                           ')', STRING_PLUS, SQL_BITAND_OP, SQL_BITOR_OP, SQL_BITXOR_OP,
                                           SQL_COLON, SQL_PARAM_ODBC, R_BRA}},
      {"X'0A1B' @@@abc~", {SQL_BINARYSTRING, SQL_DINOVECTSEMANTIC}},
      {"{d '2024-01-31'} {t '10:20:30'} {ts '2024-01-02 10:20:30.125'}",
       {SQL_ODBC_DATE, SQL_ODBC_TIME, SQL_ODBC_DATETIME}},
      {"{p1} {{p1}} ?", {SQL_PARAM, SQL_PARAM_REQ_YJ, SQL_PARAM_ODBC}},
      {"SELECT 1 // x\nFROM t", {SQL_SELECT, SQL_ENTIER, SQL_FROM, SQL_NAME}},
      {"1--2", {SQL_ENTIER}},
      {"a//b", {SQL_NAME}},
      {"SELECT -- note", {SQL_SELECT}},
      {"/* x */", {'/', '*', SQL_NAME, '*', '/'}},
      {"$x", {LEX_ERREUR_2}},
      {"'abc", {LEX_ERREUR_1}},
      {"{p 1}", {LEX_ERREUR_3}},
      {"{d '2024-1-31'}", {LEX_ERREUR_3}},
  };
  for (const stCas& c : cas) EXPECT_EQ(Codes(c.pszTexte), c.jetons) << c.pszTexte;
}

TEST(ScannerSql, BracketModeOpensAnIndex) {
  EXPECT_EQ(Codes("[2]", 1), (std::vector<int32_t>{L_BRA, SQL_ENTIER, R_BRA}));
  EXPECT_EQ(Codes("[2]", 0), (std::vector<int32_t>{SQL_NAME}));
}

TEST(ScannerSql, TextsKeepDelimitersAndLosePrefixes) {
  const auto j = Jetons("[my col] L'x' UTF8'y' X'0A' @@@ab~ {p}");
  ASSERT_EQ(j.size(), 6u);
  EXPECT_EQ(j[0].sTexte, "[my col]");
  EXPECT_EQ(j[1].sTexte, "'x'");
  EXPECT_EQ(j[2].sTexte, "'y'");
  EXPECT_EQ(j[3].sTexte, "0A'");
  EXPECT_EQ(j[4].sTexte, "ab~");
  EXPECT_EQ(j[5].sTexte, "{p}");
}

TEST(ScannerSql, KeywordsUsedAsNamesHaveTheirText) {
  EXPECT_STREQ(CSqlFlexLexerParser::pszTexteMotCle(SQL_ACCESS), L"ACCESS");
  EXPECT_STREQ(CSqlFlexLexerParser::pszTexteMotCle(SQL_DB), L"DATABASE");
  EXPECT_STREQ(CSqlFlexLexerParser::pszTexteMotCle(SQL_INTEGER), L"INTEGER");
  EXPECT_STREQ(CSqlFlexLexerParser::pszTexteMotCle(SQL_AND), L"AND");
  EXPECT_STREQ(CSqlFlexLexerParser::pszTexteMotCle(DATE_ADDMONTH), L"ADD_MONTHS");
  EXPECT_EQ(CSqlFlexLexerParser::pszTexteMotCle(SQL_NAME), nullptr);
}

// The driver's positions: columns are character offsets, blanks counted.
TEST(ScannerSql, PositionsCountCharactersAndPrefixes) {
  CSqlErreur clErreurs(0);
  CParserSql cl(L"SELECT a X'0A' é L'b' c", true, 2, false, clErreurs, 0, 0);
  std::vector<std::pair<int32_t, int32_t>> positions;
  stLOCALISATION st{};
  while (cl.nLexemeSuivant(true, st) != 0) positions.emplace_back(st.nPremiereColonne, st.nDerniereColonne);
  const std::vector<std::pair<int32_t, int32_t>> attendu = {{0, 5}, {7, 7}, {9, 13}, {15, 15}, {17, 20}, {22, 22}};
  EXPECT_EQ(positions, attendu);
}

TEST(ScannerSql, StartOffsetShiftsLaterTokens) {
  CSqlErreur clErreurs(0);
  CParserSql cl(L"SELECT a", true, 2, false, clErreurs, 0, 10);
  stLOCALISATION st{};
  cl.nLexemeSuivant(true, st);
  EXPECT_EQ(st.nPremiereColonne, 0);
  EXPECT_EQ(st.nDerniereColonne, 15);
  cl.nLexemeSuivant(true, st);
  EXPECT_EQ(st.nPremiereColonne, 17);
}

TEST(ScannerSql, NoBreakSpaceIsNoticed) {
  CSqlErreur clErreurs(0);
  CParserSql cl(L"SELECT a\u00A0b", true, 2, false, clErreurs, 0, 0);
  stLOCALISATION st{};
  while (cl.nLexemeSuivant(true, st) != 0) {
  }
  EXPECT_TRUE(cl.bEspaceInsecable());
}

// Lexical errors end the parse by the component's error; the condition,
// with its position, is in the collector.
TEST(ScannerSql, LexicalErrorsWithTheirPositions) {
  struct stCas {
    const wchar_t* pszTexte;
    int32_t nErreur;
    int32_t nPremiere, nDerniere;
  };
  const stCas cas[] = {
      {L"SELECT 'abc", 2, 7, 10},
      {L"SELECT $x", 14, 7, 7},
      {L"SELECT {p 1}", 14, 7, 9},
      {L"SELECT {ZVMEMOBINAIRE x}", 39, 7, 21},
      {L"SELECT X'0A1'", 91, 7, 12},
      {L"SELECT X'0G'", 92, 10, 10},
      {L"SELECT 1e99999999999", 14, 7, 19},
  };
  for (const stCas& c : cas) {
    CSqlErreur clErreurs(0);
    CParserSql cl(c.pszTexte, true, 2, false, clErreurs, 0, 0);
    EXPECT_THROW(cl.vnAnalyse(), _CXErrorModule28) << c.pszTexte;
    EXPECT_EQ(clErreurs.nGetIndice(), c.nErreur) << c.pszTexte;
    EXPECT_EQ(clErreurs.nGetPosition1(), nMotPosition(0, c.nPremiere)) << c.pszTexte;
    EXPECT_EQ(clErreurs.nGetPosition2(), nMotPosition(0, c.nDerniere)) << c.pszTexte;
  }
}

}  // namespace
