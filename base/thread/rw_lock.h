// Reader-writer lock, re-entrant per thread, writers preferred.
//
// Contract: any thread may take and release access; a thread releases only
// what it holds. A thread holding read or write access may take read access
// again without waiting; a writer may take write access again; a reader may
// upgrade to write access and is a reader again when it releases it. New
// readers (threads holding nothing) wait while any thread holds or waits for
// write access. Write access excludes read access by every other thread.
// All fields are guarded by m_mutex; the lock must be idle when destroyed.
//
// Write ownership is a flag under the state mutex rather than a mutex of its
// own, so that a writer waits for "no reader and no writer" in one bounded
// wait: a writer that releases write access while it still reads is counted
// as a reader again before the next writer may enter, and two readers that
// upgrade at once take turns instead of deadlocking.
#pragma once

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "base/object/zv_unknown.h"

class CRWLock : public CZVUnknown {
 public:
  // Time-outs are in milliseconds; kSansLimiteVerrou waits without limit.
  static constexpr uint32_t kSansLimiteVerrou = 0xFFFFFFFFu;

  CRWLock() = default;
  ~CRWLock() override = default;

  // False only when the lock cannot record the thread (no memory), or for a
  // thread that holds exclusive write access of CRWLockRNW.
  bool bVerrouilleLecture();
  // False when the thread holds no read access.
  bool bDeverrouilleLecture();

  // True when write access was obtained within the time-out.
  virtual bool vbVerrouilleEcriture(uint32_t nDelaiMs);
  // False when the thread holds no write access.
  virtual bool vbDeverrouilleEcriture();
  // True when a thread other than the caller holds or waits for write access.
  virtual bool vbEcritureParAutre();

  struct _stTHREADINFO {
    uint32_t nLecture;
    uint32_t nEcriture;
  };

 protected:
  using Verrou = std::unique_lock<std::mutex>;
  using Echeance = std::chrono::steady_clock::time_point;

  static Echeance EcheanceDans(uint32_t nDelaiMs);
  // Waits, with the state mutex held, until no thread holds read access and,
  // when bExclusif, no thread holds write access. False on time-out.
  bool _bAttendSansLecteur(Verrou& verrou, uint32_t nDelaiMs, Echeance echeance, bool bExclusif);
  // One writer fewer; readers may enter when none is left.
  void _RetireEcrivain();
  // The calling thread's record, null when it holds nothing.
  _stTHREADINFO* _pGetInfo();

  std::unordered_map<pthread_t, _stTHREADINFO> m_tabThreads;
  // Threads holding read access and not write access.
  uint32_t m_nLecteurs = 0;
  // Threads holding or waiting for write access.
  uint32_t m_nEcrivains = 0;
  // A thread holds write access.
  bool m_bEcriture = false;
  // Holder of CRWLockRNW's write access, which has no record.
  pthread_t m_idEcrivainExclusif = 0;
  std::mutex m_mutex;
  std::condition_variable m_condLecteursPermis;
  std::condition_variable m_condSansLecteur;
};

// Variant whose write access is not re-entrant and keeps no thread record:
// the holder must not ask for read or write access again (refused), and a
// reader must not ask for write access (refused).
class CRWLockRNW : public CRWLock {
 public:
  ~CRWLockRNW() override = default;
  bool vbVerrouilleEcriture(uint32_t nDelaiMs) override;
  bool vbDeverrouilleEcriture() override;
  bool vbEcritureParAutre() override;

 private:
  std::condition_variable m_condTourEcrivain;
  int32_t m_nEcrivainActif = 0;
};
