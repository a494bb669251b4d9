#include "base/thread/semaphore.h"

#include <sched.h>

#include <cerrno>

CSemaphore::~CSemaphore() {
  if (m_nCree != 0) sem_destroy(&m_semaphore);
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
