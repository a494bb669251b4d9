#include "sql/expr/op_colonne.h"

#include <cwchar>

#include "sql/errors/gestion_erreur.h"
#include "sql/expr/texte_sql.h"

namespace {

// A name that the scanner would not read back as one name is written
// between brackets.
bool bNomSimple(const std::wstring& s) {
  if (s.empty() || (s[0] >= L'0' && s[0] <= L'9')) return false;
  for (wchar_t c : s) {
    const bool bLettre = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c >= 0x80;
    if (!bLettre && !(c >= L'0' && c <= L'9') && c != L'_' && c != L'$' && c != L'#') return false;
  }
  return true;
}

void EcritNom(CTexteSql& clTexte, const std::wstring& s) {
  if (bNomSimple(s)) {
    clTexte << s.c_str();
  } else {
    clTexte << L"\"";
    for (wchar_t c : s) {
      if (c == L'"') clTexte << L'"';
      clTexte << c;
    }
    clTexte << L"\"";
  }
}

}  // namespace

COpColonne::COpColonne(const wchar_t* pszTable, const wchar_t* pszNom, int32_t nIndice, int32_t nJointureExterne)
    : COpExpression(kOpColonne, nullptr, nullptr, nullptr),
      m_sTable(pszTable != nullptr ? pszTable : L""),
      m_sNom(pszNom != nullptr ? pszNom : L""),
      m_nIndice(nIndice),
      m_nJointureExterne(nJointureExterne) {}

bool COpColonne::vbEcritSQL(CTexteSql& clTexte, uint32_t, uint32_t, int32_t*) { return vbEcritTexteNormalise(clTexte); }

bool COpColonne::vbEcritTexteNormalise(CTexteSql& clTexte) {
  if (!m_sTable.empty()) {
    EcritNom(clTexte, m_sTable);
    clTexte << L".";
  }
  EcritNom(clTexte, m_sNom);
  if (m_nIndice >= 0) {
    wchar_t sz[24];
    std::swprintf(sz, 24, L"[%d]", m_nIndice);
    clTexte << sz;
  }
  if (m_nJointureExterne != 0) clTexte << L"(+)";
  clTexte << L" ";
  return true;
}

bool COpColonne::vbEgal(const COpExpression& clAutre) const {
  if (clAutre.nGetOperateur() != kOpColonne) return false;
  const auto& cl = static_cast<const COpColonne&>(clAutre);
  return cl.m_sTable == m_sTable && cl.m_sNom == m_sNom && cl.m_nIndice == m_nIndice &&
         cl.m_nJointureExterne == m_nJointureExterne;
}

COpExpression* COpColonne::pclDuplique() {
  auto* pclCopie = new COpColonne(m_sTable.c_str(), m_sNom.c_str(), m_nIndice, m_nJointureExterne);
  vCopieAttributs(*pclCopie);
  return pclCopie;
}

bool COpColonne::vbResout(ICommandeForOp* pclCommande, int32_t nProfondeur, uint32_t nMode) {
  if (nProfondeur >= kProfondeurMax) return COpExpression::vbResout(pclCommande, nProfondeur, nMode);
  if (pclCommande != nullptr) m_pclCommande = pclCommande;
  return true;
}

void COpColonne::vEvalue(CAny&, void*) { LeveErreurInterne(21, 7, kErreurNonDisponible); }
