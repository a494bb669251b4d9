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
#include <unordered_map>

class IGestionnaireUnicode;
class IServiceServeurVM;

class CKQManager {
 public:
  CKQManager() = default;
  CKQManager(const CKQManager&) = delete;
  CKQManager& operator=(const CKQManager&) = delete;
  virtual ~CKQManager();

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

  // Registry of objects reached by a 32-bit identifier (never 0), by kind.
  uint32_t nEnregistreObjetAvecId(void* pObjet, int32_t nType);
  void SupprimeId(uint32_t nId);
  void* pObjetDeId(uint32_t nId, int32_t nType) const;

  // Services of the virtual machine's side, obtained on first use and kept
  // (a failed request is asked again next time). Each raises the engine
  // error when it cannot be had: 72353 for the Unicode manager, 72321 for
  // the server side; the sub-object passes on the service's error, or 72326
  // when the service failed without one.
  IGestionnaireUnicode* pGetServiceUnicode();
  IServiceServeurVM* pGetServiceServeur();
  void* pGetObjetServeur();

 private:
  struct stOBJETID {
    void* pObjet;
    int32_t nType;
  };
  mutable std::mutex m_mutexContextes;
  mutable std::mutex m_mutexIds;
  std::mutex m_mutexServices;
  IGestionnaireUnicode* m_pServiceUnicode = nullptr;
  IServiceServeurVM* m_pServiceServeur = nullptr;
  void* m_pObjetServeur = nullptr;
  std::unordered_map<uint32_t, stOBJETID> m_objets;
  uint32_t m_nDernierId = 0;
  bool m_bInitialise = false;
  int32_t m_nContextes = 0;
};

// The engine's one manager, null outside an initialised engine.
CKQManager* pclGetKQManager();
