// The engine manager: one per loaded engine, created by the engine's first
// initialisation. It owns the sessions' contexts and the engine-wide caches
// and services.
//
// Created and destroyed by the host's loader thread (library init and term);
// the notifications come from the virtual machine's thread and walk the open
// contexts under the manager's context lock. Each service of another module
// has a lock of its own; objects are given back outside every lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

class CXError;
class IGestionnaireUnicode;
class IManagerVMServeur;
class IServiceRacine;

class CKQManager {
 public:
  CKQManager() = default;
  CKQManager(const CKQManager&) = delete;
  CKQManager& operator=(const CKQManager&) = delete;
  virtual ~CKQManager();

  // Library-wide initialisation: runs once, later calls answer true at once.
  // False when it cannot be done.
  bool bInitialise();
  // Prepares the manager for a run of the virtual machine.
  void DebutExecution();
  // Sends the current locale to the servers of every open context (host
  // event 4879).
  void NotifieChangementLocale();
  // Has every open context report its data accesses to the visitor (host
  // event 5238).
  void EnumereAccesContextes(void* pVisiteur);
  // Ends the manager's work before deletion.
  virtual void vTermine();

  int32_t nGetNbContextes() const;

  // Registry of objects reached by a 32-bit identifier (never 0), by kind.
  uint32_t nEnregistreObjetAvecId(void* pObjet, int32_t nType);
  void RetireObjetAvecId(uint32_t nId);
  void* pGetObjetAvecId(uint32_t nId, int32_t nType) const;

  // The virtual machine's service root the manager asks: the one given
  // here (hosts and tests that hold it), else the one of the running
  // execution.
  void SetServicesVM(IServiceRacine* pclRacine) { m_pclRacine = pclRacine; }
  IServiceRacine* pclGetServicesVM() const;

  // The host main service "MainVM", asked for at each start of execution.
  void* pGetServiceVM() const { return m_pServiceVM; }

  // The SQL component's objects by kind: 5 "SqlAnalyse", 6 "SqlSauve"
  // (given back through their operation 0), 30 "RequeteManager", 31
  // "SQLFilterManager", 32 "SQLManager" (operation 6). The first request
  // loads the component and checks it. Null for another kind, or with the
  // error filled (72337 for a missing or incompatible component).
  void* pChargeProxySQL(int32_t nType, CXError* pclErreur);
  // The same, raising the error (internal detail 10.9) instead of null.
  void* pGetProxySQL(int32_t nType);
  void vLibereProxySQL(int32_t nType, void* pObjet);

  // Per-use services, null for another kind or when the host has none:
  // XML 2 "XSLTable", 10 "GestionnaireXML"; 141 "KQTransaction", already
  // given the service root and the engine's library; 3 "VMProjet". Each is
  // given back through its operation 6.
  void* pGetServiceXML(int32_t nType, CXError* pclErreur);
  void LibereServiceXML(int32_t nType, void* pObjet);
  void* pGetServiceTransaction(int32_t nType, CXError* pclErreur, void* pArgument);
  void LibereServiceTransaction(int32_t nType, void* pObjet);
  void* pGetServiceProjet(int32_t nType, CXError* pclErreur, void* pArgument);
  void LibereServiceProjet(int32_t nType, void* pObjet);

  // "MainPnt", the drawing component's main service: kept once obtained
  // (given back when the manager goes); a null answer is asked again.
  void* pGetServiceDessin(CXError* pclErreur);

  // Services kept for the manager's life, obtained on first use (a failed
  // request is asked again next time). Each raises when it cannot be had:
  // the virtual machine's error (else 72321) for "ManagerVMServeurKQ",
  // 72353 for "UnicodeManager", 72376 for "MainAIBB". The server manager's
  // object passes on the service's error, or 72326 when it failed without
  // one.
  IManagerVMServeur* pGetManagerVMServeur();
  void* pGetObjetManagerVMServeur();
  IGestionnaireUnicode* vpGetUnicodeManager();
  void* ChargeServiceIA();

 private:
  struct stOBJETID {
    void* pObjet;
    int32_t nType;
  };
  void* pServiceNomme(int32_t nService, int32_t nModule, const wchar_t* pszNom, CXError* pclErreur,
                      void* pArgument) const;
  void* pServiceVersionne(int32_t nService, int32_t nModule, int32_t nVersion, const wchar_t* pszNom,
                          CXError* pclErreur) const;
  bool bChargeSQL(CXError* pclErreur);

  mutable std::mutex m_mutexContextes;
  mutable std::mutex m_mutexIds;
  std::unordered_map<uint32_t, stOBJETID> m_objets;
  uint32_t m_nDernierId = 0;
  bool m_bInitialise = false;
  int32_t m_nContextes = 0;

  IServiceRacine* m_pclRacine = nullptr;
  void* m_pServiceVM = nullptr;
  std::recursive_mutex m_mutexSQL;
  bool m_bSQLCharge = false;
  std::mutex m_mutexDessin;
  void* m_pServiceDessin = nullptr;
  std::recursive_mutex m_mutexServeur;
  IManagerVMServeur* m_pManagerVMServeur = nullptr;
  void* m_pObjetManagerVMServeur = nullptr;
  std::mutex m_mutexUnicode;
  IGestionnaireUnicode* m_pUnicodeManager = nullptr;
  std::mutex m_mutexIA;
  void* m_pServiceIA = nullptr;
};

// The engine's one manager, null outside an initialised engine.
CKQManager* pclGetKQManager();
