#include "base/thread/semaphore.h"

#include <sched.h>

#include <cerrno>
#include <ctime>

CSemaphore::~CSemaphore() { Detruit(); }

void CSemaphore::Detruit() {
  if (m_nCree != 0) sem_destroy(&m_semaphore);
  m_nCree = 0;
}

bool CSemaphore::Cree(uint32_t nCompte) {
  if (m_nCree != 0) return false;
  if (sem_init(&m_semaphore, 0, nCompte) != 0) return false;
  m_nCree = 1;
  return true;
}

int nAttendSemaphore(CSemaphore& semaphore) {
  if (!semaphore.bEstCree()) return 2;
  while (sem_wait(semaphore.pGetSemaphore()) != 0) {
    if (errno != EINTR) return 2;
  }
  return 0;
}

int nAttendSemaphoreDelai(CSemaphore& semaphore, uint32_t nDelaiMs) {
  if (nDelaiMs == kAttenteSansLimite) return nAttendSemaphore(semaphore);
  if (!semaphore.bEstCree()) return 2;
  timespec echeance{};
  if (clock_gettime(CLOCK_REALTIME, &echeance) != 0) return 2;
  echeance.tv_sec += static_cast<time_t>(nDelaiMs / 1000);
  echeance.tv_nsec += static_cast<long>(nDelaiMs % 1000) * 1000000L;
  if (echeance.tv_nsec >= 1000000000L) {
    echeance.tv_nsec -= 1000000000L;
    ++echeance.tv_sec;
  }
  while (sem_timedwait(semaphore.pGetSemaphore(), &echeance) != 0) {
    if (errno == ETIMEDOUT) return 1;
    if (errno != EINTR) return 2;
  }
  return 0;
}

int nEssaieSemaphore(CSemaphore& semaphore) {
  if (!semaphore.bEstCree()) return 2;
  while (sem_trywait(semaphore.pGetSemaphore()) != 0) {
    if (errno == EAGAIN) return 4;
    if (errno != EINTR) return 2;
  }
  return 0;
}

int nLibereSemaphore(CSemaphore& semaphore, bool bCede) {
  if (!semaphore.bEstCree() || sem_post(semaphore.pGetSemaphore()) != 0) return 2;
  if (bCede) sched_yield();
  return 0;
}
