// Names, aliases and table descriptions by name.
#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/descriptions/table_desc.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/open_hooks.h"
#include "engine/tables/table_manager.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurDescriptionUtilisee = 70102;
constexpr uint32_t kErreurNomDeclare = 70103;
constexpr uint32_t kErreurNomAnalyse = 70110;
constexpr uint32_t kErreurNomRequete = 70112;
constexpr uint32_t kErreurNomPrisAnalyse = 70113;
constexpr uint32_t kErreurDescriptionAbsente = 70114;
constexpr uint32_t kErreurNomVide = 72121;

}  // namespace

CDataAccess* CTableManager::pChercheDataAccess(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  const std::wstring sCle = sNomLogique(pszNom);
  CVerrouGestionnaire verrou(*this);
  // Inside a trigger procedure the file's name designates the access that
  // fired it, whatever access of the file is current.
  if (m_pclDataAccessTrigger != nullptr && sNomLogique(m_pclDataAccessTrigger->pszGetNom()) == sCle) {
    return m_pclDataAccessTrigger;
  }
  if (m_pclDataAccessCourant != nullptr && sNomLogique(m_pclDataAccessCourant->pszGetNom()) == sCle) {
    return m_pclDataAccessCourant;
  }
  const auto it = m_hDataAccess.find(sCle);
  return it != m_hDataAccess.end() ? it->second : nullptr;
}

const wchar_t* CTableManager::pChercheAlias(const wchar_t* pszNom) const {
  // The alias table refuses cycles, so the chain ends.
  return m_hAlias.pszResoutAlias(pszNom, pszNom);
}

bool CTableManager::bDeclareAlias(const wchar_t* pszAlias, const wchar_t* pszNomCourt, const wchar_t* pszCible) {
  return m_hAlias.AjouteAlias(pszAlias, pszNomCourt, pszCible);
}

CTableDesc* CTableManager::pChercheTableDesc(const wchar_t* pszNom, int32_t* pnGenre) {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  const auto it = m_hTableDesc.find(sNomLogique(pszNom));
  if (it != m_hTableDesc.end()) {
    if (pnGenre != nullptr) *pnGenre = it->second.nGenre;
    it->second.pclDescription->nAddRef();
    return it->second.pclDescription;
  }
  CDataAccess* pclAcces = pChercheDataAccess(pszNom);
  if (pclAcces == nullptr) return nullptr;
  const stINFOACCES* pst = pInfo(pclAcces);
  if (pst == nullptr || !bEstRequeteOuSnapShot(pst->nGenre) || pst->pclDescription == nullptr) return nullptr;
  pst->pclDescription->nAddRef();
  return pst->pclDescription;
}

CTableDesc* CTableManager::pGetTableDescAnalyse(const wchar_t* pszNom, int32_t* pnGenre, int32_t* pnAnalyse) {
  if (CTableDesc* pcl = pChercheTableDesc(pszNom, pnGenre); pcl != nullptr) return pcl;
  if (m_tabAnalyse.empty()) vLeveErreurKQ(kSource, 201, kErreurDescriptionAbsente, pszNom != nullptr ? pszNom : L"");
  if (pnGenre != nullptr) *pnGenre = kDescriptionAnalyse;
  for (size_t n = 0; n < m_tabAnalyse.size(); ++n) {
    if (CTableDesc* pcl = m_tabAnalyse[n]->pGetDescription(pszNom); pcl != nullptr) {
      if (pnAnalyse != nullptr) *pnAnalyse = static_cast<int32_t>(n);
      return pcl;
    }
  }
  m_tabAnalyse.front()->vLeveFichierInconnu(pszNom);
}

CTableDesc* CTableManager::pGetTableDesc(const wchar_t* pszNom, int32_t* pnGenre) {
  CVerrouGestionnaire verrou(*this);
  return pGetTableDescAnalyse(pszNom, pnGenre);
}

CTableDesc* CTableManager::pGetTableDescObligatoire(const wchar_t* pszNom) {
  CTableDesc* pclAnalyse = nullptr;
  try {
    pclAnalyse = pGetTableDescAnalyse(pszNom);
  } catch (CXError&) {
    // Neither the declarations nor the analyses know it: 70114 below.
  }
  if (pclAnalyse != nullptr) {
    if (CTableDesc* pclOuverte = pGetDescriptionTableOuverte(*pclAnalyse, pszNom); pclOuverte != nullptr) {
      pclAnalyse->nRelease();
      return pclOuverte;
    }
    return pclAnalyse;
  }
  vLeveErreurKQ(kSource, 202, kErreurDescriptionAbsente, pszNom != nullptr ? pszNom : L"");
}

void CTableManager::vVerifieNomLibre(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) vLeveErreurKQ(kSource, 3, kErreurNomVide);
  CVerrouGestionnaire verrou(*this);
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (pcl->bConnaitNom(pszNom, true, false)) vLeveErreurKQ(kSource, 203, kErreurNomPrisAnalyse, pszNom);
  }
  if (m_hTableDesc.count(sNomLogique(pszNom)) != 0) vLeveErreurKQ(kSource, 204, kErreurNomDeclare, pszNom);
  if (CDataAccess* pclAcces = pChercheDataAccess(pszNom); pclAcces != nullptr) {
    const stINFOACCES* pst = pInfo(pclAcces);
    if (pst != nullptr && bEstRequeteOuSnapShot(pst->nGenre)) vLeveErreurKQ(kSource, 205, kErreurNomRequete, pszNom);
  }
}

bool CTableManager::vAnnuleDeclaration(const wchar_t* pszNom) {
  CVerrouGestionnaire verrou(*this);
  const wchar_t* pszResolu = pChercheAlias(pszNom);
  for (const CAnalysis* pcl : m_tabAnalyse) {
    if (pcl->bConnaitNom(pszResolu, true, false)) vLeveErreurKQ(kSource, 206, kErreurNomAnalyse, pszNom);
  }
  const auto it = m_hTableDesc.find(sNomLogique(pszNom));
  if (it != m_hTableDesc.end() && it->second.nGenre == kDescriptionDeclaree) {
    if (it->second.nUtilisations > 1) vLeveErreurKQ(kSource, 207, kErreurDescriptionUtilisee, pszNom);
    it->second.pclDescription->nRelease();
    m_hTableDesc.erase(it);
  }
  return bOublieParametresRequete(pszNom);
}

int32_t CTableManager::nSupprimeDescriptionDeclaree(const wchar_t* pszNom, int32_t nOption) {
  CVerrouGestionnaire verrou(*this);
  const wchar_t* pszCle = nOption == 0 ? pChercheAlias(pszNom) : pszNom;
  const auto it = m_hTableDesc.find(sNomLogique(pszCle));
  if (it == m_hTableDesc.end() || it->second.nGenre != kDescriptionDeclaree || it->second.nUtilisations >= 2) return 0;
  if (pChercheDataAccess(pszCle) != nullptr) return 0;
  it->second.pclDescription->nRelease();
  m_hTableDesc.erase(it);
  bOublieParametresRequete(pszCle);
  return 1;
}

bool CTableManager::bDataAccessOuvert(const CDataAccess* pclAcces) {
  if (pclAcces == nullptr) return true;
  CVerrouGestionnaire verrou(*this);
  if (pclAcces == m_pclDataAccessCourant) return true;
  for (const auto& [sCle, pcl] : m_hDataAccess) {
    if (pcl == pclAcces) return true;
  }
  return false;
}

void CTableManager::AjouteTableDesc(const wchar_t* pszNom, CTableDesc* pclDescription, int32_t nGenre) {
  CVerrouGestionnaire verrou(*this);
  stENTREEDESC& st = m_hTableDesc[sNomLogique(pszNom)];
  if (st.pclDescription == nullptr) {
    pclDescription->nAddRef();
    st.pclDescription = pclDescription;
    st.nGenre = nGenre;
  }
  ++st.nUtilisations;
}

bool CTableManager::bRetireTableDesc(const wchar_t* pszNom) {
  CVerrouGestionnaire verrou(*this);
  const auto it = m_hTableDesc.find(sNomLogique(pszNom));
  if (it == m_hTableDesc.end()) return false;
  it->second.pclDescription->nRelease();
  m_hTableDesc.erase(it);
  return true;
}

size_t CTableManager::nGetNbTableDesc() {
  CVerrouGestionnaire verrou(*this);
  return m_hTableDesc.size();
}
