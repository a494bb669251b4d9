#include "base/thread/zv_thread.h"

#include <cxxabi.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>

#include "base/thread/poll_backoff.h"

namespace {
constexpr size_t kTaillePile = 0x100000;
constexpr int kEssaisCreation = 11;
constexpr useconds_t kPauseCreationUs = 40000;
}  // namespace

CZVThread::CZVThread(const wchar_t* pszNom) : CZVThread(pszNom, kTaillePile) {}

CZVThread::CZVThread(const wchar_t* pszNom, size_t nTaillePile)
    : m_sNom(pszNom != nullptr ? pszNom : L""), m_nTaillePile(nTaillePile) {
  m_semPause.Cree(0);
  m_semReveil.Cree(0);
}

CZVThread::~CZVThread() {
  nArrete(true);
  PollBackoff attente;
  while (m_nThreadsVivants.load(std::memory_order_acquire) != 0) attente.Attends();
}

template <class Predicat>
bool CZVThread::_bSonde(Verrou& verrou, bool bBorne, Predicat bFini) {
  PollBackoff attente;
  while (!bFini()) {
    if (bBorne && attente.bDelaiDepasse(m_nDelaiArret)) return false;
    verrou.unlock();
    attente.Attends();
    verrou.lock();
  }
  return true;
}

int CZVThread::nDemarre(PFNTHREAD pfnThread, void* pParametre, bool bAttendre, bool bEnPause) {
  Verrou verrou(m_mutex);
  if ((m_nEtat & (kDemarrage | kEnCours)) != 0) {
    // A thread that is stopping is let finish before a new one starts.
    if ((m_nEtat & (kEnCours | kArret)) == (kEnCours | kArret)) {
      _bSonde(verrou, true, [this] { return (m_nEtat & kEnCours) == 0; });
    }
    if ((m_nEtat & (kDemarrage | kEnCours)) != 0) {
      if (!bAttendre || (m_nEtat & kEnCours) != 0) return 1;
      verrou.unlock();
      return bAttendDemarrage() ? 1 : 2;
    }
  }
  m_pParametre = pParametre;
  // A pause asked of the previous run does not carry over.
  m_nEtat = kDemarrage | (bEnPause ? kPause : 0);
  m_pfnThread = pfnThread;
  ++m_nLancement;
  while (nEssaieSemaphore(m_semReveil) == 0) {
  }
  if (!_bLanceThread()) {
    m_nEtat = kArret;
    return 0;
  }
  verrou.unlock();
  sched_yield();
  if (!bAttendre) return 1;
  return bAttendDemarrage() ? 1 : 2;
}

bool CZVThread::_bLanceThread() {
  m_nThreadsVivants.fetch_add(1, std::memory_order_relaxed);
  for (int nEssai = 0; nEssai < kEssaisCreation; ++nEssai) {
    if (nEssai > 0) usleep(kPauseCreationUs);
    if (nCreeThreadDetache(ZVThreadPointEntree, m_nTaillePile, this) != -1) return true;
  }
  const int nErreur = errno;
  m_nThreadsVivants.fetch_sub(1, std::memory_order_relaxed);
  errno = nErreur;
  return false;
}

int CZVThread::nArrete(bool bAttendre) {
  Verrou verrou(m_mutex);
  _bSonde(verrou, true, [this] { return (m_nEtat & kDemarrage) == 0 || (m_nEtat & (kArret | kEnCours)) != 0; });
  m_nEtat |= kArret;
  if (_bEstEnPause()) {
    nLibereSemaphore(m_semPause, false);
    m_nEtat &= ~(kPause | kDemarrage);
  }
  m_nEtat &= ~kPause;
  verrou.unlock();
  const int nPost = nLibereSemaphore(m_semReveil, true);
  if (!bAttendre) return nPost;
  return AttendFin() ? 0 : 1;
}

bool CZVThread::AttendFin() {
  Verrou verrou(m_mutex);
  return _bSonde(verrou, true, [this] {
    if ((m_nEtat & kEnCours) == 0) return true;
    m_nEtat |= kArret;
    return false;
  });
}

bool CZVThread::bAttendDemarrage() {
  Verrou verrou(m_mutex);
  _bSonde(verrou, false, [this] { return (m_nEtat & (kArret | kEnCours)) != 0; });
  return (m_nEtat & kEnCours) != 0;
}

void CZVThread::DemandePause() {
  const Verrou verrou(m_mutex);
  if ((m_nEtat & (kDemarrage | kEnCours)) != 0) m_nEtat |= kPause;
}

void CZVThread::Reprend() {
  const Verrou verrou(m_mutex);
  const bool bEnPause = _bEstEnPause();
  m_nEtat &= ~kPause;
  if (bEnPause) {
    m_nEtat &= ~kDemarrage;
    nLibereSemaphore(m_semPause, false);
  }
}

void CZVThread::PointDePause() {
  {
    const Verrou verrou(m_mutex);
    if ((m_nEtat & kPause) == 0) return;
    m_nEtat |= kPause | kDemarrage;
  }
  nAttendSemaphore(m_semPause);
}

bool CZVThread::bEstEnCours() {
  const Verrou verrou(m_mutex);
  return (m_nEtat & kEnCours) != 0;
}

bool CZVThread::bArretDemande() {
  const Verrou verrou(m_mutex);
  return (m_nEtat & kArret) != 0;
}

void CZVThread::_SurDebutThread() {
  vSurDebut();
  const Verrou verrou(m_mutex);
  m_nEtat = (m_nEtat & ~(kDemarrage | kEnCours)) | kEnCours;
  m_idThread = pthread_self();
}

void CZVThread::_SurFinThread() {
  vSurFin();
  const Verrou verrou(m_mutex);
  m_nEtat = (m_nEtat & ~(kArret | kEnCours)) | kArret;
  m_idThread = 0;
}

uint32_t CZVThread::_nGetLancement() {
  const Verrou verrou(m_mutex);
  return m_nLancement;
}

void CZVThread::_MarqueTermine(uint32_t nLancement) {
  const Verrou verrou(m_mutex);
  if (nLancement != m_nLancement || (m_nEtat & (kDemarrage | kEnCours)) == 0) return;
  m_nEtat = kArret;
  m_idThread = 0;
}

void CZVThread::SetDelaiArret(int32_t nDelaiMs) {
  const Verrou verrou(m_mutex);
  m_nDelaiArret = nDelaiMs;
}

pthread_t CZVThread::GetIdThread() {
  const Verrou verrou(m_mutex);
  return m_idThread;
}

long nCreeThreadDetache(void* (*pfnThread)(void*), size_t nTaillePile, void* pArgument) {
  pthread_attr_t attributs;
  int nErreur = pthread_attr_init(&attributs);
  if (nErreur == 0) {
    pthread_t id = 0;
    nErreur = pthread_attr_setstacksize(&attributs, nTaillePile);
    if (nErreur == 0) nErreur = pthread_attr_setdetachstate(&attributs, PTHREAD_CREATE_DETACHED);
    if (nErreur == 0) nErreur = pthread_create(&id, &attributs, pfnThread, pArgument);
    pthread_attr_destroy(&attributs);
    if (nErreur == 0) return static_cast<long>(id);
  }
  errno = nErreur;
  return -1;
}

// The system's forced unwinding has no exception object, which the undefined
// behaviour checks would take for a null reference in its handler.
__attribute__((no_sanitize("undefined"))) void* ZVThreadPointEntree(void* pArgument) {
  auto* pThread = static_cast<CZVThread*>(pArgument);
  // The starter holds the mutex until the thread is created: this reads its launch.
  const uint32_t nLancement = pThread->_nGetLancement();
  try {
    pThread->m_pfnThread(pThread);
  } catch (abi::__forced_unwind&) {
    // The thread is being ended by the system: let the unwinding go on.
    pThread->_MarqueTermine(nLancement);
    pThread->m_nThreadsVivants.fetch_sub(1, std::memory_order_release);
    throw;
  } catch (...) {
  }
  pThread->_MarqueTermine(nLancement);
  // Last touch of the object: from here on its owner may destroy it.
  pThread->m_nThreadsVivants.fetch_sub(1, std::memory_order_release);
  return nullptr;
}
