// The session context: the engine's state for one session of a program
// (its open tables, positions, error handling). This is the part the engine
// manager relies on: the context's identity, its holders and its owning
// component object; the table operations join it with their subsystems.
//
// Holders are counted by the engine manager under its contexts lock: a
// context is created with one holder and destroyed at its last release,
// exactly once. Its own recursive mutex serialises the operations run on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <string>

#include "engine/base/errors/engine_error.h"
#include "engine/context/error_handlers.h"
#include "engine/context/operation_mutex.h"
#include "engine/tables/lock_stop.h"
#include "engine/tables/table_manager.h"

class CAny;
class CComposanteQuarrydex;
class CDataAccess;
class CKQManager;
class IHoteMoteurVM;
class IZVInterface;

// Levels of the context error beyond those of every error object.
inline constexpr int32_t kNiveauFatal = 2;
inline constexpr int32_t kNiveauRelance = 0x40000001;
inline constexpr int32_t kNiveauReponse3 = 0x40000003;
inline constexpr int32_t kNiveauReponse4 = 0x40000004;
inline constexpr int32_t kNiveauReponse8 = 0x40000008;

// Bits of the status byte of one operation.
inline constexpr uint8_t kStatutEchecAttrape = 0x01;
inline constexpr uint8_t kStatutAutomatiqueAdmis = 0x02;
inline constexpr uint8_t kStatutEchecMaintenu = 0x04;
inline constexpr uint8_t kStatutReparer = 0x08;
inline constexpr uint8_t kStatutOptionBlocage = 0x10;
inline constexpr uint8_t kStatutSansAutomatique = 0x20;

// Re-runs the engine asks for itself (reindexing, reopening, password
// resend, reconnection, resynchronisation) per operation: a cause that
// keeps coming back must end with its error instead of looping forever.
// Re-runs the program's own error handling asks for stay unbounded.
inline constexpr int32_t kMaxRelancesMoteur = 3;

// What one operation keeps on its own stack, so that a nested operation
// never disturbs the one that called it.
struct stETATOPERATION {
  uint8_t nStatut = kStatutAutomatiqueAdmis;
  int32_t nRelancesMoteur = 0;
};

// The run-time's kind and option flags, read once from the virtual machine
// when first needed. Kind 30 is the web run-time; option 0x40 refuses
// windows as error handlers, any of 0x1400840 suppresses every default
// window, 0x200 keeps only the lost-connection one.
struct stREGLAGESEXECUTION {
  int32_t nModeExecution = 0;
  int64_t nOptions = 0;
};
stREGLAGESEXECUTION stGetReglagesExecution();
// Replaces them (hosts that know better, tests).
void SetReglagesExecution(const stREGLAGESEXECUTION& st);
inline constexpr int32_t kModeExecutionWebMoteur = 30;

// How a table operation finds its data access: opened for reading or for
// writing, or only looked up (the operations that read a state).
enum class EResolutionAcces { Lecture, Ecriture, Consultation };

// What a table operation gives the common steps.
struct stOPERATIONTABLE {
  const wchar_t* pszTable = nullptr;
  EResolutionAcces eResolution = EResolutionAcces::Lecture;
  uint32_t nOptions = 0;
  // The bits the operation accepts once 0x80 (options not given) is off.
  uint32_t nMasque = 0;
  // A read of records: the default-lock switch adds lock mode 2.
  bool bLitEnregistrement = false;
  // The record number argument, when the operation takes one.
  const int64_t* pllNumero = nullptr;
};

// The object the automatic-creation word is asked of.
class IReponseCreation {
 public:
  virtual int32_t vnRepond(void* pObjet, int64_t a, int64_t b, int64_t c, int64_t d) = 0;

 protected:
  ~IReponseCreation() = default;
};

class CContext {
 public:
  // Holds the manager's worker threads from construction to destruction.
  CContext(CKQManager& clManager, uint32_t nId);
  virtual ~CContext();
  CContext(const CContext&) = delete;
  CContext& operator=(const CContext&) = delete;

  uint32_t nGetId() const { return m_nId; }

  // One more holder; releasing the last one removes the context from the
  // manager and destroys it, closing its tables (the value is left in it
  // for its destruction). Answers the holders left.
  void AjouteRef();
  int32_t nRelease(void* pValeur = nullptr);

  CComposanteQuarrydex* pclGetComposante() const { return m_pclComposante; }
  void SetComposante(CComposanteQuarrydex* pclComposante) { m_pclComposante = pclComposante; }
  // Answers the component object that drove the context before.
  CComposanteQuarrydex* pSetComposante(CComposanteQuarrydex* pclComposante);
  void* pGetValeurLiberation() const { return m_pValeurLiberation; }

  CMutexOperations& mutexOperations() { return m_mutex; }

  // The stop flag: raised from any thread (the program is interrupted, the
  // context is being stopped), it ends the lock waits of the operation
  // running on the context with 71311; the context lowers it again once
  // the stop is over.
  void DemandeArret(bool bArret) { m_bArret.store(bArret, std::memory_order_release); }
  bool bArretDemande() const { return m_bArret.load(std::memory_order_acquire); }

  // The frame of every table operation: under the operation mutex, starts
  // the operation, runs the body, turns what it throws into the context
  // error and runs the body again while a handler asks for it. bFatal
  // records errors at level 2; nStatut adds bits to the operation's status
  // (kStatutOptionBlocage: the operation reports duplicates itself). True
  // on success; the caller then reads clGetErreur() after a false.
  //
  // Names of the second description of this frame: CaptureErreurMemoire is
  // GereExceptionMemoire, CaptureErreur is GereErreurMoteur,
  // CaptureErreurInconnue is GereExceptionInconnue,
  // bTraiteErreurAutomatiquement is bTraitementAutomatique,
  // bRouvreAccesEnErreur is bRepareAcces, NoteErreurATester is
  // NoteErreurAVerifier. Its extra steps kept here: the access already
  // reindexed is cleared once per operation, before the first pass; a
  // handler in the errors-ignored mode turns a re-run into level 2.
  template <class F>
  bool bOperation(const wchar_t* pszTable, F&& fCorps, bool bFatal = false, uint8_t nStatut = 0) {
    stETATOPERATION stEtat;
    stEtat.nStatut |= nStatut;
    std::lock_guard<CMutexOperations> verrou(m_mutex);
    // Lock waits of the body end as soon as the context is asked to stop.
    CPorteeArretVerrous arret(&m_bArret, m_nId);
    void* const pclAccesReindexePrecedent = m_pclAccesReindexe;
    m_pclAccesReindexe = nullptr;
    do {
      try {
        DebutOperation();
        fCorps();
      } catch (const std::bad_alloc&) {
        GereExceptionMemoire(stEtat, bFatal, pszTable);
      } catch (CXError& clErreur) {
        GereErreurMoteur(clErreur, stEtat, bFatal, pszTable);
      } catch (...) {
        GereExceptionInconnue(stEtat, pszTable);
      }
    } while (m_clErreur.nGetNiveau() == kNiveauRelance);
    m_pclAccesReindexe = pclAccesReindexePrecedent;
    return m_clErreur.nGetNiveau() == kNiveauSansErreur ||
           (stEtat.nStatut & (kStatutEchecAttrape | kStatutEchecMaintenu)) == 0;
  }

  // The common steps of an operation on one table, in the frame: the
  // options checked (0x80 removed, 72302 for a bit outside the mask), the
  // record number checked (72304), the data access resolved, the body run
  // on it with the options to hand to the access and the record number,
  // the access made current and the status record refreshed from it; on an
  // engine error the status record is refreshed first. A re-run of an
  // operation on the current record (number 0) works on the record where
  // the access stood when it failed. Defined in table_operation.h.
  template <class F>
  bool bOperationTable(const stOPERATIONTABLE& stOperation, F&& fCorps);
  // The options word with 0x80 removed, checked against the mask (72302);
  // the default-lock switch adds lock mode 2 to record reads.
  uint32_t nOptionsOperation(const stOPERATIONTABLE& stOperation) const;
  // The lock kind of an options word: 0x08 gives 1, 0x10 2, 0x20 3.
  static int32_t nModeBlocage(uint32_t nOptions);
  // The status record after an operation on the access (null: none).
  void vNoteEtatAcces(CDataAccess* pclAcces);

  // The steps of the frame.
  void DebutOperation();
  void GereExceptionMemoire(stETATOPERATION& stEtat, bool bFatal, const wchar_t* pszTable);
  bool GereErreurMoteur(CXError& clErreur, stETATOPERATION& stEtat, bool bFatal, const wchar_t* pszTable);
  void GereExceptionInconnue(stETATOPERATION& stEtat, const wchar_t* pszTable);
  bool bTraitementAutomatique(stETATOPERATION& stEtat, const wchar_t* pszTable);
  bool bRepareAcces(stETATOPERATION& stEtat, const wchar_t* pszTable);
  void NoteErreurAVerifier(uint32_t nErreur);
  uint32_t nAppelleProcedureErreur(stETATOPERATION& stEtat);
  void ReinitialiseErreur();
  void vReinitialiseVerifications();
  // Asks for one more run of the body on the engine's own behalf; false
  // (the error stands) once the operation has had its share.
  bool bDemandeRelanceMoteur(stETATOPERATION& stEtat);
  // Records where the program stands (its procedure, code element and line)
  // for the errors it must check.
  void NotePositionProgramme();

  // An error met outside the context's operations (by the engine manager)
  // goes through the same handling: true when the handling asks for the
  // work to be done again; the answers 0x80000004 and 0x80000008 become the
  // error's level. The context's own error is left as it was.
  bool bTraiteErreurExterne(CXError& clErreur);
  // The same for a lost connection (74000) only; false for another error.
  bool bTraiteErreurConnexion(CXError* pclErreur);

  // The automatic reindexing of the table of a damaged index; true when it
  // was rebuilt. The index subsystem provides it; without it nothing is
  // rebuilt.
  virtual bool bReindexeAutomatiquement(const wchar_t* pszTable);

  // Registers how the kinds of errors of the mask are handled for a file
  // ("*": every file and the files to come): a window or a procedure of the
  // program named pszNom, nothing for an empty name; a null name removes the
  // registration. Runs in the frame; false with the context error on a bad
  // mask (72302), windows refused by the run-time (72355), an unknown
  // procedure (72320, 72348 under the web run-time) or no current file
  // (72117).
  bool bDefinitGestionErreur(const wchar_t* pszFichier, uint32_t nTypes, IHoteMoteurVM* pclVM,
                             const wchar_t* pszNom);
  // The record of one kind for a file, or the defaults for a file never
  // registered; null when nothing is registered. No frame, no lock.
  bool bGetGestionErreur(const wchar_t* pszFichier, uint32_t nType, const stGESTIONERREUR*& pstGestion);

  // The periods during which the context serves a call from the virtual
  // machine; the outermost entry keeps the interface and its data. Answer
  // the count before.
  int32_t nEntreAppelVM(IHoteMoteurVM* pclVM, void* pDonnees);
  int32_t nSortAppelVM();
  IHoteMoteurVM* pclGetVM() const { return m_pclVM; }
  // Whether a window may open: always outside an automatic handling, else
  // only the window the handling shows.
  bool bFenetreAutorisee(const wchar_t* pszNom) const;
  void SetCreationAutomatique(int32_t nValeur) { m_nCreationAutomatique = nValeur; }
  int32_t nSetCreationAutomatique(IReponseCreation* pclObjet, int64_t a, int64_t b, int64_t c, int64_t d);
  int32_t nGetCreationAutomatique() const { return m_nCreationAutomatique; }

  // The handling of a captured error by the program or by default.
  void AppelleGestionErreur(const stGESTIONERREUR& stGestion);
  void TraiteErreurSansGestion(uint32_t nType, uint8_t nStatut);
  void AfficheFenetreParDefaut(uint32_t nType, uint8_t nStatut);
  void AfficheFenetreErreur(const wchar_t* pszNom, bool bBibliotheque);
  // Opens the window with the interface given; bAutreThread when run by the
  // client-action thread, which holds the operation mutex only around the
  // context error.
  void ExecuteFenetreErreur(const wchar_t* pszNom, bool bBibliotheque, IHoteMoteurVM* pclVM, bool bAutreThread);
  void AppelleElementWeb(const wchar_t* pszNom, bool bDefaut);
  void AppelleProcedureErreur(const wchar_t* pszNom, IProcedureVM* pclProcedure);
  // The records of a modification conflict: the state of the record of a
  // selector (2010 to 2012), and one of its items as a value.
  // Both in the frame without its start step: a failure (72302 for another
  // selector) is recorded without clearing what came before.
  bool bEtatEnregistrementConflit(int32_t& nEtat, const wchar_t* pszFichier, int32_t nSelecteur);
  bool bLitRubriqueConflit(CAny& clValeur, const wchar_t* pszFichier, const wchar_t* pszRubrique, int32_t nOption,
                           int32_t nSelecteur);

  // Data accesses by name. An empty or null name is the current access
  // (72117 when there is none); with bLeveErreur the access's pending error
  // is raised. pOuvreDataAccess opens what is not open and prepares it:
  // mode 0 for reading (a failure to open falls back to data-access mode
  // 0), 1 for writing (strict), 2 as it is.
  CDataAccess* pGetDataAccess(const wchar_t* pszNom, bool bLeveErreur);
  CDataAccess* pOuvreDataAccess(const wchar_t* pszNom, int32_t nMode, int32_t nOuverture, std::wstring* psNomReel,
                                uint32_t nOptions1, uint32_t nOptions2, bool bLeveErreur);
  void OuvreFichiersAcces(CDataAccess& clAcces, bool bStrict);

  // Items and names.
  IZVInterface* vpGetRubrique(const wchar_t* pszTable, const wchar_t* pszRubrique);
  // 0 with the object; 1, no error recorded, for an unknown file or item;
  // 2 for any other failure (error recorded).
  int32_t vnGetRubrique(const wchar_t* pszTable, const wchar_t* pszRubrique, IZVInterface*& pclRubrique);
  IZVInterface* vpGetRubriqueSansErreur(const wchar_t* pszTable, const wchar_t* pszRubrique);
  IZVInterface* vpGetRubriqueAttachee(const wchar_t* pszTable);
  // Takes over the reference of the object given.
  bool vbAttacheRubrique(const wchar_t* pszTable, IZVInterface* pclRubrique);
  IZVInterface* vpGetObjetAcces(const wchar_t* pszTable);
  bool vbRubriqueExiste(const wchar_t* pszFichier, const wchar_t* pszRubrique);
  // 1 "file.item" of an existing item, 0 a table, 8 and 9 the special
  // kinds of open accesses, 2 a link, -1 unknown.
  int32_t vnGetTypeNom(const wchar_t* pszNom);
  int32_t vnGetTypeTable(const wchar_t* pszNom);
  // Numbered properties by name, under the operation mutex alone. A failure
  // goes into the context's error and into pclErreur when given; a read
  // in the errors-ignored mode leaves the context's error alone.
  bool vbSetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, const CAny& clValeur,
                      CXError* pclErreur);
  bool vbGetPropriete(const wchar_t* pszNom, int32_t nIndice, int32_t nPropriete, CAny& clValeur,
                      CXError* pclErreur);
  bool vbOublieDescription(const wchar_t* pszNom);
  bool vbFermeTout();
  bool vbFermeToutEtSQL();

  // The address of the state variable of a channel, and its normalisation
  // after the program assigned it. The state variables join the context
  // with the record operations; until then every channel fails with 73269.
  bool vbGetVariable(void** ppAdresse, int32_t nCanal);
  void vNormaliseVariable(int32_t nCanal);

  CTableManager& clGetTableManager() { return m_clTableManager; }

  const CXError& clGetErreur() const { return m_clErreur; }
  CXError* vpclGetErreur() { return &m_clErreur; }
  uint32_t nGetErreurDerniere() const { return m_nErreurDerniere; }
  // Bit 0: the errors-ignored mode.
  void SetModeContexte(uint32_t dwMode) { m_dwModeContexte = dwMode; }
  void SetOptionErreur(int32_t nOption) { m_nOptionErreur = nOption; }
  void SetSeuilReindexation(int64_t nSeuil) { m_nSeuilReindexation = nSeuil; }
  void SetModeEnregistrement(bool b) { m_bModeEnregistrement = b ? 1 : 0; }
  // How long a window request waits for the client-action thread to start
  // it before the error stands at level 3.
  void SetAttenteActionClient(int32_t nMillisecondes) { m_nAttenteActionMs = nMillisecondes; }

  // The status record of the last record operation.
  int64_t llGetNumeroCourant() const { return m_llNumeroCourant; }
  int32_t nGetEtatHors() const { return m_nEtatEnr1; }
  int32_t nGetEtatTrouve() const { return m_nEtatEnr2; }
  int32_t nGetActif() const { return m_nValeurDescription; }
  int32_t nGetRaye() const { return m_nResultatEnr; }
  const std::wstring& sGetProcedureErreur() const { return m_sProcedureErreur; }

  // Reports each open data access to the visitor; a context without open
  // tables reports nothing.
  void EnumereAccesDonnees(void* pVisiteur);
  // Releases its tables open on that physical file; true when all could be.
  bool bLibereTablesNommees(const wchar_t* pszNomPhysique);

 private:
  friend class CKQManager;
  friend class CActionFenetre;
  friend class CPorteeAppelVM;
  CKQManager& m_clManager;
  const uint32_t m_nId;
  int32_t m_nUtilisateurs = 1;
  void* m_pValeurLiberation = nullptr;
  CComposanteQuarrydex* m_pclComposante = nullptr;
  CMutexOperations m_mutex;
  std::atomic<bool> m_bArret{false};

  [[noreturn]] void LeveErreurNonVerifiee(uint32_t nErreur);
  void NommeTable(const wchar_t* pszTable);
  void ApresEchecSansRelance(stETATOPERATION& stEtat);
  bool bModeErreursIgnorees(stETATOPERATION& stEtat);
  // The context's interface to the virtual machine, else the one of the
  // component object's current call; null when neither.
  IHoteMoteurVM* pclVMEmpruntable() const;
  // Applies a handler's answer after it ran, the saved error and lock
  // indicator put back first.
  void AppliqueReponse(const CXError& clSauve, uint8_t bErreurEnr3, const stVALEURVM* pstValeur, const wchar_t* pszNom);
  IZVInterface* pRubrique(const wchar_t* pszTable, const wchar_t* pszRubrique);
  // The access of a conflict's file (the current one for an empty name),
  // its pending error raised, after the selector is checked.
  CDataAccess* pAccesConflit(const wchar_t* pszFichier, int32_t nSelecteur);
  // The state of a conflict's record, 64 when it cannot be read; nothing
  // recorded (the captured error being handled stays).
  int32_t nEtatConflit(const wchar_t* pszFichier, int32_t nSelecteur);
  // Runs fCorps under the operation mutex; a failure goes into the context
  // error (the frame without its start step and without re-runs).
  template <class F>
  bool bCadreSansDebut(const wchar_t* pszTable, F&& fCorps);

  _CXErrorModule7 m_clErreur;
  const CXError* m_pclErreurCourante = &m_clErreur;
  int32_t m_nIndiceErreur = -1;
  uint32_t m_nErreurDerniere = 0;
  uint32_t m_dwModeContexte = 0;
  int32_t m_nOptionErreur = 0;
  int64_t m_nSeuilReindexation = 100000;
  void* m_pclAccesReindexe = nullptr;
  bool m_bGestionErreurEnCours = false;
  // The checked flags (1: the program consulted the error) and the
  // happened flags of the errors the program must check.
  uint8_t m_bErreurTraitee1 = 1, m_bErreurTraitee2 = 1, m_bErreurTraitee3 = 1, m_bErreurTraitee4 = 1;
  uint8_t m_bErreurEnr1 = 0, m_bErreurEnr2 = 0, m_bErreurEnr3 = 0;
  // Where the program stood at the last error it must check.
  std::wstring m_sProcedureErreur, m_sElementErreur;
  int32_t m_nLigneErreur = 0;
  // The call from the virtual machine being served.
  IHoteMoteurVM* m_pclVM = nullptr;
  void* m_pDonneesVM = nullptr;
  int32_t m_nAppelsVM = 0;
  std::wstring m_sFenetreAffichee;
  int32_t m_nCreationAutomatique = 0;
  int32_t m_nAttenteActionMs = 20000;
  // The status record.
  int64_t m_llNumeroCourant = 0;
  int32_t m_nEtatEnr1 = 1, m_nEtatEnr2 = 0;
  int32_t m_nValeurDescription = 0, m_nResultatEnr = 0;
  int32_t m_bModeEnregistrement = 0;
  // The handler records until the table manager's file parameters hold
  // them: the defaults and those of each file registered by name.
  CGestionsErreur m_gestionsDefaut;
  std::map<std::wstring, CGestionsErreur> m_gestionsFichiers;
  CTableManager m_clTableManager{this};
};

// The scope in which an engine manager's work on a context acts as a call
// from the virtual machine with the interface given; the context's own is
// put back at its end, once.
class CPorteeAppelVM {
 public:
  CPorteeAppelVM(CContext& clContexte, IHoteMoteurVM* pclVM, void* pDonnees);
  ~CPorteeAppelVM() { Termine(); }
  void Termine();
  CPorteeAppelVM(const CPorteeAppelVM&) = delete;
  CPorteeAppelVM& operator=(const CPorteeAppelVM&) = delete;

 private:
  CContext& m_clContexte;
  IHoteMoteurVM* m_pclVM;
  void* m_pDonnees;
  int32_t m_nAppels;
  bool m_bTermine = false;
};

// The table name given to the error handlers: the name itself unless it is
// empty or "*" (which means every table and is never written into an error).
const wchar_t* pszNomTablePourErreur(const wchar_t* pszTable);

// The kind of automatic error handling of a language error number; 64 for
// the numbers without one.
uint32_t nTypeErreurAutomatique(uint32_t nErreur);
