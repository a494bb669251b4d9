// Thread object in which every background thread of the components runs.
//
// Contract: the owner starts, pauses, resumes and stops the thread; the thread
// function, called with the object, calls _SurDebutThread first and
// _SurFinThread last, polls bArretDemande, may call PointDePause and may wait
// on the wake-up semaphore for work. The state word is read and written only
// under the object's mutex; no wait holds the mutex: waits poll with the
// back-off or block on a semaphore. State bits: 1 stop requested or stopped,
// 2 starting (2 + 8 while running: paused), 4 running, 8 pause requested.
//
// The object outlives its thread: the destructor stops the thread and, when
// the thread outlasts the stop time-out, goes on waiting until the thread has
// left the object, because the thread still uses its mutex and semaphores.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/thread/semaphore.h"

class PollBackoff;

class CZVThread {
 public:
  using PFNTHREAD = void (*)(CZVThread* pThread);

  explicit CZVThread(const wchar_t* pszNom = nullptr);
  CZVThread(const CZVThread&) = delete;
  CZVThread& operator=(const CZVThread&) = delete;
  virtual ~CZVThread();

  // Starts the thread on pfnThread unless it already runs. Answers 1 started
  // or already running, 2 started but not running after waiting (bAttendre),
  // 0 when the system thread could not be created (errno set). With
  // bEnPause the thread stops at its first PointDePause until Reprend.
  int nDemarre(PFNTHREAD pfnThread, void* pParametre, bool bAttendre, bool bEnPause);
  // Asks the thread to stop and wakes it. Without waiting answers the wake-up
  // post (0 or 2); with waiting 0 once the thread has ended, 1 when it still
  // runs after the stop time-out.
  int nArrete(bool bAttendre);
  // Asks the thread to stop and waits while it runs, within the stop time-out.
  // True once it no longer runs.
  bool AttendFin();
  // Waits until the thread runs or stopped; true when it runs.
  bool bAttendDemarrage();

  void DemandePause();
  void Reprend();
  // Thread side: parks here while a pause is requested.
  void PointDePause();

  bool bEstEnCours();
  bool bArretDemande();

  // Thread side: first and last calls of the thread function.
  void _SurDebutThread();
  void _SurFinThread();

  void* pGetParametre() const { return m_pParametre; }
  // Posted at each stop request; the thread may wait on it for work.
  CSemaphore& GetSemaphoreReveil() { return m_semReveil; }
  // Milliseconds; 0 waits without limit.
  void SetDelaiArret(int32_t nDelaiMs);
  pthread_t GetIdThread();
  const wchar_t* pszGetNom() const { return m_sNom.c_str(); }

 protected:
  // For variants with another stack size; their hooks run first in
  // _SurDebutThread and _SurFinThread, on the thread itself.
  CZVThread(const wchar_t* pszNom, size_t nTaillePile);
  virtual void vSurDebut() {}
  virtual void vSurFin() {}

  using Verrou = std::unique_lock<std::recursive_mutex>;

  // Polls with the back-off, the mutex released while sleeping, until bFini()
  // holds or, when bBorne, the stop time-out has passed. Answers bFini().
  template <class Predicat>
  bool _bSonde(Verrou& verrou, bool bBorne, Predicat bFini);
  bool _bLanceThread();
  bool _bEstEnPause() const { return (m_nEtat & (kDemarrage | kEnCours | kPause)) == (kDemarrage | kEnCours | kPause); }
  // Marks the thread of launch nLancement stopped when its function left
  // without saying so and no later launch has begun.
  void _MarqueTermine(uint32_t nLancement);
  uint32_t _nGetLancement();
  friend void* ZVThreadPointEntree(void* pArgument);

  static constexpr int32_t kArret = 1;
  static constexpr int32_t kDemarrage = 2;
  static constexpr int32_t kEnCours = 4;
  static constexpr int32_t kPause = 8;

  int32_t m_nEtat = kArret;
  std::recursive_mutex m_mutex;
  void* m_pParametre = nullptr;
  CSemaphore m_semPause;
  CSemaphore m_semReveil;
  PFNTHREAD m_pfnThread = nullptr;
  int32_t m_nDelaiArret = 0;
  pthread_t m_idThread = 0;
  std::wstring m_sNom;
  size_t m_nTaillePile;
  // Number of the last launch, so that a thread that ends late cannot touch
  // the state of the next one.
  uint32_t m_nLancement = 0;
  // System threads started on this object that have not yet left it.
  std::atomic<int32_t> m_nThreadsVivants{0};
};

// Creates a detached system thread with the given stack size. Answers its id,
// or -1 with errno set to the system error.
long nCreeThreadDetache(void* (*pfnThread)(void*), size_t nTaillePile, void* pArgument);
// Entry of every thread of a CZVThread: runs its function, swallowing any
// exception, and marks the thread stopped if the function did not.
void* ZVThreadPointEntree(void* pArgument);
