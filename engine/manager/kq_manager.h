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
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/crypt/crypt_rc5.h"
#include "engine/manager/copy_warnings.h"
#include "engine/manager/kq_manager_interfaces.h"

class CComposanteQuarrydex;
class CContext;
class CThreadPool;
class CXError;
class IGestionnaireUnicode;
class IManagerVMServeur;
class IServiceRacine;

class CKQManager final : public IKQManager, public IKQForNA {
 public:
  CKQManager() = default;
  CKQManager(const CKQManager&) = delete;
  CKQManager& operator=(const CKQManager&) = delete;
  ~CKQManager() override;

  // IKQManager and IKQForNA. The operations whose subsystems are not built
  // yet answer so: no copy of a context and no loading of descriptions
  // (error 73269), no client action waiting, no server URL recognised, no
  // expression prepared.
  int32_t vnGetVersion() override { return 16; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return 7; }
  void vReserve3() override {}
  void vReserve4() override {}
  void vReserve5() override {}
  void* vpReserve6() override { return nullptr; }
  void vSetInterfaceRappel(void* pInterface) override { m_pInterfaceRappel = pInterface; }
  void vReserve8() override {}
  void* vpCopieContexte(void* pSource, uint32_t nDrapeaux, CXError* pclErreur) override;
  void vReserve10() override {}
  void vReserve11() override {}
  int32_t vnChargeDescriptions(void* pLecteur, CXError* pclErreur, void* pContexte, uint32_t nDrapeaux) override;
  void vReserve13() override {}
  void vReserve14() override {}
  void vReserve15() override {}
  void vReserve16() override {}
  void vReserve17() override {}
  bool vbTraiteActionClient(void* pAppelsHote, void* pMessagesHote, CXError* pclErreur, bool* pbAutres) override;
  int64_t vnReserve19() override { return 0; }
  int64_t vnReserve20() override { return 0; }
  // Sends a nation number to the servers of every context.
  void vNotifieNation(int32_t nNation) override;
  void vAnalyseURLServeur(const wchar_t* pszURL, bool* pbPasUneURL, wchar_t** ppszUtilisateur,
                          wchar_t** ppszMotDePasse, wchar_t** ppszHote, int32_t* pnPort, wchar_t** ppszBase,
                          wchar_t** ppszReste) override;
  // Frees a text handed out by vAnalyseURLServeur and clears the holder.
  void vLibereChaine(wchar_t** ppszTexte) override;
  void vReserve25() override {}
  // The flag it reports is never set.
  bool vbEstOptionActive() override { return false; }
  void* vpGetProxySQL(int32_t nType, CXError* pclErreur) override { return pChargeProxySQL(nType, pclErreur); }
  // The auxiliary interface and the client-action handler: a new one
  // replaces the held one, which is released (its first operation).
  void vSetGestionnaireAnnexe(IServiceRendu* pclGestionnaire) override;
  void vSetGestionnaireActions(IServiceRendu* pclGestionnaire) override;
  void vSetInterfaceRappel2(void* pInterface) override { m_pInterfaceRappel = pInterface; }
  void* vpCopieContexteEx(void* pSource, uint32_t nDrapeaux, void* pAvertissements, void* pDonneesHote,
                          CXError* pclErreur) override;
  // Stored; nothing reads it.
  void vSetOptionOctet(uint8_t nOption) override { m_nOptionOctet = nOption; }
  bool vbEvalueRequete(const wchar_t* pszExpression, int32_t nType, CAny* pclValeur, void* pArgument) override;
  void vReserveNA3() override {}
  void vReserveNA4() override {}
  void vReserveNA5() override {}
  void* vpReserveNA6() override { return nullptr; }

  void* pGetInterfaceRappel() const { return m_pInterfaceRappel; }

  // Library-wide initialisation: sizes the engine-wide budgets from the
  // machine's memory; runs once, later calls answer true at once. False
  // when it cannot be done.
  bool bInitialise();
  // Prepares the manager for a run of the virtual machine: the access mode
  // of the host's execution kind, and the host main service.
  void DebutExecution();
  // Ends the manager's work before deletion: every context still
  // registered is destroyed. Called when no language call can run any more.
  void vTermine() override;

  // Budgets read from the physical memory size: in-memory tables may grow to
  // 80 % of it; the client cache takes 2 MiB below 70 MiB, else a tenth of
  // what exceeds 50 MiB, at most 200 MiB.
  static uint64_t nPlafondTablesMemoire(uint64_t nMemoire);
  static uint64_t nBudgetCacheClient(uint64_t nMemoire);
  uint64_t nGetPlafondTablesMemoire() const { return m_nPlafondTablesMemoire; }
  uint64_t nGetBudgetCacheClient() const { return m_nBudgetCacheClient; }
  // 1031 when the host runs a web application (execution kind 30), else 1030.
  static int32_t nModeAccesExecution(int32_t nModeExecution);
  int32_t nGetModeAcces() const { return m_nModeAcces; }

  // Contexts. A new context is registered with one holder under the next
  // identifier, which wraps past 2^32 - 1 and skips 0 and the identifiers
  // still in use; 72330 when none is free.
  CContext* pCreeContexte();
  // The registered context, or null; adds no holder.
  CContext* pGetContexte(uint32_t nId) const;
  void AjouteUtilisateurContexte(CContext& clContexte);
  // Drops one holder; the last one leaves the value in the context, takes
  // it out of the registry and destroys it. Answers the holders left.
  int32_t nRetireUtilisateurContexte(CContext& clContexte, void* pValeur);
  void DetruitContexte(CContext* pclContexte);
  int32_t nGetNbContextes() const;

  // Visits of every context, in identifier order, each held while visited
  // and the contexts lock released meanwhile; a visit resumes after the
  // identifier it last visited, whatever came or went meanwhile. An
  // exception of the work ends the visit and goes on.
  void VisiteContextes(const std::function<void(CContext&)>& fVisite);
  // A component object that ends leaves the contexts it owned.
  void DetacheContextesComposante(CComposanteQuarrydex* pclComposante);
  // Sends the current locale to the servers of every context (host event
  // 4879); one context's failure does not stop the others.
  void NotifieChangementLocale();
  // Has every context report its data accesses to the visitor (host event
  // 5238).
  void EnumereAccesContextes(void* pVisiteur);
  // Every context releases its tables on that physical file. When all could
  // (or there is no context) the error gets the retry level (0x40000001);
  // a failure is copied into the error, 72326 for an unknown one.
  bool bLibereTablesNommees(const wchar_t* pszNomPhysique, CXError* pclErreur);

  // The worker threads shared by the contexts: each context holds one
  // reference from its construction to its destruction; the first creates
  // and starts the pool, the last destroys it.
  void AjouteRefPoolThreads();
  void LiberePoolThreads();
  CThreadPool* pclGetPoolThreads() const;

  // Registry of objects reached by a 32-bit identifier, by kind (one
  // byte). Registering a null object gives 0; identifiers are never 0 and
  // never one in use, and wrap past 2^32 - 1. Looking up 0 gives null; an
  // unknown identifier or another kind raises 72357.
  uint32_t nEnregistreObjetAvecId(void* pObjet, int32_t nType);
  void RetireObjetAvecId(uint32_t nId);
  void* pGetObjetAvecId(uint32_t nId, int32_t nType) const;

  // Numbers of SQL connections, from 1: -1 takes a new number with one use,
  // a number in use takes one use more; the last use given back frees it.
  int32_t nNumeroteConnexionSQL(int32_t nNumero);
  void LibereNumeroConnexionSQL(int32_t nNumero);
  // The next SQL request number of the process, from 1.
  static uint32_t nNumeroRequeteSQL();

  // Shared copies of texts (case-sensitive), counted by use: null for null.
  const wchar_t* vpszPartageChaine(const wchar_t* pszTexte) override;
  void vLibereChainePartagee(const wchar_t* pszTexte) override;
  void vAjouteRefChainePartagee(const wchar_t* pszTexte) override;
  int32_t nGetNbChainesPartagees() const;

  // Lock retry counts pushed to servers, kinds 0 and 1, both 50 at first;
  // -1 stands for 2,100,000,000. False when the value was already set.
  bool SetNbEssais(int32_t nType, int32_t nValeur);
  int32_t nGetNbEssais(int32_t nType) const;

  // The module of the native access driver of a provider, -1 for the
  // providers without one (the engine's own files, the server).
  static int32_t nModulePiloteAccesNatif(int32_t nFournisseur);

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
  void vLibereProxySQL(int32_t nType, void* pObjet) override;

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
  IGestionnaireUnicode* vpGetUnicodeManager() override;
  void* ChargeServiceIA();

  // A copy of the source context under a new identifier, registered with
  // one holder once complete; null with the error in pclErreur (when given)
  // on failure: 72330 when no identifier is free, 72319 out of memory,
  // 72326 for anything unexpected. Flag 0x20 asks for a light copy. The
  // sink (when given) gets the warnings of too many copies or contexts.
  CContext* pCopieContexte(CContext* pclSource, uint32_t nDrapeaux, IAvertissementsCopie* pclPuits,
                           void* pDonneesHote, CXError* pclErreur);
  CAvertissementsCopie& AvertissementsCopie();

  // The manager's cipher of stored passwords and enciphered server URLs:
  // its key, derived from a description's key text, stays set until the
  // next one.
  void SetCleChiffre(const char* pszTexte);
  // A Base64 text (line breaks ignored) deciphered with that key, at most
  // nMaximum bytes of it; false without a key or for a text that is not
  // Base64.
  bool bDechiffreBase64(const std::string& sTexte, size_t nMaximum, std::vector<uint8_t>& octets);

 private:
  struct stOBJETID {
    void* pObjet;
    uint8_t nType;
  };
  void* pServiceNomme(int32_t nService, int32_t nModule, const wchar_t* pszNom, CXError* pclErreur,
                      void* pArgument) const;
  void* pServiceVersionne(int32_t nService, int32_t nModule, int32_t nVersion, const wchar_t* pszNom,
                          CXError* pclErreur) const;
  bool bChargeSQL(CXError* pclErreur);

  mutable std::recursive_mutex m_mutexContextes;
  std::map<uint32_t, CContext*> m_contextes;
  uint32_t m_nDernierIdContexte = 0;
  mutable std::mutex m_mutexPool;
  CThreadPool* m_pclPool = nullptr;
  int32_t m_nRefsPool = 0;
  mutable std::recursive_mutex m_mutexIds;
  std::unordered_map<uint32_t, stOBJETID> m_objets;
  uint32_t m_nDernierId = 0;
  // SQL connection numbers: uses by entry, and the entries free again.
  mutable std::recursive_mutex m_mutexNumeros;
  std::vector<int32_t> m_usagesConnexions;
  std::vector<int32_t> m_connexionsLibres;
  // Shared texts and their uses.
  mutable std::recursive_mutex m_mutexChaines;
  std::unordered_map<std::wstring, int32_t> m_chaines;
  int32_t m_anNbEssais[2] = {50, 50};
  bool m_bInitialise = false;
  uint64_t m_nPlafondTablesMemoire = 0;
  uint64_t m_nBudgetCacheClient = 0;
  int32_t m_nModeAcces = 1030;

  void* m_pInterfaceRappel = nullptr;
  IServiceRendu* m_pclGestionnaireAnnexe = nullptr;
  IServiceRendu* m_pclGestionnaireActions = nullptr;
  uint8_t m_nOptionOctet = 0;
  CAvertissementsCopie m_clAvertissementsCopie{[] { return static_cast<int64_t>(std::time(nullptr)); }};
  std::mutex m_mutexChiffre;
  std::unique_ptr<CCryptRC5> m_pclChiffre;  // null until a key is set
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
