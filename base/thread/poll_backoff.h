// Back-off of the polling waits: a waiter sleeps 1 ms for the first 101
// rounds, then 1 ms more each round up to 100 ms, so that short waits answer
// quickly and long ones cost little.
#pragma once

#include <cstdint>

class PollBackoff {
 public:
  // Sleeps for this round's delay.
  void Attends();
  // Milliseconds since the object was made, on a clock that never goes back.
  uint64_t nEcouleMs() const;
  // True once `nDelaiMs` is positive and more than that has elapsed.
  bool bDelaiDepasse(int32_t nDelaiMs) const {
    return nDelaiMs > 0 && nEcouleMs() > static_cast<uint64_t>(nDelaiMs);
  }

 private:
  uint64_t m_nDebutMs = nMaintenantMs();
  uint32_t m_nTours = 0;
  static uint64_t nMaintenantMs();
};
