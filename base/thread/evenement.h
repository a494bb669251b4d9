// Event: waiters block until it is signalled. A manual-reset event stays
// signalled and lets every waiter through; an automatic-reset event lets one
// waiter through per signal. Any thread may signal or wait between nInit and
// Detruit, which belong to the owner.
#pragma once

#include <pthread.h>

#include <cstdint>

inline constexpr uint32_t kSansLimite = 0xFFFFFFFFu;

class CEvenement {
 public:
  CEvenement() = default;
  CEvenement(const CEvenement&) = delete;
  CEvenement& operator=(const CEvenement&) = delete;
  ~CEvenement() { Detruit(); }

  // Answers 0, or the first system error.
  int nInit(bool bManuel, bool bSignale);
  void Signale();
  // Waits at most nDelaiMs (kSansLimite: no limit): 0 signalled, 1 time-out, 2 error.
  int nAttend(uint32_t nDelaiMs);
  void Detruit();

 private:
  pthread_mutex_t m_mutex{};
  pthread_cond_t m_condition{};
  int32_t m_nManuel = 0;
  int32_t m_nSignale = 0;
  bool m_bInitialise = false;
};
