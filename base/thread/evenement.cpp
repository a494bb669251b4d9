#include "base/thread/evenement.h"

#include <cerrno>
#include <ctime>

int CEvenement::nInit(bool bManuel, bool bSignale) {
  if (m_bInitialise) return EBUSY;
  int nErreur = pthread_mutex_init(&m_mutex, nullptr);
  if (nErreur != 0) return nErreur;
  // Deadlines on the monotonic clock: a change of the wall clock must not
  // lengthen or cut a time-out.
  pthread_condattr_t attributs;
  nErreur = pthread_condattr_init(&attributs);
  if (nErreur == 0) {
    nErreur = pthread_condattr_setclock(&attributs, CLOCK_MONOTONIC);
    if (nErreur == 0) nErreur = pthread_cond_init(&m_condition, &attributs);
    pthread_condattr_destroy(&attributs);
  }
  if (nErreur != 0) {
    pthread_mutex_destroy(&m_mutex);
    return nErreur;
  }
  m_nManuel = bManuel ? 1 : 0;
  m_nSignale = bSignale ? 1 : 0;
  m_bInitialise = true;
  return 0;
}

void CEvenement::Signale() {
  if (!m_bInitialise) return;
  pthread_mutex_lock(&m_mutex);
  m_nSignale = 1;
  if (m_nManuel != 0) pthread_cond_broadcast(&m_condition);
  else pthread_cond_signal(&m_condition);
  pthread_mutex_unlock(&m_mutex);
}

int CEvenement::nAttend(uint32_t nDelaiMs) {
  if (!m_bInitialise) return 2;
  timespec echeance{};
  if (nDelaiMs != kSansLimite) {
    clock_gettime(CLOCK_MONOTONIC, &echeance);
    echeance.tv_sec += nDelaiMs / 1000;
    echeance.tv_nsec += static_cast<long>(nDelaiMs % 1000) * 1000000L;
    if (echeance.tv_nsec >= 1000000000L) {
      echeance.tv_sec += 1;
      echeance.tv_nsec -= 1000000000L;
    }
  }
  int nResultat = 0;
  pthread_mutex_lock(&m_mutex);
  while (m_nSignale == 0) {
    if (nDelaiMs == 0) {
      nResultat = 1;
      break;
    }
    const int nErreur = nDelaiMs == kSansLimite ? pthread_cond_wait(&m_condition, &m_mutex)
                                                : pthread_cond_timedwait(&m_condition, &m_mutex, &echeance);
    if (nErreur == ETIMEDOUT) {
      nResultat = m_nSignale != 0 ? 0 : 1;
      break;
    }
    if (nErreur != 0) {
      nResultat = 2;
      break;
    }
  }
  if (nResultat == 0 && m_nManuel == 0) m_nSignale = 0;
  pthread_mutex_unlock(&m_mutex);
  return nResultat;
}

void CEvenement::Detruit() {
  if (!m_bInitialise) return;
  pthread_cond_destroy(&m_condition);
  pthread_mutex_destroy(&m_mutex);
  m_bInitialise = false;
}
