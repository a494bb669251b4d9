#include "sql/expr/op_parametre.h"

#include "sql/errors/gestion_erreur.h"
#include "sql/expr/commande_for_op.h"
#include "sql/expr/texte_sql.h"

COpParametre::COpParametre(int32_t nOrdinal, const wchar_t* pszNom, int32_t nGenre, const CInfoParsing* pclPosition)
    : COpExpression(kOpParametre, nullptr, nullptr, nullptr),
      m_nGenre(nGenre),
      m_sNom(pszNom != nullptr ? pszNom : L""),
      m_nOrdinal(nOrdinal) {
  m_clPositionExpression.CopiePositionSiNonNulle(pclPosition);
  m_clPositionNom.CopiePositionSiNonNulle(pclPosition);
}

bool COpParametre::vbEcritSQL(CTexteSql& clTexte, uint32_t, uint32_t, int32_t*) { return vbEcritTexteNormalise(clTexte); }

bool COpParametre::vbEcritTexteNormalise(CTexteSql& clTexte) {
  switch (m_nGenre) {
    case 4: clTexte << L"?"; return true;
    case 1: clTexte << m_sNom.c_str() << L"%"; break;
    case 2: clTexte << L"%" << m_sNom.c_str() << L"%"; break;
    case 3: clTexte << L"%" << m_sNom.c_str(); break;
    default: clTexte << m_sNom.c_str(); break;
  }
  clTexte << L" ";
  return true;
}

bool COpParametre::vbEgal(const COpExpression& clAutre) const {
  if (clAutre.nGetOperateur() != kOpParametre) return false;
  const auto& cl = static_cast<const COpParametre&>(clAutre);
  return cl.m_nGenre == m_nGenre && cl.m_sNom == m_sNom && cl.m_nOrdinal == m_nOrdinal;
}

COpExpression* COpParametre::pclDuplique() {
  auto* pclCopie = new COpParametre(m_nOrdinal, m_sNom.c_str(), m_nGenre, &m_clPositionExpression);
  if (m_pclCommande != nullptr) pclCopie->vSetCommande(m_pclCommande);
  return pclCopie;
}

bool COpParametre::vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) {
  if (nProfondeur >= kProfondeurMax) return COpExpression::vbResout(pclCommande, nProfondeur, nMode);
  if (pclCommande != nullptr) {
    m_pclCommande = pclCommande;
    if (const uint32_t nType = pclCommande->vGetIndiceType().anMots[0]; nType != 0) m_nTypeRubrique = nType;
  }
  return true;
}

void COpParametre::vEvalue(CAny&, void*) {
  // A parameter is replaced by its value before a statement runs; one still
  // here received none.
  LeveErreurInterne(21, 6, kErreurNonDisponible);
}
