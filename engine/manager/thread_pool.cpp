#include "engine/manager/thread_pool.h"

#include "base/thread/poll_backoff.h"
#include "base/thread/semaphore.h"

namespace {

constexpr uint32_t kSource = 10;
constexpr size_t kPasCroissance = 5;

}  // namespace

void CThreadInfo::LanceExecuteur(IThreadExecutor* pclExecuteur, int64_t nDonnee) {
  m_pclExecuteur = pclExecuteur;
  m_nDonnee = nDonnee;
  if (pclExecuteur != nullptr) pclExecuteur->vPrepare(this, nDonnee);
  // The fields are written before the post that hands them over.
  nLibereSemaphore(m_thread.GetSemaphoreReveil(), false);
}

void CThreadInfo::LibereTache() {
  if (m_pclExecuteur != nullptr) m_pclExecuteur->vTermine(this);
  m_pclExecuteur = nullptr;
  m_nDonnee = 0;
}

void CThreadInfo::Boucle(CZVThread* pThread) {
  auto* pcl = static_cast<CThreadInfo*>(pThread->pGetParametre());
  pThread->_SurDebutThread();
  try {
    while (!pThread->bArretDemande()) {
      if (nAttendSemaphore(pcl->m_thread.GetSemaphoreReveil()) != 0) break;
      if (pThread->bArretDemande()) break;
      if (pcl->m_pclExecuteur != nullptr) pcl->m_pclExecuteur->vExecute(pcl, nullptr);
      pcl->LibereTache();
      pcl->m_clPool.FinTache(*pcl);
    }
  } catch (...) {
    // The worker ends; it keeps its slot (and its task counts as busy) until
    // the pool goes.
  }
  pcl->LibereTache();
  pThread->_SurFinThread();
}

CThreadPool::~CThreadPool() {
  if (m_bEnregistre) {
    DesenregistreGarbageInfo(this);
    m_bEnregistre = false;
  }
  std::unique_lock verrou(m_mutex);
  for (CThreadInfo* pcl : std::vector<CThreadInfo*>(m_threads)) {
    if (pcl != nullptr) Arrete(verrou, pcl);
  }
}

void CThreadPool::Demarre() {
  {
    std::lock_guard verrou(m_mutex);
    m_nPremierLibre = -1;
  }
  EnregistreGarbageInfo(this);
  m_bEnregistre = true;
  ProgrammeVisite(kIntervalleVisite);
}

void CThreadPool::vDemarreThread(CThreadInfo& clThread) {
  clThread.m_thread.nDemarreOuErreur(&CThreadInfo::Boucle, &clThread, kSource, 30, true, false);
}

CThreadInfo* CThreadPool::pPrendThread() {
  std::unique_lock verrou(m_mutex);
  if (m_nOccupes++ >= m_nPic) m_nPic = m_nOccupes;
  if (m_nPremierLibre != -1) {
    CThreadInfo* pcl = m_threads[static_cast<size_t>(m_nPremierLibre)];
    m_nPremierLibre = pcl->m_nSuivantLibre;
    pcl->m_nSuivantLibre = -1;
    return pcl;
  }
  int32_t nIndice;
  try {
    if (m_libres.empty()) {
      const size_t nAvant = m_threads.size();
      m_threads.resize(nAvant + kPasCroissance, nullptr);
      for (size_t i = m_threads.size(); i-- > nAvant;) m_libres.push_back(static_cast<int32_t>(i));
    }
    nIndice = m_libres.back();
    m_threads[static_cast<size_t>(nIndice)] = new CThreadInfo(*this, nIndice);
    m_libres.pop_back();
    ++m_nThreads;
  } catch (...) {
    --m_nOccupes;
    throw;
  }
  CThreadInfo* pcl = m_threads[static_cast<size_t>(nIndice)];
  verrou.unlock();
  try {
    vDemarreThread(*pcl);
  } catch (...) {
    // The slot is freed and the attempt no longer counts as busy.
    verrou.lock();
    m_threads[static_cast<size_t>(nIndice)] = nullptr;
    m_libres.push_back(nIndice);
    --m_nThreads;
    --m_nOccupes;
    verrou.unlock();
    delete pcl;
    throw;
  }
  return pcl;
}

void CThreadPool::RendThread(CThreadInfo* pclThread) {
  if (pclThread == nullptr) return;
  pclThread->LibereTache();
  FinTache(*pclThread);
}

void CThreadPool::FinTache(CThreadInfo& clThread) {
  std::lock_guard verrou(m_mutex);
  --m_nOccupes;
  const auto nIndice = static_cast<size_t>(clThread.m_nIndice);
  if (nIndice < m_threads.size() && m_threads[nIndice] == &clThread) {
    clThread.m_nSuivantLibre = m_nPremierLibre;
    m_nPremierLibre = clThread.m_nIndice;
  }
}

void CThreadPool::Arrete(std::unique_lock<std::recursive_mutex>& verrou, CThreadInfo* pclThread) {
  pclThread->m_thread.nArrete(false);  // asks the stop and wakes it
  m_threads[static_cast<size_t>(pclThread->m_nIndice)] = nullptr;
  m_libres.push_back(pclThread->m_nIndice);
  --m_nThreads;
  PollBackoff attente;
  while (pclThread->m_thread.bEstEnCours()) {
    verrou.unlock();
    attente.Attends();
    verrou.lock();
  }
  delete pclThread;
}

int32_t CThreadPool::nAArreter(int32_t nThreads, int32_t nPic) {
  if (nPic < 0) nPic = 0;
  const int64_t nSurplus = int64_t{nThreads} - nPic;
  if (nSurplus <= 0 || nSurplus * 100 <= int64_t{nPic} * 10) return 0;
  return nSurplus <= 4 ? 1 : static_cast<int32_t>(nSurplus / 5);
}

void CThreadPool::vVisite() {
  {
    std::unique_lock verrou(m_mutex);
    if (m_nPic < 0) m_nPic = 0;
    for (int32_t n = nAArreter(m_nThreads, m_nPic); n > 0 && m_nPremierLibre != -1; --n) {
      CThreadInfo* pcl = m_threads[static_cast<size_t>(m_nPremierLibre)];
      m_nPremierLibre = pcl->m_nSuivantLibre;
      Arrete(verrou, pcl);
    }
    m_nPic = m_nOccupes;
  }
  uint32_t n;
  if (!bProchaineVisite(&n)) ProgrammeVisite(kIntervalleVisite);
}

int32_t CThreadPool::nGetNbThreads() const {
  std::lock_guard verrou(m_mutex);
  return m_nThreads;
}

int32_t CThreadPool::nGetOccupes() const {
  std::lock_guard verrou(m_mutex);
  return m_nOccupes;
}

int32_t CThreadPool::nGetPic() const {
  std::lock_guard verrou(m_mutex);
  return m_nPic;
}
