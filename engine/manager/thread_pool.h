// The engine's pool of worker threads, shared by all contexts: a worker
// lent for a task (pPrendThread) is given exactly one task, runs it on its
// own thread and goes back to the idle workers; the pool's periodic visit
// stops a part of the idle workers that the busiest moment since the last
// visit did not need.
//
// Locks: the pool lock guards the workers, the idle chain and the busy and
// peak counts; it is never held while a task runs, and is released while a
// stopping worker's thread is awaited.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/system/engine_thread.h"
#include "engine/manager/garbage_collector.h"

class CThreadInfo;

// What a task runs, implemented by the task's owner.
class IThreadExecutor {
 public:
  // Runs the task on the worker's thread.
  virtual void vExecute(CThreadInfo* pclThread, void* pTamponRequete) = 0;
  // Receives the task's data when the task is handed over.
  virtual void vPrepare(CThreadInfo* pclThread, int64_t nDonnee) = 0;
  // The task's resources are released.
  virtual void vTermine(CThreadInfo* pclThread) = 0;
  virtual int64_t vnRequete() { return 0; }

 protected:
  ~IThreadExecutor() = default;
};

class CThreadPool;

class CThreadInfo {
 public:
  CThreadInfo(const CThreadInfo&) = delete;
  CThreadInfo& operator=(const CThreadInfo&) = delete;

  // Hands the worker its one task and wakes it.
  void LanceExecuteur(IThreadExecutor* pclExecuteur, int64_t nDonnee);
  int64_t nGetDonnee() const { return m_nDonnee; }

 private:
  friend class CThreadPool;
  CThreadInfo(CThreadPool& clPool, int32_t nIndice) : m_clPool(clPool), m_nIndice(nIndice) {}
  void LibereTache();
  static void Boucle(CZVThread* pThread);

  CThreadPool& m_clPool;
  CZVThreadKQ m_thread{L"ThreadPool"};
  const int32_t m_nIndice;
  int32_t m_nSuivantLibre = -1;
  IThreadExecutor* m_pclExecuteur = nullptr;
  int64_t m_nDonnee = 0;
};

class CThreadPool : public IGarbageInfo {
 public:
  static constexpr uint32_t kIntervalleVisite = 600;

  CThreadPool() = default;
  ~CThreadPool() override;

  // Registers the pool with the collector; first visit in 600 seconds.
  void Demarre();
  // A worker for one task: an idle one, else a new one whose thread is
  // started (error 72340 when it cannot be).
  CThreadInfo* pPrendThread();
  // Gives back a worker that was given no task.
  void RendThread(CThreadInfo* pclThread);
  // Stops part of the surplus of idle workers over the peak since the last
  // visit, then schedules the next visit when none is due.
  void vVisite() override;

  // The number of idle workers a visit stops for that many workers and that
  // peak: 1 up to a surplus of 4, a fifth of it beyond, none when the
  // surplus is a tenth of the peak or less.
  static int32_t nAArreter(int32_t nThreads, int32_t nPic);

  int32_t nGetNbThreads() const;
  int32_t nGetOccupes() const;
  int32_t nGetPic() const;

 protected:
  // Starts the worker's thread and waits until it runs; raises on failure.
  virtual void vDemarreThread(CThreadInfo& clThread);

 private:
  friend class CThreadInfo;
  // After a task: the worker joins the idle chain if it still has its slot.
  void FinTache(CThreadInfo& clThread);
  // Under the pool lock: stops the worker and frees its slot.
  void Arrete(std::unique_lock<std::recursive_mutex>& verrou, CThreadInfo* pclThread);

  mutable std::recursive_mutex m_mutex;
  std::vector<CThreadInfo*> m_threads;  // slots; null when free
  std::vector<int32_t> m_libres;        // free slots
  int32_t m_nPremierLibre = -1;         // idle chain
  int32_t m_nPic = 0;
  int32_t m_nOccupes = 0;
  int32_t m_nThreads = 0;
  bool m_bEnregistre = false;
};
