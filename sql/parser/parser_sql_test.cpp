// The parser: statement lists and shells, syntax errors at their token, the
// limits of the parser's stacks and of conditions, trees of expressions.
#include "sql/parser/parser_sql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sql/commands/commande_sql.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/op_expression.h"
#include "sql/expr/texte_sql.h"
#include "base/value/value_test_vm.h"

namespace {

class ParserSql : public ValeursVM {};

struct stAnalyse {
  int32_t nResultat = -1;
  bool bException = false;
  std::vector<int32_t> commandes;
  std::vector<std::wstring> textes;
};

stAnalyse Analyse(const std::wstring& s, CSqlErreur& clErreurs, int32_t nForme = 0) {
  stAnalyse r;
  CParserSql cl(s.c_str(), true, 2, false, clErreurs, nForme, 0);
  try {
    r.nResultat = cl.vnAnalyse();
  } catch (const _CXErrorModule28&) {
    r.bException = true;
  }
  for (CCommandeSql* p : cl.Commandes()) {
    r.commandes.push_back(p->vnGetTypeRequete());
    const stLOCALISATION& st = p->stGetPositionSource();
    r.textes.push_back(s.substr(static_cast<size_t>(st.nPremiereColonne),
                                static_cast<size_t>(st.nDerniereColonne - st.nPremiereColonne + 1)));
  }
  return r;
}

TEST_F(ParserSql, StatementListsAndEmptyStatements) {
  for (const wchar_t* psz : {L"", L";", L" ;; "}) {
    CSqlErreur e(CSqlErreur::kStricte);
    const stAnalyse r = Analyse(psz, e);
    EXPECT_EQ(r.nResultat, 0) << psz;
    EXPECT_TRUE(r.commandes.empty()) << psz;
  }
  CSqlErreur e(CSqlErreur::kStricte);
  EXPECT_EQ(Analyse(L"SELECT 1;;", e).commandes, std::vector<int32_t>{1});
}

TEST_F(ParserSql, ThreeStatementsAndTheirOffsets) {
  const std::wstring s = L"SELECT a FROM t WHERE b = 1; UPDATE t SET a = 2 WHERE b > 3;DELETE FROM t";
  CSqlErreur e(CSqlErreur::kStricte);
  const stAnalyse r = Analyse(s, e);
  ASSERT_EQ(r.nResultat, 0);
  EXPECT_EQ(r.commandes, (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(r.textes, (std::vector<std::wstring>{L"SELECT a FROM t WHERE b = 1", L"UPDATE t SET a = 2 WHERE b > 3",
                                                 L"DELETE FROM t"}));
}

// A shell of every command code.
TEST_F(ParserSql, EveryCommandHasItsCode) {
  struct stCas {
    const wchar_t* pszTexte;
    int32_t nCommande;
  };
  const stCas cas[] = {
      {L"SELECT a, b AS c, t.* FROM t1 x LEFT OUTER JOIN t2 USING (a, b) WHERE a BETWEEN 1 AND 2 AND b = 3 "
       L"GROUP BY a HAVING COUNT(*) > 1 ORDER BY 1 DESC LIMIT 10 OFFSET 5", 1},
      {L"SELECT a FROM t UNION ALL SELECT b FROM u", 2},
      {L"UPDATE t SET a = a + 1, b = NULL WHERE c IS NOT NULL", 3},
      {L"INSERT INTO t (a, b) VALUES (1, 'x'), (2, DEFAULT)", 4},
      {L"INSERT INTO t SELECT * FROM u", 4},
      {L"DELETE FROM t WHERE a IN (1, 2, -3)", 5},
      {L"CREATE TABLE t (a INT PRIMARY KEY, b VARCHAR(20) NOT NULL, c NUMERIC(10, 2) DEFAULT 0)", 6},
      {L"DROP TABLE IF EXISTS t, u CASCADE", 7},
      {L"EXPLAIN SELECT a FROM t", 8},
      {L"ALTER TABLE t ADD COLUMN c INT, DROP COLUMN IF EXISTS d, RENAME TO t2", 9},
      {L"CREATE INDEX ON t (a ASC CI, b DESC)", 9},
      {L"GRANT SELECT, INSERT ON t TO u", 10},
      {L"REVOKE ALL ON t FROM u", 10},
      {L"CREATE VIEW v AS SELECT a FROM t", 11},
      {L"BEGIN TRANSACTION", 12},
      {L"COMMIT WORK AND CHAIN", 12},
      {L"DROP INDEX i ON t", 13},
      {L"OPTIMIZE TABLE t, u", 16},
      {L"REINDEX t", 16},
  };
  for (const stCas& c : cas) {
    CSqlErreur e(CSqlErreur::kStricte);
    const stAnalyse r = Analyse(c.pszTexte, e);
    EXPECT_EQ(r.nResultat, 0) << c.pszTexte;
    EXPECT_EQ(r.commandes, std::vector<int32_t>{c.nCommande}) << c.pszTexte;
  }
}

TEST_F(ParserSql, RecognisedButIgnoredStatementsRecordErrorZero) {
  CSqlErreur e(0);
  const stAnalyse r = Analyse(L"CREATE SCHEMA AUTHORIZATION u CREATE TABLE t (a INT)", e);
  EXPECT_EQ(r.nResultat, 0);
  EXPECT_TRUE(r.commandes.empty());
  EXPECT_EQ(e.nGetIndice(), 0);
  EXPECT_EQ(e.nGetPosition1(), nMotPosition(0, 0));
  EXPECT_EQ(e.nGetPosition2(), nMotPosition(0, 5));
}

TEST_F(ParserSql, SyntaxErrorsAtTheirToken) {
  struct stCas {
    const wchar_t* pszTexte;
    int32_t nPremiere, nDerniere;
  };
  const stCas cas[] = {
      {L"SELECT FROM t", 7, 10},
      {L"SELECT a FROM", 13, 13},
      {L"SELECT (a INTO t FROM u)", 10, 13},
      {L"1 +", 3, 3},
  };
  for (const stCas& c : cas) {
    CSqlErreur e(CSqlErreur::kStricte);
    const stAnalyse r = Analyse(c.pszTexte, e);
    EXPECT_EQ(r.nResultat, 1) << c.pszTexte;
    EXPECT_FALSE(r.bException) << c.pszTexte;
    EXPECT_EQ(e.nGetIndice(), 1) << c.pszTexte;
    EXPECT_EQ(e.nGetPosition1(), nMotPosition(0, c.nPremiere)) << c.pszTexte;
    EXPECT_EQ(e.nGetPosition2(), nMotPosition(0, c.nDerniere)) << c.pszTexte;
  }
}

TEST_F(ParserSql, TenThousandParenthesesExhaustTheStacks) {
  const std::wstring s = std::wstring(10000, L'(') + L"1" + std::wstring(10000, L')');
  CSqlErreur e(CSqlErreur::kStricte);
  const stAnalyse r = Analyse(s, e);
  EXPECT_EQ(r.nResultat, 2);
  EXPECT_EQ(e.nGetIndice(), 1);
}

TEST_F(ParserSql, TooManyLogicalOperatorsAreRefused) {
  auto condition = [](int n) {
    std::wstring s = L"a = 0";
    for (int i = 0; i < n; ++i) s += L" AND a = 0";
    return s;
  };
  CSqlErreur e420(CSqlErreur::kStricte);
  EXPECT_EQ(Analyse(condition(420), e420).nResultat, 0);
  CSqlErreur e421(CSqlErreur::kStricte);
  const stAnalyse r = Analyse(condition(421), e421);
  EXPECT_TRUE(r.bException);
  EXPECT_EQ(e421.nGetIndice(), 107);
}

TEST_F(ParserSql, TreesTooDeepAreRefused) {
  CSqlErreur e(CSqlErreur::kStricte);
  // Written with blanks: "--" starts a comment.
  std::wstring s;
  for (int i = 0; i < 6001; ++i) s += L"- ";
  const stAnalyse r = Analyse(s + L"1", e);
  EXPECT_TRUE(r.bException);
  EXPECT_EQ(e.nGetIndice(), 107);
}

TEST_F(ParserSql, NamesLoseTheirDelimiters) {
  CSqlErreur e(CSqlErreur::kStricte);
  CParserSql cl(L"[my col] + \"a\"\"b\" + access + t.c[2]", true, 2, false, e, 0, 0);
  ASSERT_EQ(cl.vnAnalyse(), 0);
  ASSERT_NE(cl.pclGetExpressionEvaluable(), nullptr);
  CTexteSql s;
  cl.pclGetExpressionEvaluable()->vbEcritSQL(s, 0, 0, nullptr);
  EXPECT_STREQ(s.pszGet(), L"( ( ( \"my col\" + \"a\"\"b\" ) + ACCESS ) + t.c[2] ) ");
}

// Precedence of the operators: each case is written back fully
// parenthesised (a bare value writes a blank and its digits).
TEST_F(ParserSql, OperatorPrecedence) {
  struct stCas {
    const wchar_t* pszTexte;
    const wchar_t* pszEcrit;
  };
  const stCas cas[] = {
      {L"1 + 2 * 3", L"(  1+ (  2*  3) ) "},
      {L"-a * b", L"( -( a ) * b ) "},
      {L"a - b - c", L"( ( a - b ) - c ) "},
      {L"a = 1 OR b = 2 AND c = 3", L"( ( a =  1) OR ( ( b =  2) AND ( c =  3) ) ) "},
      {L"NOT a = 1 AND b = 2", L"( NOT( ( a =  1) ) AND ( b =  2) ) "},
      {L"a OR b = 1 XOR c = 2", L""},
      {L"(a = 1) = (b = 2)", L"( ( a =  1) = ( b =  2) ) "},
      {L"NVL(a, 1) IS NULL", L"NVL( a ,  1) IS NULL "},
  };
  for (const stCas& c : cas) {
    CSqlErreur e(CSqlErreur::kStricte);
    CParserSql cl(c.pszTexte, true, 2, false, e, 0, 0);
    const int32_t n = cl.vnAnalyse();
    if (*c.pszEcrit == 0) {
      EXPECT_NE(n, 0) << c.pszTexte;
      continue;
    }
    ASSERT_EQ(n, 0) << c.pszTexte;
    COpExpression* p = cl.pclGetExpressionEvaluable() != nullptr ? cl.pclGetExpressionEvaluable()
                                                                  : cl.pclGetExpressionFiltre();
    ASSERT_NE(p, nullptr) << c.pszTexte;
    CTexteSql s;
    p->vbEcritSQL(s, 0, 0, nullptr);
    EXPECT_STREQ(s.pszGet(), c.pszEcrit) << c.pszTexte;
  }
}

// Sizes of data types: a size beyond 32 bits, or written with 19 digits or
// more (an exact decimal), is the largest 32-bit size.
TEST_F(ParserSql, IntegerValuesOfSizes) {
  CSqlErreur e(CSqlErreur::kStricte);
  CParserSql cl(L"", true, 2, false, e, 0, 0);
  stVALEURSQL st{};
  st.n = 20;
  EXPECT_EQ(cl.nValeurEntiere(st), 20);
  st.n = 2147483648LL;
  st.nGenre = 1;
  EXPECT_EQ(cl.nValeurEntiere(st), 2147483647);
  st.n = 2147483647LL;
  EXPECT_EQ(cl.nValeurEntiere(st), 2147483647);
  st.nGenre = 3;
  EXPECT_EQ(cl.nValeurEntiere(st), 2147483647);
  CSqlErreur e2(CSqlErreur::kStricte);
  EXPECT_EQ(Analyse(L"CREATE TABLE t (a VARCHAR(2147483648), b NUMERIC(50, 2), c VECTOR(3))", e2).commandes,
            std::vector<int32_t>{6});
}

TEST_F(ParserSql, ParametersAreNumberedOrRefused) {
  CSqlErreur e(CSqlErreur::kStricte);
  CParserSql cl(L"{p} + ? + {{q}}", true, 2, false, e, 0, 0);
  ASSERT_EQ(cl.vnAnalyse(), 0);
  CTexteSql s;
  cl.pclGetExpressionEvaluable()->vbEcritSQL(s, 0, 0, nullptr);
  EXPECT_STREQ(s.pszGet(), L"( ( {p} + ?) + {{q}} ) ");

  CSqlErreur e2(CSqlErreur::kStricte);
  CParserSql cl2(L"a = {p}", true, 2, false, e2, 0, 0);
  cl2.SetParametresPermis(false);
  EXPECT_THROW(cl2.vnAnalyse(), _CXErrorModule28);
  EXPECT_EQ(e2.nGetIndice(), 43);
}

}  // namespace
