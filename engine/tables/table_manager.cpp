#include "engine/tables/table_manager.h"

#include <vector>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/tables/logical_name.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurPasDeCourant = 72117;
constexpr uint32_t kErreurNomVide = 72121;
constexpr uint32_t kErreurFichierInconnu = 72123;

}  // namespace

CTableManager::~CTableManager() {
  try {
    vArreteTache(true);
    vFermeTout();
  } catch (...) {
    // Closing at the end never throws; what could not be released stays.
  }
}

void CTableManager::vEntreVerrou() {
  m_tabMutex[0].lock();
  // Held already by this thread: keep a single hold on the mutex.
  if (m_nProfondeurVerrou > 0) m_tabMutex[0].unlock();
  ++m_nProfondeurVerrou;
}

void CTableManager::vSortVerrou() {
  if (--m_nProfondeurVerrou == 0) m_tabMutex[0].unlock();
}

int32_t CTableManager::LacheVerrou() {
  // Another thread holding it makes the try fail: nothing of ours to drop.
  if (!m_tabMutex[0].try_lock()) return 0;
  const int32_t nProfondeur = m_nProfondeurVerrou;
  if (nProfondeur > 0) {
    m_nProfondeurVerrou = 0;
    m_tabMutex[0].unlock();
  }
  m_tabMutex[0].unlock();
  return nProfondeur;
}

void CTableManager::RetablitVerrou(int32_t nProfondeur) {
  if (nProfondeur <= 0) return;
  m_tabMutex[0].lock();
  m_nProfondeurVerrou = nProfondeur;
}

void CTableManager::Relache(CDataAccess* pclAcces) {
  AppelSansVerrou([pclAcces] { pclAcces->nRelease(); });
}

void CTableManager::AjouteDataAccess(CDataAccess* pclAcces) {
  if (pclAcces == nullptr) return;
  CDataAccess* pclAncien = nullptr;
  {
    CVerrouGestionnaire verrou(*this);
    CDataAccess*& pcl = m_hDataAccess[sNomLogique(pclAcces->pszGetNom())];
    if (pcl == pclAcces) {
      // Entered already: the registry keeps a single reference.
      pclAcces->nRelease();
      return;
    }
    pclAncien = pcl;
    pcl = pclAcces;
    if (pclAncien != nullptr && m_pclDataAccessCourant == pclAncien) m_pclDataAccessCourant = nullptr;
  }
  if (pclAncien != nullptr) Relache(pclAncien);
}

CDataAccess* CTableManager::pChercheDataAccess(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return nullptr;
  CVerrouGestionnaire verrou(*this);
  const auto it = m_hDataAccess.find(sNomLogique(pszNom));
  return it != m_hDataAccess.end() ? it->second : nullptr;
}

CDataAccess* CTableManager::pGetOuOuvreDataAccess(const wchar_t* pszNom, int32_t nOuverture, std::wstring* psNomReel,
                                                  uint32_t, uint32_t) {
  if (pszNom == nullptr || *pszNom == 0) vLeveErreurKQ(kSource, 3, kErreurNomVide);
  CVerrouGestionnaire verrou(*this);
  CDataAccess* pcl = pChercheDataAccess(pszNom);
  if (pcl == nullptr) {
    if (!m_fOuvreur) vLeveErreurKQ(kSource, 4, kErreurFichierInconnu, pszNom);
    pcl = m_fOuvreur(pszNom, nOuverture);
    if (pcl == nullptr) vLeveErreurKQ(kSource, 4, kErreurFichierInconnu, pszNom);
    AjouteDataAccess(pcl);
  }
  if (psNomReel != nullptr) *psNomReel = pcl->pszGetNom();
  return pcl;
}

CDataAccess* CTableManager::pGetDataAccessCourant() {
  CVerrouGestionnaire verrou(*this);
  if (m_pclDataAccessCourant == nullptr) vLeveErreurKQ(kSource, 7, kErreurPasDeCourant);
  return m_pclDataAccessCourant;
}

void CTableManager::vNoteAccesCourant(CDataAccess* pclAcces) {
  if (pclAcces == nullptr || pclAcces->vbExempteCourant()) return;
  CVerrouGestionnaire verrou(*this);
  m_pclDataAccessCourant = pclAcces;
}

CDataAccess* CTableManager::pAccesPropriete(const wchar_t* pszNom, std::wstring& sRubrique) {
  const std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  const size_t nPoint = sNom.find(L'.');
  const std::wstring sTable = sNom.substr(0, nPoint);
  sRubrique = nPoint != std::wstring::npos ? sNom.substr(nPoint + 1) : std::wstring();
  CDataAccess* pcl = sTable.empty() ? pGetDataAccessCourant() : pGetOuOuvreDataAccess(sTable.c_str(), 1);
  pcl->vLeveErreurEnAttente();
  return pcl;
}

void CTableManager::vSetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, const CAny& clValeur) {
  CVerrouGestionnaire verrou(*this);
  std::wstring sRubrique;
  CDataAccess* pcl = pAccesPropriete(pszNom, sRubrique);
  pcl->vSetPropriete(sRubrique.empty() ? nullptr : sRubrique.c_str(), nIndice, nPropriete, clValeur);
}

void CTableManager::vGetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, CAny& clValeur) {
  CVerrouGestionnaire verrou(*this);
  std::wstring sRubrique;
  CDataAccess* pcl = pAccesPropriete(pszNom, sRubrique);
  pcl->vGetPropriete(sRubrique.empty() ? nullptr : sRubrique.c_str(), nIndice, nPropriete, clValeur);
}

bool CTableManager::bFermeDataAccess(const wchar_t* pszNom) {
  CDataAccess* pcl = nullptr;
  {
    CVerrouGestionnaire verrou(*this);
    const auto it = m_hDataAccess.find(sNomLogique(pszNom));
    if (it == m_hDataAccess.end()) return false;
    pcl = it->second;
    m_hDataAccess.erase(it);
    if (m_pclDataAccessCourant == pcl) m_pclDataAccessCourant = nullptr;
    if (m_pclDataAccessTrigger == pcl) m_pclDataAccessTrigger = nullptr;
    Relache(pcl);
  }
  return true;
}

void CTableManager::vFermeTout() {
  std::vector<CDataAccess*> acces;
  {
    CVerrouGestionnaire verrou(*this);
    acces.reserve(m_hDataAccess.size());
    for (auto& [sNom, pcl] : m_hDataAccess) acces.push_back(pcl);
    m_hDataAccess.clear();
    m_pclDataAccessCourant = nullptr;
    m_pclDataAccessTrigger = nullptr;
  }
  for (CDataAccess* pcl : acces) Relache(pcl);
  LibereTout();
}

size_t CTableManager::nGetNbDataAccess() {
  CVerrouGestionnaire verrou(*this);
  return m_hDataAccess.size();
}

bool CTableManager::bNomConnu(const wchar_t* pszNom) { return pChercheDataAccess(pszNom) != nullptr; }

void CTableManager::vArreteTache(bool) {
  // The background query task is not started by any operation yet.
  if (!m_bMutexTache) return;
}
