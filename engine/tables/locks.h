// CLocks: the locks that the contexts of this process hold on one file of a
// native table, and their advisory byte-range locks on the open file.
//
// Contract:
// - No lock of its own: the owning table serialises every call (one thread
//   at a time per file). The only thing read from another thread is the
//   caller's stop flag, polled before every pause of a lock wait.
// - Inside the process, contexts are told apart by their identifier and
//   conflict through m_hVerrou alone (byte locks of one open never conflict
//   with each other); between processes only the byte locks count.
// - A failed acquisition leaves no byte taken by it and no descriptor stored.
// - Every wait is bounded by the engine's retry count; a count of -1 waits
//   practically without end, so every wait also ends, with 71311, as soon as
//   the stop flag given by SetArret, or the one the running operation
//   published for its thread (lock_stop.h), is raised.
// - The byte layout shared by all processes is in engine/tables/README.md.
#pragma once

#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "base/object/zv_unknown.h"
#include "engine/base/containers/hash_bounce.h"

class CXFile;
class CDataAccess;

// One lock held, or the key of a search in a CHashTableLocks.
class CLockDesc : public CZVUnknown {
 public:
  CLockDesc() = default;
  // A search key for a context's (or, by mode, any context's) range.
  CLockDesc(uint32_t nCtx, int64_t o, int64_t s, uint8_t nMode)
      : m_llOffset(o), m_llTaille(s), m_nIdContexte(nCtx), m_nModeComparaison(nMode) {}
  // Copies every field but the reference count.
  void CopieChamps(const CLockDesc& clAutre);

  uint8_t nPrimaire() const { return m_nNiveau & 0x0F; }
  uint8_t nSecondaire() const { return m_nNiveau >> 4; }
  uint8_t nEffectif() const { return nPrimaire() > nSecondaire() ? nPrimaire() : nSecondaire(); }

  int64_t m_llOffset = 0;
  int64_t m_llTaille = 0;
  CDataAccess* m_pclProprietaire = nullptr;
  uint32_t m_nIdContexte = 0;
  uint8_t m_nModeComparaison = 1;
  uint8_t m_nNiveau = 0;
};

// Key and value are the same CLockDesc*; the table holds one reference on
// each stored descriptor. The search key's match mode says which stored
// descriptors it matches.
class CHashTableLocks : public CHashTableBounce {
 public:
  CHashTableLocks();
  ~CHashTableLocks() override;

  CLockDesc* pCherche(const CLockDesc& clCle) const;
  // Takes one reference.
  void Stocke(CLockDesc* pclDesc);
  // Removes the matching descriptor and hands over the table's reference;
  // null when none matches.
  CLockDesc* pRetire(const CLockDesc& clCle);
  // Releases every stored descriptor.
  void Vide();
};

// Protocol variants: 1021 adds the gate byte.
inline constexpr uint32_t kVarianteVerrou1020 = 1020;
inline constexpr uint32_t kVarianteVerrou1021 = 1021;

// Lock levels (nibble values).
inline constexpr uint8_t kNiveauAucun = 1;
inline constexpr uint8_t kNiveauEcriture = 2;
inline constexpr uint8_t kNiveauExclusif = 3;
inline constexpr uint8_t kNiveauLecture = 4;
inline constexpr uint8_t kNiveauEcritureTemporaire = 5;
inline constexpr uint8_t kNiveauModification = 6;

// Flags of the releases.
inline constexpr uint32_t kLibereBasPrimaire = 1;
inline constexpr uint32_t kLibereTout = 3;
inline constexpr uint32_t kLibereGardeProprietaire = 4;
inline constexpr uint32_t kLibereSansRejouer = 8;

class CLocksE {};

class CLocks : public CLocksE {
 public:
  explicit CLocks(CXFile* pclFichier);
  virtual ~CLocks();
  CLocks(const CLocks&) = delete;
  CLocks& operator=(const CLocks&) = delete;

  // --- record locks ---
  int32_t nBloqueEnregistrement(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau,
                                int32_t nSecondaire);
  // The caller owns the reference of the descriptor returned.
  CLockDesc* pDebloqueEnregistrement(uint32_t nCtx, int64_t o, int64_t s, uint32_t nDrapeaux);
  int32_t nBloqueTemporaire(uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau, int32_t nSecondaire);
  int32_t nDebloqueTemporaire(uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau);
  bool bEstBloque(uint32_t nCtx, int64_t o, int64_t s, bool bRapport);
  bool bEstBloqueEnAttente(uint32_t nCtx, int64_t o, int64_t s);
  int32_t nGetNiveau(uint32_t nCtx, CDataAccess* pclProprietaire, int64_t o, int64_t s, int32_t nQuel) const;
  void pRetireEnAttente(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s);

  // --- file locks ---
  int32_t nBloqueFichier(CDataAccess* pclAcces, uint32_t nCtx, int32_t nType);
  int32_t nGetBlocageFichier(uint32_t nCtx) const;
  void DebloqueFichier(uint32_t nCtx, int32_t nType, uint32_t nDrapeaux);
  // The shared file lock: a reader byte of the lock block, level 4.
  int32_t nBloqueFichierPartage(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau);
  void DebloqueFichierPartage(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau);
  // The lock block taken as a range for the time the header counters are
  // read (level 4) or changed (level 6); nested takes are counted. 1
  // when bytes were taken, else 0.
  int32_t nBloqueModification(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau);
  void DebloqueModification(CDataAccess* pclAcces, uint32_t nCtx, int32_t nNiveau);
  bool bVerifieBlocageFichier(uint32_t nCtx, int64_t o, int64_t s, int32_t nNiveau);
  void DebloqueContexte(uint32_t nCtx);
  void DebloqueDataAccess(CDataAccess* pclProprietaire, uint32_t nDrapeaux);
  void OublieContexte(uint32_t nCtx);
  void OublieDataAccess(CDataAccess* pclProprietaire);
  void Reinitialise();
  void ReprendVerrous(uint32_t nCtx);

  void SetZone(int64_t llPosition, int64_t llTaille) {
    m_llPositionZone = llPosition;
    m_llTailleZone = llTaille;
  }
  // Z from the file's position width.
  void SetBase(bool bGrandFichier) { m_llBase = bGrandFichier ? 0x3FFFFFFFFFFFFFFFll : 0x7FFFFFFFll; }
  void SetVariante(uint32_t nVariante) { m_nVariante = nVariante; }
  int64_t llGetBase() const { return m_llBase; }
  int64_t llGetZone() const { return m_llPositionZone; }
  int64_t llGetTailleZone() const { return m_llTailleZone; }

  // The caller's stop flag (null: none); read before every pause, beside
  // the flag of the operation running on the thread (lock_stop.h).
  void SetArret(const std::atomic<bool>* pbArret) { m_pbArret = pbArret; }
  // The retry count R (-1: practically without end); unset, the engine's.
  void SetNbEssais(int32_t nEssais) { m_nEssais = nEssais; }
  // The pause between attempts (by default a random 1-101 ms wait).
  using PFNPAUSE = void (*)(void* pContexte);
  void SetPause(PFNPAUSE pfn, void* pContexte) {
    m_pfnPause = pfn;
    m_pPauseContexte = pContexte;
  }

  // The retry count R in force (-1 counted as 2,100,000,000), and one
  // pause of a wait, the stop flags read first: for the callers' own
  // retries of a refused lock.
  int32_t nGetNbEssais() const { return nEssais(); }
  void Attends() { Pause(); }

  uint32_t nGetNombreVerrous() const { return m_hVerrou.nGetNombre(); }
  uint32_t nGetNombreEnAttente() const { return m_hEnAttente.nGetNombre(); }

 private:
  int32_t nEssais() const;
  int32_t nT1() const;
  int32_t nT2() const;
  void Pause();
  bool bEssaie(int64_t llDebut, int64_t llLongueur);
  bool bLibere(int64_t llDebut, int64_t llLongueur);
  [[noreturn]] void Leve(uint32_t nErreur, uint32_t nCtx, int32_t nNiveau, int64_t o, int64_t s, int nSysteme = 0);

  bool bPrendPorte(int32_t& nBudget);
  bool bPrendNiveau2(int64_t o, int64_t s);
  bool bPrendNiveau3(int64_t o, int64_t s);
  bool bPrendNiveau4(int64_t o, int64_t s);
  bool bPrendNiveau6(int64_t o, int64_t s);
  bool bPrendNiveau(int32_t nNiveau, int64_t o, int64_t s);
  void LibereNiveau(int32_t nNiveau, int64_t o, int64_t s);

  bool bFusionneProcessus(int32_t nSecondaire);
  void QuitteEcriture(CLockDesc* pclStocke, uint8_t nNouveau);
  void nQuitteExclusif(CLockDesc* pclStocke, uint8_t nNouveau);
  void ChangeNiveau(CLockDesc* pclStocke, uint8_t nNouveau);
  CLockDesc* pLibereNiveau(uint32_t nCtx, int64_t o, int64_t s, uint32_t nDrapeaux);
  void RejoueEnAttente();
  void RemplitCle(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s, uint8_t nNiveau, uint8_t nMode);

  // Steps shared by the write and exclusive file locks: the area after the
  // lock block, then the block's write byte.
  void PrendBlocEcriture(uint32_t nCtx, int32_t nNiveau);
  void EtapesW(uint32_t nCtx);
  // The entries of one context, or of one data access when it is given.
  struct STSelection {
    uint32_t nCtx;
    const CDataAccess* pclAcces;
    bool bChoisit(const CLockDesc* p) const;
  };
  void DebloqueSelection(const STSelection& stChoix, uint32_t nDrapeaux);
  void OublieSelection(const STSelection& stChoix);
  void EtapesX(uint32_t nCtx);
  bool bPrendAvecEssais(int64_t llDebut, int64_t llLongueur, int32_t nEssais);
  // The same with T1 attempts; a stop gives back the range already held.
  bool bPrendOuRends(int64_t llDebut, int64_t llLongueur, int64_t llTenuDebut, int64_t llTenuLongueur);
  void LibereExclusif();
  void ChangeFichierSurPlace(CDataAccess* pclAcces, uint32_t nCtx, int32_t nType);
  void LibereDescripteur(CLockDesc*& pclDesc);
  CLockDesc* pNouveau(CDataAccess* pclAcces, uint32_t nCtx, int64_t o, int64_t s, uint8_t nNiveau) const;

  CXFile* m_pclFichier;
  CHashTableLocks m_hVerrou;
  CHashTableLocks m_hEnAttente;
  CLockDesc m_clCle;
  uint32_t m_bModification = 0;
  CLockDesc* m_pclBlocageExclusif = nullptr;
  CLockDesc* m_pclBlocageEcriture = nullptr;
  uint32_t m_nVariante = kVarianteVerrou1020;
  int64_t m_llPositionZone = -1;
  int64_t m_llTailleZone = 0;
  uint32_t m_bModificationEnregistrement = 0;
  CDataAccess* m_pclDataAccessModification = nullptr;
  int64_t m_llBase = 0x7FFFFFFFll;

  // The reader byte this process took per range, with a nesting count, so
  // that releasing a read frees this process's own byte only.
  struct STLecteur {
    int64_t llOctet;
    int32_t nCompte;
  };
  std::unordered_map<int64_t, STLecteur> m_mLecteurs;

  const std::atomic<bool>* m_pbArret = nullptr;
  int32_t m_nEssais = -2;  // -2: the engine's count
  PFNPAUSE m_pfnPause = nullptr;
  void* m_pPauseContexte = nullptr;
};
