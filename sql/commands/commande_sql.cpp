#include "sql/commands/commande_sql.h"

CCommandeSql::CCommandeSql(int32_t nCommande, bool bOption4, int32_t nMode, bool bOption7)
    : m_nCommande(nCommande),
      m_nEtat(static_cast<uint8_t>(0x01 | (bOption4 ? 0x10 : 0) | ((nMode << 5) & 0x60) | (bOption7 ? 0x80 : 0))) {}

CCommandeSql::~CCommandeSql() = default;

void CCommandeSql::SetTexte(const wchar_t* pszTexte, int32_t nLongueur) {
  if (pszTexte == nullptr || nLongueur <= 0) {
    m_sTexte.clear();
    return;
  }
  m_sTexte.assign(pszTexte, static_cast<size_t>(nLongueur));
}

bool CCommandeSql::vbEcritSQLSimple(CXYString<wchar_t>* psTexte, bool bAjoute) {
  if (psTexte == nullptr) return false;
  if (!bAjoute) psTexte->Vide();
  if (m_sTexte.empty()) return true;
  return psTexte->nAjoute(m_sTexte.c_str(), static_cast<int32_t>(m_sTexte.size())) < 100;
}
