// COpColonne: a column reference, as written (optionally qualified by its
// table, with an optional array index). Binding to the tables of a statement
// comes with the FROM items; until then the reference keeps its name and
// writes itself back.
#pragma once

#include <string>

#include "sql/expr/op_expression.h"

class COpColonne final : public COpExpression {
 public:
  COpColonne(const wchar_t* pszTable, const wchar_t* pszNom, int32_t nIndice, int32_t nJointureExterne);

  const std::wstring& sGetNom() const { return m_sNom; }
  const std::wstring& sGetTable() const { return m_sTable; }

  bool vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) override;
  bool vbEcritTexteNormalise(CTexteSql& clTexte) override;
  bool vbEgal(const COpExpression& clAutre) const override;
  COpExpression* pclDuplique() override;
  bool vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) override;
  void vEvalue(CAny& clResultat, void* pContexte) override;
  bool vbPrecalcule() override { return false; }
  bool vbEstConstante(bool) const override { return false; }

 private:
  std::wstring m_sTable;
  std::wstring m_sNom;
  int32_t m_nIndice;
  int32_t m_nJointureExterne;
};
