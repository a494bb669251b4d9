#include "base/thread/rw_lock.h"

#include <new>

CRWLock::Echeance CRWLock::EcheanceDans(uint32_t nDelaiMs) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(nDelaiMs);
}

CRWLock::_stTHREADINFO* CRWLock::_pGetInfo() {
  if (m_tabThreads.empty()) return nullptr;
  const auto it = m_tabThreads.find(pthread_self());
  return it != m_tabThreads.end() ? &it->second : nullptr;
}

bool CRWLock::_bAttendSansLecteur(Verrou& verrou, uint32_t nDelaiMs, Echeance echeance, bool bExclusif) {
  const auto bLibre = [this, bExclusif] { return m_nLecteurs == 0 && !(bExclusif && m_bEcriture); };
  if (nDelaiMs == kSansLimiteVerrou) {
    m_condSansLecteur.wait(verrou, bLibre);
    return true;
  }
  return m_condSansLecteur.wait_until(verrou, echeance, bLibre);
}

void CRWLock::_RetireEcrivain() {
  if (--m_nEcrivains == 0) m_condLecteursPermis.notify_all();
}

bool CRWLock::bVerrouilleLecture() {
  Verrou verrou(m_mutex);
  if (m_idEcrivainExclusif == pthread_self()) return false;
  if (_stTHREADINFO* pInfo = _pGetInfo()) {
    ++pInfo->nLecture;
    return true;
  }
  m_condLecteursPermis.wait(verrou, [this] { return m_nEcrivains == 0; });
  try {
    m_tabThreads.emplace(pthread_self(), _stTHREADINFO{1, 0});
  } catch (const std::bad_alloc&) {
    return false;
  }
  ++m_nLecteurs;
  return true;
}

bool CRWLock::bDeverrouilleLecture() {
  const Verrou verrou(m_mutex);
  _stTHREADINFO* pInfo = _pGetInfo();
  if (pInfo == nullptr || pInfo->nLecture == 0) return false;
  if (--pInfo->nLecture == 0 && pInfo->nEcriture == 0) {
    if (--m_nLecteurs == 0) m_condSansLecteur.notify_all();
    m_tabThreads.erase(pthread_self());
  }
  return true;
}

bool CRWLock::vbVerrouilleEcriture(uint32_t nDelaiMs) {
  const Echeance echeance = EcheanceDans(nDelaiMs);
  Verrou verrou(m_mutex);
  if (m_idEcrivainExclusif == pthread_self()) return false;
  _stTHREADINFO* pInfo = _pGetInfo();
  if (pInfo != nullptr && pInfo->nEcriture > 0) {
    ++pInfo->nEcriture;
    return true;
  }
  const bool bLecteur = pInfo != nullptr;
  if (bLecteur) {
    // Upgrade: while it waits the thread no longer counts as a reader.
    if (--m_nLecteurs == 0) m_condSansLecteur.notify_all();
  } else {
    // The record is made before waiting, so that no lack of memory can
    // come after the access is granted.
    try {
      m_tabThreads.emplace(pthread_self(), _stTHREADINFO{0, 0});
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  ++m_nEcrivains;
  if (!_bAttendSansLecteur(verrou, nDelaiMs, echeance, true)) {
    _RetireEcrivain();
    if (bLecteur) ++m_nLecteurs;
    else m_tabThreads.erase(pthread_self());
    return false;
  }
  m_bEcriture = true;
  // The table may have been rehashed while this thread waited.
  _pGetInfo()->nEcriture = 1;
  return true;
}

bool CRWLock::vbDeverrouilleEcriture() {
  const Verrou verrou(m_mutex);
  _stTHREADINFO* pInfo = _pGetInfo();
  if (pInfo == nullptr || pInfo->nEcriture == 0) return false;
  if (--pInfo->nEcriture > 0) return true;
  m_bEcriture = false;
  _RetireEcrivain();
  if (pInfo->nLecture > 0) ++m_nLecteurs;
  else m_tabThreads.erase(pthread_self());
  // The next writer waits for readers, this thread included if it still reads.
  m_condSansLecteur.notify_all();
  return true;
}

bool CRWLock::vbEcritureParAutre() {
  const Verrou verrou(m_mutex);
  const _stTHREADINFO* pInfo = _pGetInfo();
  const uint32_t nMoi = pInfo != nullptr && pInfo->nEcriture > 0 ? 1 : 0;
  return m_nEcrivains > nMoi;
}

bool CRWLockRNW::vbVerrouilleEcriture(uint32_t nDelaiMs) {
  const Echeance echeance = EcheanceDans(nDelaiMs);
  Verrou verrou(m_mutex);
  // The holder asking again, or a reader waiting for itself to leave.
  if (m_idEcrivainExclusif == pthread_self() || _pGetInfo() != nullptr) return false;
  const auto bTour = [this] { return m_nEcrivainActif == 0; };
  if (nDelaiMs == kSansLimiteVerrou) m_condTourEcrivain.wait(verrou, bTour);
  else if (!m_condTourEcrivain.wait_until(verrou, echeance, bTour)) return false;
  m_nEcrivainActif = 1;
  m_idEcrivainExclusif = pthread_self();
  ++m_nEcrivains;
  if (_bAttendSansLecteur(verrou, nDelaiMs, echeance, false)) return true;
  _RetireEcrivain();
  m_nEcrivainActif = 0;
  m_idEcrivainExclusif = 0;
  m_condTourEcrivain.notify_one();
  return false;
}

bool CRWLockRNW::vbDeverrouilleEcriture() {
  const Verrou verrou(m_mutex);
  if (m_nEcrivainActif == 0 || m_idEcrivainExclusif != pthread_self()) return false;
  _RetireEcrivain();
  m_nEcrivainActif = 0;
  m_idEcrivainExclusif = 0;
  m_condTourEcrivain.notify_one();
  return true;
}

bool CRWLockRNW::vbEcritureParAutre() {
  const Verrou verrou(m_mutex);
  const uint32_t nMoi = m_idEcrivainExclusif == pthread_self() ? 1 : 0;
  return m_nEcrivains > nMoi;
}
