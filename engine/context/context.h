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
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <new>

#include "engine/base/errors/engine_error.h"
#include "engine/context/error_handlers.h"
#include "engine/tables/table_manager.h"

class CComposanteQuarrydex;
class CKQManager;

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

class CContext {
 public:
  // The program's error handling for one error: its kind, the table name
  // and the option flag; answers one of the answer codes (0 when it did not
  // handle the error).
  using ProcedureErreur = std::function<uint32_t(CContext&, uint32_t nType, const wchar_t* pszTable, bool bOption)>;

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

  // The frame of every table operation: under the operation mutex, starts
  // the operation, runs the body, turns what it throws into the context
  // error and runs the body again while a handler asks for it. bFatal
  // records errors at level 2. True on success; the caller then reads
  // clGetErreur() after a false.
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
  bool bOperation(const wchar_t* pszTable, F&& fCorps, bool bFatal = false) {
    stETATOPERATION stEtat;
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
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

  // The automatic reindexing of the table of a damaged index; true when it
  // was rebuilt. The index subsystem provides it; without it nothing is
  // rebuilt.
  virtual bool bReindexeAutomatiquement(const wchar_t* pszTable);

  // Registers how the kinds of errors of the mask are handled for a file
  // ("*": every file and the files to come): a window or a procedure of the
  // program named pszNom, nothing for an empty name; a null name removes the
  // registration. Runs in the frame; false with the context error on a bad
  // mask (72302), an unknown procedure (72320) or no current file (72117).
  bool bDefinitGestionErreur(const wchar_t* pszFichier, uint32_t nTypes, IElementsProgramme* pclVM,
                             const wchar_t* pszNom);
  // The record of one kind for a file, or the defaults for a file never
  // registered; null when nothing is registered. No frame, no lock.
  bool bGetGestionErreur(const wchar_t* pszFichier, uint32_t nType, const stGESTIONERREUR*& pstGestion);

  CTableManager& clGetTableManager() { return m_clTableManager; }

  const CXError& clGetErreur() const { return m_clErreur; }
  uint32_t nGetErreurDerniere() const { return m_nErreurDerniere; }
  // Bit 0: the errors-ignored mode.
  void SetModeContexte(uint32_t dwMode) { m_dwModeContexte = dwMode; }
  void SetOptionErreur(int32_t nOption) { m_nOptionErreur = nOption; }
  void SetSeuilReindexation(int64_t nSeuil) { m_nSeuilReindexation = nSeuil; }
  // The program's error handling, called for the kinds that have one.
  void SetProcedureErreur(ProcedureErreur fProcedure) { m_fProcedureErreur = std::move(fProcedure); }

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

  [[noreturn]] void LeveErreurNonVerifiee(uint32_t nErreur);
  void NommeTable(const wchar_t* pszTable);
  void ApresEchecSansRelance(stETATOPERATION& stEtat);
  bool bModeErreursIgnorees(stETATOPERATION& stEtat);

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
  ProcedureErreur m_fProcedureErreur;
  // The handler records until the table manager's file parameters hold
  // them: the defaults and those of each file registered by name.
  CGestionsErreur m_gestionsDefaut;
  std::map<std::wstring, CGestionsErreur> m_gestionsFichiers;
  CTableManager m_clTableManager{this};
};

// The table name given to the error handlers: the name itself unless it is
// empty or "*" (which means every table and is never written into an error).
const wchar_t* pszNomTablePourErreur(const wchar_t* pszTable);

// The kind of automatic error handling of a language error number; 64 for
// the numbers without one.
uint32_t nTypeErreurAutomatique(uint32_t nErreur);
