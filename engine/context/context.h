// The session context: the engine's state for one session of a program
// (its open tables, positions, error handling). This is the part the engine
// manager relies on: the context's identity, its holders and its owning
// component object; the table operations join it with their subsystems.
//
// Holders are counted by the engine manager under its contexts lock: a
// context is created with one holder and destroyed at its last release,
// exactly once. Its own recursive mutex serialises the operations run on it.
#pragma once

#include <cstdint>
#include <mutex>

class CComposanteQuarrydex;
class CKQManager;

class CContext {
 public:
  // Holds the manager's worker threads from construction to destruction.
  CContext(CKQManager& clManager, uint32_t nId);
  virtual ~CContext();
  CContext(const CContext&) = delete;
  CContext& operator=(const CContext&) = delete;

  uint32_t nGetId() const { return m_nId; }

  // One more holder; releasing the last one removes the context from the
  // manager and destroys it (the value is left in it for its destruction).
  // Answers the holders left.
  void AjouteRef();
  int32_t nRelease(void* pValeur = nullptr);

  CComposanteQuarrydex* pclGetComposante() const { return m_pclComposante; }
  void SetComposante(CComposanteQuarrydex* pclComposante) { m_pclComposante = pclComposante; }
  void* pGetValeurLiberation() const { return m_pValeurLiberation; }

  std::recursive_mutex& mutexOperations() { return m_mutex; }

  // Reports each open data access to the visitor; a context without open
  // tables reports nothing.
  void EnumereAccesDonnees(void* pVisiteur);
  // Releases its tables open on that physical file; true when all could be.
  bool bLibereTablesNommees(const wchar_t* pszNomPhysique);

 private:
  friend class CKQManager;
  CKQManager& m_clManager;
  const uint32_t m_nId;
  int32_t m_nUtilisateurs = 1;
  void* m_pValeurLiberation = nullptr;
  CComposanteQuarrydex* m_pclComposante = nullptr;
  std::recursive_mutex m_mutex;
};
