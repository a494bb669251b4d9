// The engine manager: one per loaded engine, created by the engine's first
// initialisation. It owns the sessions' contexts and the engine-wide caches
// and services.
//
// Created and destroyed by the host's loader thread (library init and term);
// the notifications come from the virtual machine's thread and walk the open
// contexts under the manager's context lock.
#pragma once

#include <cstdint>
#include <mutex>

class CKQManager {
 public:
  CKQManager() = default;
  CKQManager(const CKQManager&) = delete;
  CKQManager& operator=(const CKQManager&) = delete;
  virtual ~CKQManager() = default;

  // Library-wide initialisation: runs once, later calls answer true at once.
  // False when it cannot be done.
  bool bInitialiseLibrairie();
  // Prepares the manager for a run of the virtual machine.
  void DebutExecution();
  // Applies the notification of code 4879 to every open context.
  void NotifieContextes();
  // Hands a value of code 5238 to every open context.
  void TransmetAuxContextes(void* a);
  // Ends the manager's work before deletion.
  virtual void vTermine();

  int32_t nGetNbContextes() const;

 private:
  mutable std::mutex m_mutexContextes;
  bool m_bInitialise = false;
  int32_t m_nContextes = 0;
};

// The engine's one manager, null outside an initialised engine.
CKQManager* pclGetKQManager();
