// The manager's core: its lock, the registry of open accesses, the current
// access, freeing accesses and closing everything.
#include "engine/tables/table_manager.h"

#include <algorithm>
#include <thread>

#include "engine/access/data_access.h"
#include "engine/base/errors/engine_error.h"
#include "engine/connections/connection.h"
#include "engine/context/context.h"
#include "engine/descriptions/table_desc.h"
#include "engine/manager/shared_tables.h"
#include "engine/tables/logical_name.h"
#include "engine/tables/name_parameters.h"
#include "engine/tables/open_hooks.h"

namespace {

constexpr uint32_t kSource = 32;
constexpr uint32_t kErreurPasDeCourant = 72117;
// The wait is given up: the operation was interrupted.
constexpr uint32_t kErreurAttenteFond = 72323;

[[noreturn]] void vLeveAttenteDepassee(uint32_t nPoint, std::chrono::milliseconds ms) {
  _CXErrorModule7 clErreur;
  nSetErreurInterne(clErreur, kSource, nPoint, &gstInfoModule, kErreurAttenteFond);
  clErreur.AjouteDetailFormate(L"Background work did not stop within %d ms.", static_cast<int>(ms.count()));
  throw clErreur;
}

}  // namespace

CTableManager::CTableManager(CContext* pclContexte)
    : m_pclContexte(pclContexte), m_pclParametresDefaut(new CParametresNom(L"*", nullptr, nullptr)) {
  m_tabREP.emplace_back();
}

CTableManager::~CTableManager() {
  try {
    vArreteTache(true);
    vFermeTout();
  } catch (...) {
    // Closing at the end never throws; the accesses go all the same.
  }
  try {
    vLibereTousDataAccess();
    nFermeToutesConnexions();
  } catch (...) {
  }
  // Accesses built and never given back keep no table or description alive;
  // those still in use free themselves at their last release.
  for (auto& [pcl, stInfo] : m_infoAcces) {
    if (stInfo.bPrise) const_cast<CDataAccess*>(pcl)->SetRemise(nullptr);
    if (stInfo.pclTable != nullptr) CTablesPartagees::clGlobal().bLibere(stInfo.pclTable, kSansOuverture);
    if (stInfo.pclDescription != nullptr) stInfo.pclDescription->nRelease();
  }
  m_infoAcces.clear();
  VideParametres();
  VideTableDesc();
  VideAnalyses();
  m_pclParametresDefaut->nRelease();
}

int32_t CTableManager::nGetNumeroContexte() const {
  return m_pclContexte != nullptr ? static_cast<int32_t>(m_pclContexte->nGetId()) : 0;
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

CTableManager::stINFOACCES* CTableManager::pInfo(const CDataAccess* pclAcces) {
  const auto it = m_infoAcces.find(pclAcces);
  return it != m_infoAcces.end() ? &it->second : nullptr;
}

CTableManager::stINFOACCES& CTableManager::PrendEnCharge(CDataAccess* pclAcces) {
  stINFOACCES& stInfo = m_infoAcces[pclAcces];
  if (!stInfo.bPrise) {
    // The manager takes over the access's own life reference (one is made
    // for an access built without it) and drops it when handed the access.
    stInfo.bPrise = true;
    if (pclAcces->nGetVie() == 0) pclAcces->nAddRefVie();
    pclAcces->SetRemise(this);
  }
  return stInfo;
}

bool CTableManager::bEstRequeteOuSnapShot(int32_t nGenre) {
  return (nGenre >= kAccesSnapShot && nGenre <= 12) || nGenre == kAccesSnapShotServeur || nGenre == 22;
}

int32_t CTableManager::nGetGenreAcces(const CDataAccess* pclAcces) {
  CVerrouGestionnaire verrou(*this);
  const stINFOACCES* pst = pInfo(pclAcces);
  return pst != nullptr ? pst->nGenre : -1;
}

std::wstring CTableManager::sGetNomCourtAcces(const CDataAccess* pclAcces) {
  CVerrouGestionnaire verrou(*this);
  const stINFOACCES* pst = pInfo(pclAcces);
  return pst != nullptr ? pst->sNomCourt : std::wstring();
}

CTablePartagee* CTableManager::pGetTableAcces(const CDataAccess* pclAcces) {
  CVerrouGestionnaire verrou(*this);
  const stINFOACCES* pst = pInfo(pclAcces);
  return pst != nullptr ? pst->pclTable : nullptr;
}

const CMotDePasseMasque* CTableManager::pGetMotDePasseAcces(const CDataAccess* pclAcces) {
  CVerrouGestionnaire verrou(*this);
  const stINFOACCES* pst = pInfo(pclAcces);
  return pst != nullptr && pst->clMotDePasse.bDonne() ? &pst->clMotDePasse : nullptr;
}

void CTableManager::vEnregistreDataAccess(CDataAccess* pclAcces) {
  CVerrouGestionnaire verrou(*this);
  const std::wstring sCle = sNomLogique(pclAcces->pszGetNom());
  if (const auto it = m_hDataAccess.find(sCle); it != m_hDataAccess.end()) {
    if (it->second == pclAcces) return;
    // Another access of the name goes, with all its entries.
    vLibereDataAccess(it->second);
  }
  m_hDataAccess[sCle] = pclAcces;
  pclAcces->nAddRef();
  stINFOACCES& stInfo = PrendEnCharge(pclAcces);
  if (!stInfo.sNomCourt.empty()) {
    const std::wstring sCourt = sNomLogique(stInfo.sNomCourt.c_str());
    if (sCourt != sCle) {
      // A short name already taken by another access is dropped.
      if (m_hDataAccess.count(sCourt) != 0) {
        stInfo.sNomCourt.clear();
      } else {
        m_hDataAccess.emplace(sCourt, pclAcces);
        pclAcces->nAddRef();
      }
    }
  }
}

void CTableManager::AjouteDataAccess(CDataAccess* pclAcces) {
  if (pclAcces == nullptr) return;
  vEnregistreDataAccess(pclAcces);
  // The registry's reference is the one the caller gave.
  pclAcces->nRelease();
}

CDataAccess* CTableManager::pGetDataAccessCourant() {
  CVerrouGestionnaire verrou(*this);
  if (m_pclDataAccessCourant == nullptr) vLeveErreurKQ(kSource, 7, kErreurPasDeCourant);
  return m_pclDataAccessCourant;
}

void CTableManager::vSetDataAccessCourant(CDataAccess* pclAcces) {
  if (pclAcces != nullptr && pclAcces->vbExempteCourant()) return;
  CVerrouGestionnaire verrou(*this);
  m_pclDataAccessCourant = pclAcces;
}

CDataAccess* CTableManager::pAccesPropriete(const wchar_t* pszNom, std::wstring& sRubrique) {
  const std::wstring sNom = pszNom != nullptr ? pszNom : L"";
  const size_t nPoint = sNom.find(L'.');
  const std::wstring sTable = sNom.substr(0, nPoint);
  sRubrique = nPoint != std::wstring::npos ? sNom.substr(nPoint + 1) : std::wstring();
  CDataAccess* pcl = sTable.empty() ? pGetDataAccessCourant() : pOuvreDataAccessGarde(sTable.c_str(), 1);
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

int32_t CTableManager::nRetireEntrees(CDataAccess* pclAcces) {
  int32_t n = 0;
  for (auto it = m_hDataAccess.begin(); it != m_hDataAccess.end();) {
    if (it->second == pclAcces) {
      it = m_hDataAccess.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

void CTableManager::vLibereDataAccessNonVerrouille(CDataAccess* pclAcces, stINFOACCES& stInfo) {
  // What the record holds outlives the access's last release.
  CTablePartagee* pclTable = stInfo.pclTable;
  CTableDesc* pclDescription = stInfo.pclDescription;
  const std::wstring sNom = pclAcces->pszGetNom();
  m_infoAcces.erase(pclAcces);
  AppelSansVerrou([pclAcces] { pclAcces->nReleaseVie(); });
  if (pclDescription != nullptr) pclDescription->nRelease();
  if (pclTable != nullptr) vRendTable(pclTable, sNom.c_str(), true, kSansOuverture);
}

void CTableManager::vLibereDataAccess(CDataAccess* pclAcces) {
  if (pclAcces == nullptr) return;
  CVerrouGestionnaire verrou(*this);
  // An access being freed never stays current or the trigger access.
  if (m_pclDataAccessCourant == pclAcces) m_pclDataAccessCourant = nullptr;
  if (m_pclDataAccessTrigger == pclAcces) m_pclDataAccessTrigger = nullptr;
  const int32_t nEntrees = nRetireEntrees(pclAcces);
  if (pclAcces->nGetUtilisation() > 0) {
    // Closed by a caller: each entry's reference goes, or for an access not
    // registered the caller's. The last use release hands the access back
    // here; after it the access may be gone.
    for (int32_t i = 0; i < std::max(nEntrees, 1); ++i) Relache(pclAcces);
    return;
  }
  // Handed back by its last user.
  if (stINFOACCES* pst = pInfo(pclAcces); pst != nullptr && pst->bPrise) vLibereDataAccessNonVerrouille(pclAcces, *pst);
}

bool CTableManager::bFermeDataAccess(const wchar_t* pszNom) {
  CVerrouGestionnaire verrou(*this);
  const auto it = m_hDataAccess.find(sNomLogique(pszNom));
  if (it == m_hDataAccess.end()) return false;
  vLibereDataAccess(it->second);
  return true;
}

void CTableManager::vLibereTousDataAccess() {
  CVerrouGestionnaire verrou(*this);
  while (!m_hDataAccess.empty()) {
    try {
      vLibereDataAccess(m_hDataAccess.begin()->second);
    } catch (...) {
      // Freeing everything goes on past one access's failure.
    }
  }
}

void CTableManager::vFermeTout() {
  vAttendDataAccess();
  CVerrouGestionnaire verrou(*this);
  vArreteTache(true);
  m_pclDataAccessCourant = nullptr;
  vLibereTousDataAccess();
  VideParametres();
  for (auto it = m_hTableDesc.begin(); it != m_hTableDesc.end();) {
    if (it->second.nGenre == kDescriptionDeclaree) {
      it->second.pclDescription->nRelease();
      it = m_hTableDesc.erase(it);
    } else {
      ++it;
    }
  }
  LibereTout();
  VideAnalyses();
  nFermeToutesConnexions();
}

void CTableManager::VideAnalyses() {
  for (auto it = m_tabAnalyse.rbegin(); it != m_tabAnalyse.rend(); ++it) (*it)->nRelease();
  m_tabAnalyse.clear();
  m_tabREP.resize(1);
  m_tabREP[0].Vide();
}

void CTableManager::VideTableDesc() {
  for (auto& [sCle, st] : m_hTableDesc) st.pclDescription->nRelease();
  m_hTableDesc.clear();
}

size_t CTableManager::nGetNbDataAccess() {
  CVerrouGestionnaire verrou(*this);
  return m_hDataAccess.size();
}

void CTableManager::vAjouteTableAccess(ITravailFond* pclTravail) {
  std::lock_guard verrou(m_mtxTableAccess);
  m_hTableAccess.insert(pclTravail);
}

void CTableManager::vRetireTableAccess(ITravailFond* pclTravail) {
  std::lock_guard verrou(m_mtxTableAccess);
  m_hTableAccess.erase(pclTravail);
}

bool CTableManager::bPause(int32_t& nEssais, std::chrono::milliseconds& msPause,
                           std::chrono::steady_clock::time_point tFin) {
  const auto tMaintenant = std::chrono::steady_clock::now();
  if (tMaintenant >= tFin) return false;
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(msPause, tFin - tMaintenant));
  // The pause starts at 1 ms and, after 100 tries, grows by 9 ms up to 1 s.
  if (++nEssais > 100 && msPause < std::chrono::milliseconds(1000)) msPause += std::chrono::milliseconds(9);
  return true;
}

void CTableManager::vAttendDataAccess() {
  // Background work that never stops must not hang the close: the wait is
  // bounded, and ends with an error naming the limit.
  const auto tFin = std::chrono::steady_clock::now() + m_msDelaiAttente;
  int32_t nEssais = 0;
  auto msPause = std::chrono::milliseconds(1);
  for (;;) {
    bool bEnCours = false;
    {
      std::lock_guard verrou(m_mtxTableAccess);
      for (ITravailFond* pcl : m_hTableAccess) bEnCours = pcl->vbArreteTravail() || bEnCours;
    }
    if (!bEnCours) break;
    if (!bPause(nEssais, msPause, tFin)) vLeveAttenteDepassee(120, m_msDelaiAttente);
  }
  vNotifieTableAccess();
}

void CTableManager::vNotifieTableAccess() {
  std::lock_guard verrou(m_mtxTableAccess);
  for (ITravailFond* pcl : m_hTableAccess) pcl->vbArreteTravail();
}

int32_t CTableManager::nAttendTableAccess(const wchar_t* pszConnexion) {
  const auto tFin = std::chrono::steady_clock::now() + m_msDelaiAttente;
  const std::wstring sConnexion = sNomLogique(pszConnexion);
  int32_t nEssais = 0;
  auto msPause = std::chrono::milliseconds(1);
  for (;;) {
    int32_t nComptes = 0;
    {
      std::lock_guard verrou(m_mtxTableAccess);
      for (ITravailFond* pcl : m_hTableAccess) {
        if (sNomLogique(pcl->vpszConnexion()) == sConnexion && pcl->vbArreteTravail()) ++nComptes;
      }
    }
    if (nComptes == 0) return 0;
    if (!bPause(nEssais, msPause, tFin)) vLeveAttenteDepassee(121, m_msDelaiAttente);
  }
}

void CTableManager::vArreteTache(bool) {
  // The background query task is not started by any operation yet.
  if (!m_bMutexTache) return;
}
