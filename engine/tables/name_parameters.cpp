#include "engine/tables/name_parameters.h"

#include <algorithm>

#include "engine/connections/connection.h"

CParametresNom::CParametresNom(const wchar_t* pszNom, const wchar_t* pszNomCourt, const CParametresNom* pclBase)
    : m_sNom(pszNom != nullptr ? pszNom : L""), m_sNomCourt(pszNomCourt != nullptr ? pszNomCourt : L"") {
  nAddRef();
  if (pclBase == nullptr) return;
  m_clMotDePasse = pclBase->m_clMotDePasse;
  vSetConnexion(pclBase->m_pclConnexion);
  m_nControleStructure = pclBase->m_nControleStructure;
  m_nMode = pclBase->m_nMode;
  m_sValeurs = pclBase->m_sValeurs;
}

CParametresNom::~CParametresNom() { vSetConnexion(nullptr); }

void CParametresNom::vSetMotDePasse(const CMotDePasseMasque& clMotDePasse, bool bPourCeFichier) {
  m_clMotDePasse = clMotDePasse;
  m_bMotDePassePropre = bPourCeFichier;
}

void CParametresNom::SetRepertoire(const wchar_t* psz) {
  m_sRepertoire = psz != nullptr ? psz : L"";
  std::replace(m_sRepertoire.begin(), m_sRepertoire.end(), L'\\', L'/');
}

void CParametresNom::vSetConnexion(CNAKQConnectionDescription* pclConnexion) {
  if (pclConnexion == m_pclConnexion) return;
  if (pclConnexion != nullptr) pclConnexion->nAddRef();
  if (m_pclConnexion != nullptr) m_pclConnexion->nRelease();
  m_pclConnexion = pclConnexion;
}

void CParametresNom::SetModeValeurs(int32_t nMode, std::wstring sValeurs) {
  m_nMode = nMode;
  m_sValeurs = std::move(sValeurs);
}
