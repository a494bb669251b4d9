// Counting semaphore of one process, and the waits on it. Results follow the
// system layer's convention: 0 ok, 2 error; a try that would block answers 4.
// Any thread may post or wait; creation and destruction belong to the owner.
#pragma once

#include <semaphore.h>

#include <cstdint>

class CSemaphore {
 public:
  CSemaphore() = default;
  CSemaphore(const CSemaphore&) = delete;
  CSemaphore& operator=(const CSemaphore&) = delete;
  ~CSemaphore();

  // Creates the semaphore with `nCompte` posts available; false on failure.
  bool Cree(uint32_t nCompte);
  // Destroys a created semaphore; it can be created again afterwards.
  void Detruit();
  bool bEstCree() const { return m_nCree != 0; }
  sem_t* pGetSemaphore() { return &m_semaphore; }

 private:
  sem_t m_semaphore{};
  int32_t m_nCree = 0;
};

// Waits for a post, going on after an interrupting signal.
int nAttendSemaphore(CSemaphore& semaphore);
// The same within nDelaiMs milliseconds (kAttenteSansLimite: no limit),
// measured against the real-time clock: 0 taken, 1 time-out, 2 error.
inline constexpr uint32_t kAttenteSansLimite = 0xFFFFFFFF;
int nAttendSemaphoreDelai(CSemaphore& semaphore, uint32_t nDelaiMs);
// Takes a post when one is there: 0, or 4 when the wait would block.
int nEssaieSemaphore(CSemaphore& semaphore);
// Posts; with bCede the processor is then yielded so that a woken waiter runs.
int nLibereSemaphore(CSemaphore& semaphore, bool bCede);
