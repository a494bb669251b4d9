#include "base/thread/poll_backoff.h"

#include <ctime>

namespace {
constexpr uint32_t kToursCourts = 101;
constexpr uint32_t kDelaiMaxMs = 100;
}  // namespace

void PollBackoff::Attends() {
  uint32_t nDelaiMs = 1;
  if (m_nTours >= kToursCourts) {
    const uint32_t nEnPlus = m_nTours - kToursCourts + 1;
    nDelaiMs = nEnPlus >= kDelaiMaxMs ? kDelaiMaxMs : 1 + nEnPlus;
  }
  if (m_nTours < kToursCourts + kDelaiMaxMs) ++m_nTours;
  timespec delai{0, static_cast<long>(nDelaiMs) * 1000000L};
  while (nanosleep(&delai, &delai) != 0) {
  }
}

uint64_t PollBackoff::nEcouleMs() const { return nMaintenantMs() - m_nDebutMs; }

uint64_t PollBackoff::nMaintenantMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}
