#include "engine/manager/kq_manager.h"

#include <algorithm>

#include "base/component/execution.h"
#include "base/error/xerror.h"
#include "engine/base/errors/engine_error.h"
#include "engine/base/system/engine_entry.h"
#include "engine/base/system/system_info.h"
#include "engine/context/context.h"
#include "engine/files/page_cache.h"
#include "engine/manager/identifiers.h"
#include "engine/manager/thread_pool.h"
#include "engine/manager/vm_side_services.h"

namespace {

constexpr uint32_t kSource = 10;
constexpr uint32_t kErreurIdentifiants = 72330;
constexpr uint32_t kErreurInterne = 72326;
// The error level by which the context runs an operation again.
constexpr int32_t kNiveauReessai = 0x40000001;
constexpr uint64_t kMio = 1024 * 1024;
constexpr int32_t kModeExecutionWeb = 30;

}  // namespace

CKQManager::~CKQManager() {
  vTermine();
  if (m_pUnicodeManager != nullptr) m_pUnicodeManager->vnRelease();
  if (m_pServiceDessin != nullptr) static_cast<IServiceRendu*>(m_pServiceDessin)->vRend();
  if (m_pclGestionnaireActions != nullptr) m_pclGestionnaireActions->vRendDirect();
  if (m_pclGestionnaireAnnexe != nullptr) m_pclGestionnaireAnnexe->vRendDirect();
}

uint64_t CKQManager::nPlafondTablesMemoire(uint64_t nMemoire) { return nMemoire * 80 / 100; }

uint64_t CKQManager::nBudgetCacheClient(uint64_t nMemoire) {
  if (nMemoire < 70 * kMio) return 2 * kMio;
  const auto nBudget = static_cast<uint64_t>(static_cast<double>(nMemoire - 50 * kMio) * 0.1);
  return std::min(nBudget, 200 * kMio);
}

int32_t CKQManager::nModeAccesExecution(int32_t nModeExecution) {
  return nModeExecution == kModeExecutionWeb ? 1031 : 1030;
}

bool CKQManager::bInitialise() {
  if (m_bInitialise) return true;
  try {
    CreeCacheKQ();
    STEtatMemoire st{};
    LitEtatMemoire(&st);
    m_nPlafondTablesMemoire = nPlafondTablesMemoire(st.nMemoireTotale);
    m_nBudgetCacheClient = nBudgetCacheClient(st.nMemoireTotale);
  } catch (...) {
    return false;
  }
  m_bInitialise = true;
  return true;
}

void CKQManager::DebutExecution() {
  m_nModeAcces = nModeAccesExecution(stGetServicesVM().nModeExecution);
  // The host main service, kept for the manager's life.
  m_pServiceVM = pServiceNomme(100, 0, L"MainVM", nullptr, nullptr);
}

void CKQManager::vTermine() {
  if (!m_bInitialise && m_contextes.empty()) return;
  std::map<uint32_t, CContext*> contextes;
  {
    std::lock_guard verrou(m_mutexContextes);
    contextes.swap(m_contextes);
  }
  for (auto& [nId, pcl] : contextes) delete pcl;
  // Tables are closed with their contexts: no block of the cache is held.
  DetruitCacheKQ();
  m_bInitialise = false;
}

CKQManager* pclGetKQManager() { return pclGetMoteur().pclManager; }

CContext* CKQManager::pCreeContexte() {
  uint32_t nId;
  {
    std::lock_guard verrou(m_mutexContextes);
    if (!bProchainIdentifiant(m_nDernierIdContexte, [this](uint32_t n) { return m_contextes.count(n) != 0; })) {
      vLeveErreurKQ(kSource, 1, kErreurIdentifiants);
    }
    nId = m_nDernierIdContexte;
    // Held by null until the context exists, so that no other creation
    // takes the same number meanwhile.
    m_contextes.emplace(nId, nullptr);
  }
  CContext* pcl = nullptr;
  try {
    pcl = new CContext(*this, nId);
  } catch (...) {
    std::lock_guard verrou(m_mutexContextes);
    m_contextes.erase(nId);
    throw;
  }
  std::lock_guard verrou(m_mutexContextes);
  m_contextes[nId] = pcl;
  return pcl;
}

CContext* CKQManager::pGetContexte(uint32_t nId) const {
  std::lock_guard verrou(m_mutexContextes);
  auto it = m_contextes.find(nId);
  return it != m_contextes.end() ? it->second : nullptr;
}

void CKQManager::AjouteUtilisateurContexte(CContext& clContexte) {
  std::lock_guard verrou(m_mutexContextes);
  ++clContexte.m_nUtilisateurs;
}

int32_t CKQManager::nRetireUtilisateurContexte(CContext& clContexte, void* pValeur) {
  {
    std::lock_guard verrou(m_mutexContextes);
    if (--clContexte.m_nUtilisateurs != 0) return clContexte.m_nUtilisateurs;
    clContexte.m_pValeurLiberation = pValeur;
    m_contextes.erase(clContexte.m_nId);
  }
  delete &clContexte;
  return 0;
}

void CKQManager::DetruitContexte(CContext* pclContexte) {
  if (pclContexte == nullptr) return;
  {
    std::lock_guard verrou(m_mutexContextes);
    auto it = m_contextes.find(pclContexte->m_nId);
    if (it != m_contextes.end() && it->second == pclContexte) m_contextes.erase(it);
  }
  delete pclContexte;
}

int32_t CKQManager::nGetNbContextes() const {
  std::lock_guard verrou(m_mutexContextes);
  return static_cast<int32_t>(std::count_if(m_contextes.begin(), m_contextes.end(),
                                            [](const auto& e) { return e.second != nullptr; }));
}

void CKQManager::VisiteContextes(const std::function<void(CContext&)>& fVisite) {
  std::unique_lock verrou(m_mutexContextes);
  // Resumes after the last identifier visited: the entries may have changed
  // while the lock was released, so no iterator is kept across the work.
  for (auto it = m_contextes.begin(); it != m_contextes.end();) {
    CContext* pcl = it->second;
    const uint32_t nId = it->first;
    if (pcl != nullptr) {
      ++pcl->m_nUtilisateurs;
      verrou.unlock();
      try {
        fVisite(*pcl);
      } catch (...) {
        nRetireUtilisateurContexte(*pcl, nullptr);
        throw;
      }
      nRetireUtilisateurContexte(*pcl, nullptr);
      verrou.lock();
    }
    it = m_contextes.upper_bound(nId);
  }
}

void CKQManager::DetacheContextesComposante(CComposanteQuarrydex* pclComposante) {
  VisiteContextes([pclComposante](CContext& cl) {
    if (cl.pclGetComposante() == pclComposante) cl.SetComposante(nullptr);
  });
}

void CKQManager::NotifieChangementLocale() {
  // No context has a connection to a server yet: nothing to send.
  VisiteContextes([](CContext&) {});
}

void CKQManager::EnumereAccesContextes(void* pVisiteur) {
  VisiteContextes([pVisiteur](CContext& cl) { cl.EnumereAccesDonnees(pVisiteur); });
}

bool CKQManager::bLibereTablesNommees(const wchar_t* pszNomPhysique, CXError* pclErreur) {
  try {
    bool bTous = true;
    VisiteContextes([&](CContext& cl) { bTous = cl.bLibereTablesNommees(pszNomPhysique) && bTous; });
    if (bTous && pclErreur != nullptr) pclErreur->SetNiveau(kNiveauReessai);
    return bTous;
  } catch (const CXError& clErreur) {
    if (pclErreur != nullptr) pclErreur->Copie(clErreur);
  } catch (...) {
    if (pclErreur != nullptr) {
      pclErreur->nSetErreur(&gstInfoModule, kErreurInterne);
      pclErreur->AjouteDetail(L"##InternalError##");
      AjouteLigneErreurInterne(*pclErreur, kSource, 11);
    }
  }
  return false;
}

void CKQManager::AjouteRefPoolThreads() {
  std::lock_guard verrou(m_mutexPool);
  if (m_pclPool == nullptr) {
    auto* pcl = new CThreadPool;
    pcl->Demarre();
    m_pclPool = pcl;
  }
  ++m_nRefsPool;
}

void CKQManager::LiberePoolThreads() {
  CThreadPool* pclFin = nullptr;
  {
    std::lock_guard verrou(m_mutexPool);
    if (m_pclPool == nullptr || --m_nRefsPool > 0) return;
    pclFin = m_pclPool;
    m_pclPool = nullptr;
  }
  delete pclFin;
}

CThreadPool* CKQManager::pclGetPoolThreads() const {
  std::lock_guard verrou(m_mutexPool);
  return m_pclPool;
}
