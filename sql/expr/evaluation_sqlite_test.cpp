// Differential test: generated constant expressions evaluated here and by
// Debian's sqlite3 give the same values. The generator keeps to what the
// two dialects share: numbers, arithmetic without "/", comparisons,
// BETWEEN, AND/OR/NOT over comparisons and NULL, IS NULL, unary minus written as
// "-(...)" ("--" starts a comment here).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/value/value_test_vm.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/exp_evaluable.h"
#include "sql/expr/op_expression.h"
#include "sql/parser/parser_sql.h"

namespace {

constexpr const char* kSqlite = "/usr/bin/sqlite3";

class GenerateurExpressions {
 public:
  explicit GenerateurExpressions(uint32_t nGraine) : m_g(nGraine) {}

  std::string sNombre(int nProfondeur) {
    const int n = nProfondeur <= 0 ? nTirage(3) : nTirage(7);
    switch (n) {
      case 0: return std::to_string(nTirage(20));
      case 1: return std::to_string(nTirage(9)) + "." + std::to_string(nTirage(9) + 1);
      case 2: return "NULL";
      case 3: return "(" + sNombre(nProfondeur - 1) + " + " + sNombre(nProfondeur - 1) + ")";
      case 4: return "(" + sNombre(nProfondeur - 1) + " - " + sNombre(nProfondeur - 1) + ")";
      case 5: return "(" + sNombre(nProfondeur - 1) + " * " + sNombre(nProfondeur - 1) + ")";
      default: return "-(" + sNombre(nProfondeur - 1) + ")";
    }
  }

  std::string sCondition(int nProfondeur) {
    static const char* const kapszComparateurs[] = {"=", "<>", "<", "<=", ">", ">="};
    const int n = nProfondeur <= 0 ? nTirage(3) : nTirage(8);
    switch (n) {
      case 0: return "(" + sNombre(1) + " " + kapszComparateurs[nTirage(6)] + " " + sNombre(1) + ")";
      case 1: return "(" + sNombre(1) + " IS " + (nTirage(2) != 0 ? "NOT " : "") + "NULL)";
      case 2:
        return "(" + sNombre(1) + (nTirage(2) != 0 ? " NOT" : "") + " BETWEEN " + sNombre(1) + " AND " + sNombre(1) + ")";
      case 3: return "(" + sCondition(nProfondeur - 1) + " AND " + sCondition(nProfondeur - 1) + ")";
      case 4: return "(" + sCondition(nProfondeur - 1) + " OR " + sCondition(nProfondeur - 1) + ")";
      case 5: return "(NOT " + sCondition(nProfondeur - 1) + ")";
      case 6: return "(NULL = 1 " + std::string(nTirage(2) != 0 ? "AND " : "OR ") + sCondition(nProfondeur - 1) + ")";
      default: return "(" + sCondition(nProfondeur - 1) + " AND NULL IS NULL)";
    }
  }

 private:
  int nTirage(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_g); }
  std::mt19937 m_g;
};

// "NULL", or the value as a real number.
std::string sValeurIci(const std::string& sExpression) {
  CSqlErreur e(CSqlErreur::kStricte);
  const std::wstring s(sExpression.begin(), sExpression.end());
  CParserSql cl(s.c_str(), true, 2, false, e, 1, 0);
  if (cl.vnAnalyse() != 0) return "syntax";
  COpExpression* p = cl.pclGetExpressionEvaluable() != nullptr ? cl.pclGetExpressionEvaluable()
                                                               : cl.pclGetExpressionFiltre();
  if (p == nullptr) return "nothing";
  CExpEvaluableAutonome clEvaluable(p, 0);
  clEvaluable.nAddRef();
  if (!clEvaluable.bResout(e)) return "resolution";
  CAny clValeur;
  if (!clEvaluable.vbEvalue(clValeur)) return "error";
  if (clValeur.bNull()) return "NULL";
  if (clValeur.nGetCode() == 1) return clValeur.Noyau().tLit<int32_t>() != 0 ? "1" : "0";
  if (clValeur.nConvertit(12, nullptr, 0) >= 100) return "unconvertible";
  char sz[64];
  std::snprintf(sz, sizeof sz, "%.17g", clValeur.Noyau().tLit<double>());
  return sz;
}

class EvaluationSqlite : public ValeursVM {};

TEST_F(EvaluationSqlite, GeneratedConstantExpressionsAgree) {
  if (access(kSqlite, X_OK) != 0) GTEST_SKIP() << "sqlite3 (Debian package sqlite3) is not installed";
  GenerateurExpressions g(20261218);
  std::vector<std::string> expressions;
  for (int i = 0; i < 600; ++i) expressions.push_back(i % 2 == 0 ? g.sNombre(4) : g.sCondition(3));

  char szScript[] = "/tmp/zvsql_diff_XXXXXX";
  const int nFd = mkstemp(szScript);
  ASSERT_GE(nFd, 0);
  close(nFd);
  {
    std::ofstream f(szScript);
    for (const std::string& s : expressions) {
      f << "SELECT CASE WHEN (" << s << ") IS NULL THEN 'NULL' ELSE printf('%.17g', " << s << ") END;\n";
    }
  }
  const std::string sCommande = std::string(kSqlite) + " -batch :memory: < " + szScript;
  FILE* p = popen(sCommande.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<std::string> reponses;
  char szLigne[256];
  while (std::fgets(szLigne, sizeof szLigne, p) != nullptr) {
    std::string s = szLigne;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    reponses.push_back(s);
  }
  pclose(p);
  std::remove(szScript);
  ASSERT_EQ(reponses.size(), expressions.size());
  for (size_t i = 0; i < expressions.size(); ++i) {
    const std::string sIci = sValeurIci(expressions[i]);
    if (sIci == "NULL" || reponses[i] == "NULL") {
      EXPECT_EQ(sIci, reponses[i]) << expressions[i];
      continue;
    }
    char* pFin = nullptr;
    const double rIci = std::strtod(sIci.c_str(), &pFin);
    ASSERT_TRUE(pFin != nullptr && *pFin == 0) << expressions[i] << " gives " << sIci;
    // sqlite3 prints reals to about 16 digits.
    const double rSqlite = std::strtod(reponses[i].c_str(), nullptr);
    EXPECT_LE(std::fabs(rIci - rSqlite), 1e-12 * std::max(1.0, std::fabs(rSqlite)))
        << expressions[i] << ": " << sIci << " / " << reponses[i];
  }
}

}  // namespace
