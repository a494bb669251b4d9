// COpNull: the IS NULL / IS NOT NULL test of one operand (negated flag for
// IS NOT NULL). Resolution and evaluation are those of the plain node.
#pragma once

#include "sql/expr/op_expression.h"

class COpNull final : public COpExpression {
 public:
  COpNull(COpExpression* pclTeste, bool bNegation, ICommandeForOp* pclCommande);

  bool vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) override;
  bool vbEcritTexteNormalise(CTexteSql& clTexte) override;
  bool vbEgal(const COpExpression& clAutre) const override;
  COpExpression* pclDuplique() override;
};
