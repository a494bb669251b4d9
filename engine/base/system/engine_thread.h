// The engine's thread object: the framework's CZVThread with 128 KB stacks,
// whose threads report their start and end to the engine manager's callback
// interface, plus the stop and wait operations of the engine's background
// threads. The state and lock protocol are those of CZVThread
// (base/thread/README.md).
#pragma once

#include <cstdint>

#include "base/thread/zv_thread.h"

class CZVThreadKQ : public CZVThread {
 public:
  static constexpr size_t kTaillePileMoteur = 0x20000;

  explicit CZVThreadKQ(const wchar_t* pszNom = nullptr) : CZVThread(pszNom, kTaillePileMoteur) {}

  // nDemarre: 1 started, 0 not running after waiting; a system thread that
  // cannot be created raises the engine's error (with errno) for the site.
  int nDemarreOuErreur(PFNTHREAD pfnThread, void* pParametre, uint32_t nSource, uint32_t nPoint, bool bAttendre,
                       bool bEnPause);
  // Waits until the thread runs or is stopped, releases a pause, asks the
  // thread to stop and returns with the object's lock held, so that the
  // caller can tear down what the thread shares before it goes on.
  void DebutArretVerrouille();
  // Releases that lock; with bAttendre, waits until the thread no longer runs.
  void FinArretVerrouille(bool bAttendre);
  // Waits to be woken (0 at once when a stop is asked): 0, 1 time-out, 2 error.
  int nAttendReveilDelai(uint32_t nDelaiMs);
  int nAttendFin() { return nAttendReveilDelai(kAttenteSansLimite); }

 protected:
  void vSurDebut() override;
  void vSurFin() override;
};
