// The stop flag that every lock wait of the running operation honours, and
// the context the operation runs for.
//
// A lock wait may last practically without end (a retry count of -1 with
// random pauses), so the operation running on a thread publishes the flag
// that ends its waits: the session context's stop flag, raised when the
// program is interrupted or the context is being stopped from another
// thread. Every pause of a lock wait reads it; a raised flag ends the wait
// with 71311 (system error EINTR). The flag belongs to the thread that runs
// the operation; any thread may raise it. The context's identifier is whose
// record and file locks the tables take (contexts of one process meet in
// the lock tables of the files).
#pragma once

#include <atomic>
#include <cstdint>

// The flag of the operation running on this thread (null: none).
const std::atomic<bool>* pbGetArretVerrous();
// The identifier of the context the operation runs for (0: none).
uint32_t nGetContexteOperation();

// Publishes a flag for the lifetime of the scope, putting the previous one
// back at its end (operations nest).
class CPorteeArretVerrous {
 public:
  explicit CPorteeArretVerrous(const std::atomic<bool>* pbArret, uint32_t nContexte = 0);
  ~CPorteeArretVerrous();
  CPorteeArretVerrous(const CPorteeArretVerrous&) = delete;
  CPorteeArretVerrous& operator=(const CPorteeArretVerrous&) = delete;

 private:
  const std::atomic<bool>* m_pbPrecedent;
  uint32_t m_nContextePrecedent;
};
