// CParserSql: the SQL parser of one request text. The generated grammar's
// actions call its building operations, which begin and finish the
// statements on a stack, build the expression nodes and the literal and
// parameter leaves, and report building errors. A parse yields a list of
// statements, or one condition (filter mode), or one expression
// (evaluable-expression mode).
#pragma once

#include <cstdint>
#include <vector>

#include "sql/parser/parser_bison.h"
#include "sql/parser/valeur_sql.h"

class CCommandeSql;
class COpExpression;

class CParserSql : public CParserBison {
 public:
  // bTexteLarge: plain quoted strings stay wide texts; nMode and
  // bOptionCommande go to every statement; nForme 1 builds conditions in the
  // form the executor expects.
  CParserSql(const wchar_t* pszTexte, bool bTexteLarge, int32_t nMode, bool bOptionCommande,
             CGestionErreur& clErreurs, int32_t nForme, int32_t nDecalage);
  ~CParserSql() override;

  // 0 accepted, 1 rejected, 2 when the parser's stacks would pass their
  // limit. A lexical or building error that ended the parse is thrown as the
  // component's error (the condition itself is in the collector).
  virtual int32_t vnAnalyse();

  // The statements parsed, in text order (the parser keeps a reference on
  // each until it is destroyed).
  const std::vector<CCommandeSql*>& Commandes() const { return m_apCommandes; }
  COpExpression* pclGetExpressionFiltre() const { return m_pclFiltre; }
  COpExpression* pclGetExpressionEvaluable() const { return m_pclEvaluable; }
  void SetParametresPermis(bool b) { m_bParametresPermis = b; }

  // ---- Building operations called by the grammar's actions ----
  void DebutCommande(int32_t nCommande);
  void TermineCommande(const stLOCALISATION& st);
  void FinListeCommandes() {}
  // Closes the sub-query on top of the stack (a query consumed by the
  // statement or predicate below it).
  void TermineSousRequete();
  void AjouteTable(const wchar_t* pszNom);
  void CombineUnion(int32_t nAll);
  void CombineIntersect();
  void CreeExplain();
  void RefuseGrantOption(const stLOCALISATION& st);
  void SetAgregatsPermis(int32_t n) { m_bAgregatsPermis = n != 0; }
  void RefuseAgregat(const stLOCALISATION& st);
  void SetExpressionFiltre(COpExpression* pclCondition);
  void SetExpressionEvaluable(COpExpression* pclExpression);

  COpExpression* pclCreeOperation(int32_t nCode, COpExpression* pclGauche, COpExpression* pclDroite,
                                  const stLOCALISATION& stNom, const stLOCALISATION& stExpression);
  // In execution form: x >= low AND x <= high (NOT BETWEEN: x < low OR
  // x > high), the first comparison over a copy of x.
  COpExpression* pclCreeBetween(COpExpression* pclTeste, COpExpression* pclBas, COpExpression* pclHaut, bool bNegation,
                                const stLOCALISATION& st);
  COpExpression* pclCreeIsNull(COpExpression* pclTeste, bool bNegation, const stLOCALISATION& st);
  COpExpression* pclCreeFonctionUtilisateur(int32_t nCode, const stLOCALISATION& st);
  COpExpression* pclCreeOpLitteral(void* pclLitteral, const stLOCALISATION& st, int32_t nBorneMax);
  COpExpression* pclCreeOpNull(const stLOCALISATION& st);
  COpExpression* pclCreeParametre(const wchar_t* pszNom, int32_t nGenre, const stLOCALISATION& st);
  COpExpression* pclCreeOpColonne(const wchar_t* pszTable, const wchar_t* pszNom, int64_t nIndice,
                                  int64_t nJointure, const stLOCALISATION& st);
  void SetPositionNoeud(COpExpression* pcl, const stLOCALISATION& st);

  void* pclCreeLitteralNombre(const stVALEURSQL& stNombre, bool bNegatif);
  void* pclCreeLitteralChaine(const wchar_t* pszTexte, int32_t bLarge);
  void* pclCreeLitteralBinaire(void* pclOctets);
  void* pclCreeLitteralVecteur(void* pclOctets);
  void* pclCreeLitteralODBC(const wchar_t* pszTexte, uint16_t nType);
  void* pclCreeType(int32_t nCode, int32_t nTaille, int32_t nEchelle);
  const wchar_t* pszNettoieIdentifiant(const wchar_t* psz);
  const wchar_t* pszTexteMotCle(int64_t nJeton);
  int32_t nValeurEntiere(const stVALEURSQL& stNombre) const;

 private:
  CCommandeSql* pclSommet() const { return m_apPile.empty() ? nullptr : m_apPile.back(); }
  CCommandeSql* pclDepile();

  int32_t m_nMode;
  bool m_bOptionCommande;
  int32_t m_nForme;
  bool m_bParametresPermis = true;
  bool m_bAgregatsPermis = false;
  int32_t m_nParametres = 0;
  int32_t m_nOperateursLogiques = 0;
  std::vector<CCommandeSql*> m_apPile;
  std::vector<CCommandeSql*> m_apCommandes;
  COpExpression* m_pclFiltre = nullptr;
  COpExpression* m_pclEvaluable = nullptr;
};
