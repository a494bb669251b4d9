#include "engine/manager/garbage_collector.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "base/thread/semaphore.h"
#include "engine/base/system/engine_thread.h"

namespace {

constexpr uint32_t kSource = 10;

uint32_t nHorlogeSysteme() { return static_cast<uint32_t>(std::time(nullptr)); }

pfnHORLOGE g_pfnHorloge = &nHorlogeSysteme;

class CGarbageCollector {
 public:
  CGarbageCollector() : m_thread(L"GarbageCollector") {}
  ~CGarbageCollector() {
    m_thread.nArrete(true);
  }
  void Demarre() { m_thread.nDemarreOuErreur(&Boucle, this, kSource, 20, true, false); }

  void Ajoute(IGarbageInfo* pcl) {
    std::lock_guard verrou(m_mutex);
    m_objets.push_back(pcl);
    if (m_objets.size() == 1) Reveille();
  }
  // False when the object was not registered.
  bool bRetire(IGarbageInfo* pcl) {
    std::lock_guard verrou(m_mutex);
    auto it = std::find(m_objets.begin(), m_objets.end(), pcl);
    if (it == m_objets.end()) return false;
    *it = m_objets.back();
    m_objets.pop_back();
    return true;
  }
  void Reveille() { nLibereSemaphore(m_thread.GetSemaphoreReveil(), false); }

  uint32_t nAttenteMs() {
    std::lock_guard verrou(m_mutex);
    if (m_objets.empty()) return kAttenteSansLimite;
    bool bUne = false;
    uint32_t nPlusTot = 0;
    for (IGarbageInfo* pcl : m_objets) {
      uint32_t n;
      if (pcl->bProchaineVisite(&n) && (!bUne || n < nPlusTot)) {
        nPlusTot = n;
        bUne = true;
      }
    }
    if (!bUne) return kAttenteSansLimite;
    const uint32_t nMaintenant = g_pfnHorloge();
    if (nPlusTot <= nMaintenant) return 0;
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{nPlusTot - nMaintenant} * 1000, kAttenteSansLimite - 1));
  }

  void VisitesDues() {
    std::lock_guard verrou(m_mutex);
    for (size_t i = 0; i < m_objets.size(); ++i) {
      while (m_objets[i]->bPrendVisiteDue(g_pfnHorloge())) m_objets[i]->vVisite();
    }
  }

  void VisiteTout() {
    std::lock_guard verrou(m_mutex);
    for (IGarbageInfo* pcl : m_objets) pcl->vVisite();
  }

  int32_t m_nReferences = 0;

 private:
  static void Boucle(CZVThread* pThread) {
    auto* pcl = static_cast<CGarbageCollector*>(pThread->pGetParametre());
    auto& clThread = static_cast<CZVThreadKQ&>(*pThread);
    pThread->_SurDebutThread();
    while (!pThread->bArretDemande()) {
      try {
        // Sleeps until the earliest due visit, or until woken by a new
        // registration or schedule (which may bring an earlier one).
        clThread.nAttendReveilDelai(pcl->nAttenteMs());
        if (pThread->bArretDemande()) break;
        VisitesDuesCollecteur();
      } catch (...) {
        // One pass failed; the next goes on.
      }
    }
    pThread->_SurFinThread();
  }

  std::recursive_mutex m_mutex;
  std::vector<IGarbageInfo*> m_objets;
  CZVThreadKQ m_thread;
};

// Guards the collector's existence. Always taken before the collector's own
// lock, by the collector's thread too, so that registrations, visits and
// schedules made from inside a visit never wait on each other in reverse.
std::recursive_mutex g_mutexCollecteur;
CGarbageCollector* g_pclCollecteur = nullptr;

// Runs f on the collector, if one exists, which stays alive meanwhile.
void AvecCollecteur(const std::function<void(CGarbageCollector&)>& f) {
  std::lock_guard verrou(g_mutexCollecteur);
  if (g_pclCollecteur != nullptr) f(*g_pclCollecteur);
}

}  // namespace

void IGarbageInfo::ProgrammeVisite(uint32_t nSecondes) {
  {
    std::lock_guard verrou(m_mutex);
    const uint32_t nEcheance = g_pfnHorloge() + nSecondes;
    m_echeances.insert(std::upper_bound(m_echeances.begin(), m_echeances.end(), nEcheance, std::greater<>()),
                       nEcheance);
  }
  AvecCollecteur([](CGarbageCollector& cl) { cl.Reveille(); });
}

bool IGarbageInfo::bProchaineVisite(uint32_t* pnInstant) {
  std::lock_guard verrou(m_mutex);
  if (m_echeances.empty()) return false;
  *pnInstant = m_echeances.back();
  return true;
}

bool IGarbageInfo::bPrendVisiteDue(uint32_t nMaintenant) {
  std::lock_guard verrou(m_mutex);
  if (m_echeances.empty() || m_echeances.back() > nMaintenant) return false;
  m_echeances.pop_back();
  return true;
}

void SetHorlogeCollecteur(pfnHORLOGE pfnHorloge) { g_pfnHorloge = pfnHorloge != nullptr ? pfnHorloge : &nHorlogeSysteme; }

uint32_t nMaintenantCollecteur() { return g_pfnHorloge(); }

void EnregistreGarbageInfo(IGarbageInfo* pclObjet) {
  std::lock_guard verrou(g_mutexCollecteur);
  try {
    if (g_pclCollecteur == nullptr) {
      auto* pcl = new CGarbageCollector;
      try {
        pcl->Demarre();
      } catch (...) {
        delete pcl;
        throw;
      }
      g_pclCollecteur = pcl;
    }
    ++g_pclCollecteur->m_nReferences;
    g_pclCollecteur->Ajoute(pclObjet);
  } catch (const std::bad_alloc&) {
    // Not registered: its visits simply do not happen.
  }
}

void DesenregistreGarbageInfo(IGarbageInfo* pclObjet) {
  CGarbageCollector* pclFin = nullptr;
  {
    std::lock_guard verrou(g_mutexCollecteur);
    if (g_pclCollecteur == nullptr || !g_pclCollecteur->bRetire(pclObjet)) return;
    if (--g_pclCollecteur->m_nReferences == 0) {
      pclFin = g_pclCollecteur;
      g_pclCollecteur = nullptr;
    }
  }
  delete pclFin;
}

void VisiteTout() {
  AvecCollecteur([](CGarbageCollector& cl) { cl.VisiteTout(); });
}

uint32_t nAttenteCollecteurMs() {
  uint32_t n = kAttenteSansLimite;
  AvecCollecteur([&n](CGarbageCollector& cl) { n = cl.nAttenteMs(); });
  return n;
}

void VisitesDuesCollecteur() {
  AvecCollecteur([](CGarbageCollector& cl) { cl.VisitesDues(); });
}

bool bCollecteurExiste() {
  std::lock_guard verrou(g_mutexCollecteur);
  return g_pclCollecteur != nullptr;
}
