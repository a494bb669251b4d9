#include "sql/expr/op_null.h"

#include "sql/expr/texte_sql.h"

COpNull::COpNull(COpExpression* pclTeste, bool bNegation, ICommandeForOp* pclCommande)
    : COpExpression(kOpTestNull, pclTeste, nullptr, pclCommande) {
  if (bNegation) m_nDrapeaux |= kDrapeauNegation;
}

bool COpNull::vbEcritSQL(CTexteSql& clTexte, uint32_t nMode, uint32_t nDrapeaux, int32_t* pnCompteur) {
  if (m_pclOperande1 != nullptr && !m_pclOperande1->vbEcritSQL(clTexte, nMode, nDrapeaux, pnCompteur)) return false;
  clTexte << (bNegation() ? L"IS NOT NULL " : L"IS NULL ");
  return true;
}

bool COpNull::vbEcritTexteNormalise(CTexteSql& clTexte) {
  if (m_pclOperande1 != nullptr && !m_pclOperande1->vbEcritTexteNormalise(clTexte)) return false;
  clTexte << (bNegation() ? L" IS NOT NULL" : L" IS NULL");
  return true;
}

bool COpNull::vbEgal(const COpExpression& clAutre) const {
  if (clAutre.nGetOperateur() != kOpTestNull || clAutre.bNegation() != bNegation()) return false;
  const COpExpression* a = m_pclOperande1;
  const COpExpression* b = clAutre.pclGetOperande1();
  return a == nullptr || b == nullptr ? a == b : a->vbEgal(*b);
}

COpExpression* COpNull::pclDuplique() {
  CRefOp clCopie(m_pclOperande1 != nullptr ? m_pclOperande1->pclDuplique() : nullptr);
  auto* pclCopie = new COpNull(clCopie.get(), bNegation(), m_pclCommande);
  vCopieAttributs(*pclCopie);
  return pclCopie;
}
