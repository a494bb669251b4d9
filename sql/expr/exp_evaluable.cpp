#include "sql/expr/exp_evaluable.h"

#include <new>

#include "sql/errors/gestion_erreur.h"
#include "sql/expr/op_expression.h"
#include "sql/expr/texte_sql.h"

namespace {

bool bTousDeterministes(const COpExpression* pcl) {
  if (pcl == nullptr) return true;
  if (!pcl->vbEstDeterministe()) return false;
  int32_t i = 0;
  while (const COpExpression* p = pcl->vpclOperandeSuivant(i)) {
    if (!bTousDeterministes(p)) return false;
  }
  return true;
}

}  // namespace

CExpEvaluableAutonome::CExpEvaluableAutonome(COpExpression* pclExpression, int64_t nOption)
    : m_pclExpression(pclExpression), m_clCommande(nullptr), m_nOption(nOption) {
  if (m_pclExpression != nullptr) {
    m_pclExpression->nAddRef();
    m_pclExpression->vSetCommande(&m_clCommande);
  }
}

CExpEvaluableAutonome::~CExpEvaluableAutonome() {
  if (m_pclExpression != nullptr) m_pclExpression->vnRelease();
}

bool CExpEvaluableAutonome::bResout(CGestionErreur& clErreurs) {
  if (m_pclExpression == nullptr) return false;
  m_clCommande.SetErreurs(&clErreurs);
  const bool b = m_pclExpression->vbResout(&m_clCommande, 0, 0);
  m_clCommande.SetErreurs(nullptr);
  return b;
}

bool CExpEvaluableAutonome::vbEvalue(CAny& clValeur) {
  if (m_pclExpression == nullptr) return false;
  try {
    m_pclExpression->vEvalue(clValeur, m_pSource);
  } catch (const _CXErrorModule28& e) {
    m_clErreur.Copie(e);
    return false;
  }
  return true;
}

bool CExpEvaluableAutonome::vbChercheCopie(IExpEvaluable** ppclCopie, void*) {
  if (ppclCopie != nullptr) *ppclCopie = nullptr;
  return false;
}

bool CExpEvaluableAutonome::vbEstConstante() {
  return m_pclExpression != nullptr && m_pclExpression->vbEstConstante();
}

bool CExpEvaluableAutonome::vbEcritSQL(CXYString<wchar_t>* psTexte) {
  if (m_pclExpression == nullptr || psTexte == nullptr) return false;
  try {
    CTexteSql clTexte;
    int32_t nCompteur = 0;
    if (!m_pclExpression->vbEcritSQL(clTexte, 0, 0, &nCompteur)) return false;
    return psTexte->nAjoute(clTexte.pszGet(), clTexte.nLongueur()) < 100;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CExpEvaluableAutonome::vbEstDeterministe() { return bTousDeterministes(m_pclExpression); }

bool CExpEvaluableAutonome::vbTypesAdmis() {
  const uint32_t n = veGetType();
  return n != 6 && n != 7;
}

uint32_t CExpEvaluableAutonome::veGetType() {
  return m_pclExpression != nullptr ? m_pclExpression->veGetTypeRubrique() : 0;
}
