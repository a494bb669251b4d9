// Expression nodes: evaluation over the host's calculation callbacks,
// resolution checks, SQL text, equality, copies and negation.
#include "sql/expr/op_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "base/string/xystring.h"
#include "base/value/value_test_vm.h"
#include "sql/errors/gestion_erreur.h"
#include "sql/expr/exp_evaluable.h"
#include "sql/expr/op_litteral.h"
#include "sql/expr/texte_sql.h"
#include "sql/parser/parser_sql.h"

namespace {

class ExpressionsSql : public ValeursVM {};

// The tree a text parses into (expression or condition), with a reference.
COpExpression* pclArbre(const std::wstring& s, CSqlErreur& e) {
  CParserSql cl(s.c_str(), true, 2, false, e, 1, 0);
  if (cl.vnAnalyse() != 0) return nullptr;
  COpExpression* p = cl.pclGetExpressionEvaluable() != nullptr ? cl.pclGetExpressionEvaluable()
                                                               : cl.pclGetExpressionFiltre();
  if (p != nullptr) p->nAddRef();
  return p;
}

std::wstring sSQL(COpExpression& cl) {
  CTexteSql s;
  cl.vbEcritSQL(s, 0, 0, nullptr);
  return s.pszGet();
}

std::wstring sTexte(CAny& cl) {
  CXYString<wchar_t> s;
  CAny clCopie(cl);
  clCopie.nGetChaine(s, nullptr);
  return s.pszGet();
}

// Evaluates a text as a stand-alone expression: "NULL", the value's text,
// or "error <n>".
std::wstring sEvalue(const std::wstring& s) {
  CSqlErreur e(CSqlErreur::kStricte);
  CRefOp cl = CRefOp::Adopte(pclArbre(s, e));
  if (cl.get() == nullptr) return L"syntax";
  CExpEvaluableAutonome clEvaluable(cl.get(), 0);
  clEvaluable.nAddRef();
  if (!clEvaluable.bResout(e)) return L"resolution " + std::to_wstring(e.nGetIndice());
  CAny clValeur;
  if (!clEvaluable.vbEvalue(clValeur)) return L"error " + std::to_wstring(clEvaluable.vpclGetErreur()->dwGetNumero());
  if (clValeur.bNull()) return L"NULL";
  if (clValeur.nGetCode() == 1) return clValeur.Noyau().tLit<int32_t>() != 0 ? L"true" : L"false";
  return sTexte(clValeur);
}

TEST_F(ExpressionsSql, EvaluationOfTheOperators) {
  struct stCas {
    const wchar_t* pszTexte;
    const wchar_t* pszValeur;
  };
  const stCas cas[] = {
      {L"1 + 2 * 3", L"7"},
      {L"NULL + 1", L"NULL"},
      {L"-(2 - 5)", L"3"},
      {L"7 / 2", L"3.5"},
      {L"1 / 0", L"0"},
      {L"1.5 / 0.0", L"0"},
      {L"'ab' + 'cd'", L"abcd"},
      {L"'ab' / 2", L"error 28000006"},
      {L"922337203685477580 * 100", L"error 28000006"},
      {L"NVL(NULL, 3)", L"3"},
      {L"IFNULL(4, 3)", L"4"},
      {L"NULLIF(3, 3)", L"NULL"},
      {L"NULLIF(3, NULL)", L"3"},
      {L"1 < 2", L"true"},
      {L"2 <= 1", L"false"},
      {L"1 = NULL", L"NULL"},
      {L"1 < 1.5", L"true"},
      {L"2 = 2.0", L"true"},
      {L"1 = 1 AND NULL = 1", L"NULL"},
      {L"1 = 2 AND NULL = 1", L"false"},
      {L"NULL = 1 AND 1 = 2", L"false"},
      {L"NULL = 1 OR 1 = 1", L"true"},
      {L"NOT (NULL = 1)", L"NULL"},
      {L"NOT 1 = 2", L"true"},
      {L"NULL IS NULL", L"true"},
      {L"1 + NULL IS NOT NULL", L"false"},
      {L"1 = 1 XOR 1 = 2", L"true"},
      {L"2 BETWEEN 1 AND 3", L"true"},
      {L"4 BETWEEN 1 AND 3", L"false"},
      {L"4 NOT BETWEEN 1 AND 3", L"true"},
      {L"NULL BETWEEN 1 AND 3", L"NULL"},
  };
  for (const stCas& c : cas) EXPECT_EQ(sEvalue(c.pszTexte), c.pszValeur) << c.pszTexte;
}

TEST_F(ExpressionsSql, AndTriesTheDecidingOperandFirstNextTime) {
  CSqlErreur e(CSqlErreur::kStricte);
  CRefOp cl = CRefOp::Adopte(pclArbre(L"1 = 1 AND 1 = 2", e));
  ASSERT_NE(cl.get(), nullptr);
  COpExpression* pclDroite = cl->pclGetOperande2();
  CAny clValeur;
  cl->vEvalue(clValeur, nullptr);
  EXPECT_EQ(clValeur.Noyau().tLit<int32_t>(), 0);
  EXPECT_EQ(cl->pclGetOperande1(), pclDroite);
}

// Resolution in a statement that checks types and NULL operands.
TEST_F(ExpressionsSql, ResolutionReportsNullOperandsAndTypes) {
  struct stCommande final : ICommandeForOp {
    explicit stCommande(CGestionErreur* p) : pclErreurs(p) {}
    CGestionErreur* vpclGetErreurs() override { return pclErreurs; }
    stINDICETYPE& vGetIndiceType() override { return stIndice; }
    bool vbPermissive() override { return false; }
    bool vbSansPrefixeLarge() override { return false; }
    const wchar_t* vpszGetUtilisateur() override { return nullptr; }
    CGestionErreur* pclErreurs;
    stINDICETYPE stIndice{};
  };
  struct stCas {
    const wchar_t* pszTexte;
    int32_t nErreur;  // -1: resolves
  };
  const stCas cas[] = {
      {L"NULL + 1", 103}, {L"NULL = 1", -1}, {L"NULL = NULL", 106}, {L"NULLIF(NULL, 1)", 90},
      {L"NULLIF(1, NULL)", -1}, {L"'abc' * 2", 55}, {L"1 + 2", -1}, {L"{p} = 1", -1},
  };
  for (const stCas& c : cas) {
    CSqlErreur e(CSqlErreur::kStricte);
    CRefOp cl = CRefOp::Adopte(pclArbre(c.pszTexte, e));
    ASSERT_NE(cl.get(), nullptr) << c.pszTexte;
    stCommande clCommande(&e);
    const bool b = cl->vbResout(&clCommande, 0, 0);
    EXPECT_EQ(b, c.nErreur < 0) << c.pszTexte;
    if (c.nErreur >= 0) {
      EXPECT_EQ(e.nGetIndice(), c.nErreur) << c.pszTexte;
    }
  }
  // The 6001st level is refused.
  CSqlErreur e(CSqlErreur::kStricte);
  stCommande clCommande(&e);
  CRefOp clFeuille(COpLitteral::pclCreeNull(nullptr));
  COpExpression* pcl = clFeuille.get();
  pcl->nAddRef();
  for (int i = 0; i < 6001; ++i) {
    COpExpression* pclParent = new COpExpression(kOpMoinsUnaire, pcl, nullptr, nullptr);
    pclParent->nAddRef();
    pcl->vnRelease();
    pcl = pclParent;
  }
  EXPECT_FALSE(pcl->vbResout(&clCommande, 0, 0));
  EXPECT_EQ(e.nGetIndice(), 107);
  pcl->vnRelease();
}

TEST_F(ExpressionsSql, ParameterTakesTheTypeOfItsComparison) {
  CSqlErreur e(CSqlErreur::kStricte);
  CRefOp cl = CRefOp::Adopte(pclArbre(L"3 = {p}", e));
  ASSERT_NE(cl.get(), nullptr);
  CExpEvaluableAutonome clEvaluable(cl.get(), 0);
  clEvaluable.nAddRef();
  ASSERT_TRUE(clEvaluable.bResout(e));
  EXPECT_EQ(cl->pclGetOperande2()->veGetTypeRubrique(), 5u);
  EXPECT_FALSE(cl->pclGetOperande2()->vbAParametreNonType());
}

TEST_F(ExpressionsSql, TextOfNodes) {
  struct stCas {
    const wchar_t* pszTexte;
    const wchar_t* pszEcrit;
  };
  const stCas cas[] = {
      {L"a + b", L"( a + b ) "},
      {L"NVL(a, b)", L"NVL( a , b ) "},
      {L"CURRENT_USER", L"CURRENT_USER"},
      {L"'O''Neil\\\\x'", L" L'O''Neil\\\\x'"},
      {L"L'x'", L" L'x'"},
      {L"X'0AFF'", L"UNHEX('0AFF')"},
      {L"a IS NOT NULL", L"a IS NOT NULL "},
      {L"NULL", L" NULL "},
  };
  for (const stCas& c : cas) {
    CSqlErreur e(CSqlErreur::kStricte);
    CRefOp cl = CRefOp::Adopte(pclArbre(c.pszTexte, e));
    ASSERT_NE(cl.get(), nullptr) << c.pszTexte;
    EXPECT_EQ(sSQL(*cl), c.pszEcrit) << c.pszTexte;
  }
}

// A text that cannot grow is not answered as written.
TEST_F(ExpressionsSql, WritingThatCannotGrowThrows) {
  CSqlErreur e(CSqlErreur::kStricte);
  CRefOp cl = CRefOp::Adopte(pclArbre(L"a + b", e));
  ASSERT_NE(cl.get(), nullptr);
  CTexteSql s;
  RefuseAllocationsVM(1);
  EXPECT_THROW(cl->vbEcritSQL(s, 0, 0, nullptr), std::bad_alloc);
  RefuseAllocationsVM(0);
}

TEST_F(ExpressionsSql, NegationEqualityAndCopies) {
  CSqlErreur e(CSqlErreur::kStricte);
  CRefOp clEgal = CRefOp::Adopte(pclArbre(L"a = 1", e));
  clEgal->vInverse();
  EXPECT_EQ(clEgal->nGetOperateur(), kOpDifferent);
  CRefOp clEt = CRefOp::Adopte(pclArbre(L"a = 1 AND b = 2", e));
  clEt->vInverse();
  EXPECT_EQ(clEt->nGetOperateur(), kOpOu);
  EXPECT_EQ(clEt->pclGetOperande1()->nGetOperateur(), kOpDifferent);
  CRefOp clNull = CRefOp::Adopte(pclArbre(L"a IS NULL", e));
  clNull->vInverse();
  EXPECT_TRUE(clNull->bNegation());
  clNull->vInverse();
  EXPECT_FALSE(clNull->bNegation());

  CRefOp clSomme = CRefOp::Adopte(pclArbre(L"a + b", e));
  CRefOp clSomme2 = CRefOp::Adopte(pclArbre(L"b + a", e));
  EXPECT_FALSE(clSomme->vbEgal(*clSomme2));
  EXPECT_TRUE(clSomme->vbEgalCommute(*clSomme2));
  CRefOp clInf = CRefOp::Adopte(pclArbre(L"a < b", e));
  CRefOp clInf2 = CRefOp::Adopte(pclArbre(L"b < a", e));
  EXPECT_FALSE(clInf->vbEgalCommute(*clInf2));
  CRefOp clCopie(clSomme->pclDuplique());
  EXPECT_NE(clCopie.get(), clSomme.get());
  EXPECT_TRUE(clCopie->vbEgal(*clSomme));
  EXPECT_EQ(sSQL(*clCopie), sSQL(*clSomme));
  EXPECT_EQ(clEgal->veGetTypeRubrique(), kTypeRubriqueBooleen);
}

// A random tree of the nodes built here.
std::wstring sArbreAleatoire(std::mt19937& g, int nProfondeur) {
  std::uniform_int_distribution<int> d(0, 9);
  const int n = nProfondeur <= 0 ? d(g) % 4 : d(g);
  switch (n) {
    case 0: return std::to_wstring(d(g) * 7);
    case 1: return L"col" + std::to_wstring(d(g));
    case 2: return L"'t" + std::to_wstring(d(g)) + L"''x'";
    case 3: return L"NULL";
    case 4: return L"(" + sArbreAleatoire(g, nProfondeur - 1) + L" + " + sArbreAleatoire(g, nProfondeur - 1) + L")";
    case 5: return L"(" + sArbreAleatoire(g, nProfondeur - 1) + L" * " + sArbreAleatoire(g, nProfondeur - 1) + L")";
    case 6: return L"-(" + sArbreAleatoire(g, nProfondeur - 1) + L")";
    case 7: return L"NVL(" + sArbreAleatoire(g, nProfondeur - 1) + L", " + sArbreAleatoire(g, nProfondeur - 1) + L")";
    case 8: return L"(" + sArbreAleatoire(g, nProfondeur - 1) + L" / " + sArbreAleatoire(g, nProfondeur - 1) + L")";
    default: return L"NULLIF(" + sArbreAleatoire(g, nProfondeur - 1) + L", 2.5)";
  }
}

// A tree written back and parsed again gives an equal tree and text.
TEST_F(ExpressionsSql, WrittenTreesParseIntoEqualTrees) {
  std::mt19937 g(47);
  for (int i = 0; i < 300; ++i) {
    const std::wstring s = sArbreAleatoire(g, 5);
    CSqlErreur e(CSqlErreur::kStricte);
    CRefOp cl = CRefOp::Adopte(pclArbre(s, e));
    ASSERT_NE(cl.get(), nullptr) << s;
    const std::wstring sEcrit = sSQL(*cl);
    CSqlErreur e2(CSqlErreur::kStricte);
    CRefOp cl2 = CRefOp::Adopte(pclArbre(sEcrit, e2));
    ASSERT_NE(cl2.get(), nullptr) << sEcrit;
    EXPECT_TRUE(cl->vbEgal(*cl2)) << s << L" / " << sEcrit;
    EXPECT_EQ(sSQL(*cl2), sEcrit) << s;
    CTexteSql n1, n2;
    cl->vbEcritTexteNormalise(n1);
    cl2->vbEcritTexteNormalise(n2);
    EXPECT_STREQ(n1.pszGet(), n2.pszGet()) << s;
  }
}

}  // namespace
