// COpParametre: a parameter written in the statement ({name}, {{name}}, the
// "%" forms of a LIKE pattern, or "?"). It stays untyped until a comparison
// hands it the type of its other side.
#pragma once

#include <string>

#include "sql/expr/op_expression.h"

class COpParametre final : public COpExpression {
 public:
  // Kinds: 0 plain, 1 followed by "%", 2 between two "%", 3 preceded by
  // "%", 4 the "?" marker.
  COpParametre(int32_t nOrdinal, const wchar_t* pszNom, int32_t nGenre, const CInfoParsing* pclPosition);

  int32_t nGetGenre() const { return m_nGenre; }
  int32_t nGetOrdinal() const { return m_nOrdinal; }
  const std::wstring& sGetNom() const { return m_sNom; }

  bool vbAValeur() override { return true; }
  uint32_t veGetTypeRubrique() override { return m_nTypeRubrique != 0 ? m_nTypeRubrique : 2; }
  bool vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) override;
  bool vbEcritTexteNormalise(CTexteSql& clTexte) override;
  bool vbEgal(const COpExpression& clAutre) const override;
  COpExpression* pclDuplique() override;
  bool vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) override;
  void vEvalue(CAny& clResultat, void* pContexte) override;
  bool vbPrecalcule() override { return false; }
  bool vbEstConstante(bool) const override { return false; }
  bool vbAParametreNonType() override { return m_nTypeRubrique == 0; }

 private:
  int32_t m_nGenre;
  std::wstring m_sNom;
  int32_t m_nOrdinal;
};
