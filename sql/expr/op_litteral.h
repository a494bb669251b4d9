// COpLitteral: the node of a constant (number, text, date, binary, NULL).
// Its value is the node's cached value, present from construction on.
#pragma once

#include "sql/expr/op_expression.h"

class COpLitteral final : public COpExpression {
 public:
  // A copy of the value; with bCalculeType the item type comes from the
  // value's type at once.
  COpLitteral(const CAny& clValeur, int32_t nBorneMax, bool bCalculeType, ICommandeForOp* pclCommande);
  // The NULL operand.
  static COpLitteral* pclCreeNull(ICommandeForOp* pclCommande);

  int32_t vnGetMarque() override { return m_nBorneMax; }
  uint16_t veGetTypeResultat() override { return m_pclValeur->nGetCode(); }
  uint32_t veGetTypeRubrique() override;
  bool vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) override;
  bool vbEcritTexteNormalise(CTexteSql& clTexte) override;
  bool vbEgal(const COpExpression& clAutre) const override;
  COpExpression* pclDuplique() override;
  bool vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) override;
  void vEvalue(CAny& clResultat, void* pContexte) override;
  bool vbPrecalcule() override { return true; }
  bool vbEstConstante(bool) const override { return true; }

  // Converts the value to the value type of an item type (a failed
  // conversion leaves the value as the conversion leaves it).
  uint32_t ConvertitVersType(uint32_t nType);

 private:
  int32_t m_nBorneMax;
};

// True when a literal value with a fraction would be cut by an integer item
// type: IN lists and the type hint of comparisons keep such values whole.
bool bReelNonEntierPourEntier(CAny& clValeur, uint32_t nTypeRubrique);
// Writes a bare value as SQL literal text.
void EcritValeurSQL(bool bSansPrefixeLarge, CAny& clValeur, CTexteSql& clTexte, int32_t nBorneMax);
