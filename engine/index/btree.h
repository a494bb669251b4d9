// CBTree: one key of a table inside the index file (docs/index_file_format.md).
// Every entry is the key followed by the record number, so a key may repeat
// while each (key, record number) pair is unique. An inner node's entry for
// a child is the child's greatest entry; a virtual key above every real key
// ends the rightmost leaf from creation on, so every search finds a bounding
// entry. Nodes split when they overflow and are freed only when they lose
// their last entry; each level is a doubly linked list; freed nodes go to a
// free list whose head is in the tree's header.
//
// Keys are compared through the key comparison of the key item (bytes when
// there is none); equal keys are ordered by the record-number bytes.
//
// Contract: callers serialise the operations of one tree and bracket them
// with the index file's accesses. Every operation first reads the header
// again when another writer moved the file's counter; failures leave as
// engine errors with the nodes held released unwritten.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/page_cache.h"

class CFileNdx;
class CItem;
class CNode;

inline constexpr uint32_t kTailleEnteteArbre = 60;
// Key-statistics block: 44 bytes of header, then n + 1 keys.
inline constexpr uint32_t kTailleEnteteStatistiques = 44;
inline constexpr int32_t kProfondeurMax = 14;

// Where a reading along the key stands.
struct stPositionCleArbre {
  int64_t llFeuille = -1;
  uint32_t nTamponFeuille = 0;
  int32_t nIndice = -1;
  int64_t llEnregistrement = -1;
  bool bPositionne = false;
  // The current tree entry (key and record number).
  std::vector<uint8_t> tabEntree;
  // The value of the last search, when the search was asked to keep it.
  std::vector<uint8_t> tabValeur;
  // Optional bounds, active while bBornes is set: key values (or
  // prefixes) that the entries counted by moves and per-mille positions
  // must not be below / above; an empty one does not bound.
  bool bBornes = false;
  std::vector<uint8_t> tabBorneBasse;
  std::vector<uint8_t> tabBorneHaute;
  // Placed nowhere; the bounds stay.
  void Reinitialise();
};

// Levels the per-mille operations count at: the second, third and fourth
// from the root; any other value counts at the root.
inline constexpr int32_t kPrecisionNiveau2 = 1040;
inline constexpr int32_t kPrecisionNiveau3 = 1041;
inline constexpr int32_t kPrecisionNiveau4 = 1042;
inline constexpr uint32_t kPositionAucune = 0xFFFFFFFF;

class CBTree : public CZVCacheAccess {
 public:
  explicit CBTree(const CItem* pclCle = nullptr);
  ~CBTree() override;
  CBTree(const CBTree&) = delete;
  CBTree& operator=(const CBTree&) = delete;

  CZVBlock* vpCreeBloc(uint64_t nArgument) override;

  void Ouvre(CFileNdx* pclFichier, int64_t llPositionEntete, bool bAjoutFin, bool bDecroissant, uint16_t nComposantes);
  // Creates the tree at the end of the file; answers its header position.
  int64_t Cree(CFileNdx* pclFichier, uint32_t nLongueurCle, uint16_t nBitsMasque, bool bAjoutFin, bool bDecroissant);

  void Ajoute(const uint8_t* pCle, int64_t llEnregistrement, stPositionCleArbre* pstPosition = nullptr);
  void Supprime(const uint8_t* pCle, int64_t llEnregistrement);
  // The first record with exactly this key.
  bool bChercheCle(const uint8_t* pCle, int64_t& llEnregistrement);
  void Verifie();

  // Key positions. Moves: 1 next, 2 previous.
  bool bLitExtremite(int64_t& llEnregistrement, stPositionCleArbre& stPosition, bool bDerniere);
  // nLongueur bytes of value: a key prefix, a key, or key and record number.
  // bPremiere: the first entry not below the value, else the last not above.
  // bMemorise keeps the value in the position.
  bool bCherche(int64_t& llEnregistrement, stPositionCleArbre& stPosition, const uint8_t* pValeur, uint32_t nLongueur,
                bool bPremiere, bool bMemorise = false);
  // pnCompteur, when given, counts the steps that land inside the
  // position's bounds (every step without bounds) until the first one
  // outside them.
  bool bLitDeplace(int64_t& llEnregistrement, stPositionCleArbre& stPosition, int32_t nDeplacement, uint32_t n,
                   bool bDistinct, uint32_t* pnCompteur = nullptr);
  // The current entry again, re-found from the root when its leaf changed;
  // when nothing is left at or after it, the last entry, with *pbFin set.
  bool bLitCourant(int64_t& llEnregistrement, stPositionCleArbre& stPosition, bool* pbFin = nullptr);
  // The position's place in per mille (1 to 1000) among the entries of the
  // precision's level (inside the bounds when active); kPositionAucune
  // when it has none.
  uint32_t nGetPosition(const stPositionCleArbre& stPosition, int32_t nPrecision);
  // Places the position near p per mille (1 to 1000) of the entries; -1
  // when there is none.
  int64_t AllerPosition(stPositionCleArbre& stPosition, uint32_t nPourMille, int32_t nPrecision);

  // Negative when the entry sorts before the value over nLongueur bytes.
  int32_t nCompare(const uint8_t* pEntree, const uint8_t* pValeur, uint32_t nLongueur) const;

  uint32_t nTailleNoeud() const;
  uint32_t nGetCapacite() const;
  uint32_t nGetHauteur() const;
  uint32_t nGetLongueurCle() const { return m_nLongueurCle; }
  uint32_t nGetLongueurEntree() const { return m_nLongueurEntree; }
  int64_t llGetPositionEntete() const { return m_llPositionEntete; }
  int64_t llGetRacine() const;
  // Node capacity for an entry length, header and cipher kind.
  static uint32_t nCapacitePour(uint32_t nLongueurEntree, int32_t nCryptage);

  // --- Bulk load: entries in key order, the tree written level by level
  // at the end of the file, leaves filled to a rate between 50 and 100
  // percent (100 with the append split). Nothing is committed before
  // TermineConstruction, which answers the new header position; until
  // then the tree must not be used otherwise.
  struct stConstruction;
  void DebuteConstruction(CFileNdx* pclFichier, uint32_t nLongueurCle, uint16_t nBitsMasque, bool bAjoutFin,
                          bool bDecroissant, uint32_t nTauxRemplissage);
  // Key statistics built along the load: llTotal entries to come, n samples.
  void DebuteStatistiques(int64_t llTotal, uint32_t nEchantillons);
  void AjouteTrie(const uint8_t* pCle, int64_t llEnregistrement);
  int64_t TermineConstruction(uint32_t nValeur);
  void AbandonneConstruction();

  // --- Key statistics: a sample of the keys with the total and duplicate
  // counts (docs/index_file_format.md).
  // The sample count for a table of a records: within 100 to 65535.
  uint32_t nNombreEchantillons(int64_t a) const;
  // A block computed from the tree's content.
  void CalculeStatistiques(std::vector<uint8_t>& tabBloc, uint32_t nEchantillons);
  void EcritStatistiques(std::vector<uint8_t>& tabBloc, uint32_t nValeur);
  // False when the tree has no block. Bounds may be null or empty (no
  // bound); pllEstimation, when given, receives the entries estimated
  // between them.
  bool bEstimeIntervalle(int64_t& llTotal, int64_t& llDoublons, int64_t* pllEstimation, const uint8_t* pBasse,
                         uint32_t nBasse, const uint8_t* pHaute, uint32_t nHaute);
  // The block's time stamp and value; 0 and 0 without a block.
  uint32_t nDateStatistiques(uint32_t& nValeur);
  // Appends the text report of the tree's shape.
  void EcritStatistiquesTexte(std::wstring& sTexte);

  // --- Background pre-read of the whole index into the system's cache, at
  // a low priority; never fails. Stopped by ArretePrechargement and the
  // destructor.
  void LancePrechargement();
  void ArretePrechargement();

  // A read that meets another program's lock waits, within the engine's
  // retry count, then fails with 71311; a raised stop flag (not owned;
  // null: none) ends the wait at once the same way.
  void SetArret(const std::atomic<bool>* pbArret) { m_pbArret = pbArret; }

  // A node read through the page cache and handed back.
  CNode* pLitNoeud(int64_t llPosition);
  void RelacheNoeud(CNode*& pclNoeud);

 private:
  struct stChemin;
  void RelitEntete();
  void Essaie(int64_t llZone, int64_t llLongueur, const std::function<void()>& fLecture);
  CNode* pLitNoeudUneFois(int64_t llPosition);
  void EcritEntete();
  void AbandonneNoeud(CNode*& pclNoeud);
  void Prepare(CFileNdx* pclFichier, uint32_t nLongueurCle, uint16_t nBitsMasque);
  void ConstruitEntree(uint8_t* pEntree, const uint8_t* pCle, int64_t llEnregistrement) const;
  void ConstruitCleVirtuelle(uint8_t* pEntree) const;
  void PrepareEntete(uint32_t nLongueurCle, uint16_t nBitsMasque);
  void DescendChemin(stChemin& stChem, bool bInsertion);
  CNode* pPrendNoeudLibre();
  void LibereNoeud(CNode& clNoeud);
  void CreeRacine();
  void ReduitRacine();
  void Insere(stChemin& stChem, int64_t llEnregistrement, stPositionCleArbre* pstPosition);
  void Retire(stChemin& stChem, int64_t llEnregistrement);
  bool bNumeroValide(int64_t llEnregistrement) const;
  CNode* pDescendVersFeuille(const uint8_t* pValeur, uint32_t nLongueur, bool bPremiere, bool bDerniere);
  // The neighbouring leaf in that direction, checked to continue the
  // order; nullptr at the end. Releases clNoeud.
  CNode* pFeuilleVoisine(CNode*& pclNoeud, bool bSuivante);
  void Place(stPositionCleArbre& stPosition, const CNode& clFeuille, int32_t i, int64_t& llEnregistrement) const;
  bool bEstCleVirtuelle(const CNode& clNoeud, int32_t i) const;
  // The leaf and index of the position's entry: in place when its leaf is
  // unchanged (bIntacte), else searched from the root (bTrouve: the kept
  // entry itself is still there; otherwise i is the first entry after it).
  CNode* pRetrouve(stPositionCleArbre& stPosition, int32_t& i, bool& bIntacte, bool& bTrouve);
  struct stNiveau;
  // Counts the level nNiveau (0 the root) against the position's entry
  // and bounds.
  void CompteNiveau(uint32_t nNiveau, const stPositionCleArbre& stPosition, const uint8_t* pEntree, stNiveau& st);
  bool bSousBorneBasse(const stPositionCleArbre& stPosition, const uint8_t* pEntree) const;
  bool bSurBorneHaute(const stPositionCleArbre& stPosition, const uint8_t* pEntree) const;
  // More nodes than the file can hold: a damaged chain.
  int64_t llNoeudsMax() const;
  [[noreturn]] void LeveErreur(uint32_t nPoint, uint32_t nErreur) const;

  uint32_t m_nCompteurCopie = 0;
  uint8_t m_abEntete[kTailleEnteteArbre] = {};
  CFileNdx* m_pclNdx = nullptr;
  int64_t m_llPositionEntete = -1;
  uint32_t m_nLongueurEntree = 0;
  uint16_t m_nBitsMasque = 0;
  uint32_t m_nLongueurCle = 0;
  bool m_bEnteteModifie = false;
  bool m_bAjoutFin = false;
  bool m_bDecroissant = false;
  std::vector<uint8_t> m_tabA, m_tabB, m_tabC;
  const CItem* m_pclCle;
  // Bulk load under way, statistics built along it, the block read last.
  std::unique_ptr<stConstruction> m_pConstruction;
  std::vector<uint8_t> m_tabStatistiques;
  struct stPrechargement;
  std::unique_ptr<stPrechargement> m_pPrechargement;
  const std::atomic<bool>* m_pbArret = nullptr;

  // The stored block as it lies in the file, deciphered; false when there
  // is none.
  bool bLitBlocStatistiques(std::vector<uint8_t>& tab);
  // The stored block, checked and cached; false when there is none.
  bool bLitStatistiques();
  void PousseNiveau(uint32_t nNiveau, const uint8_t* pEntree, int64_t llValeur);
  void EcritBlocStatistiques(std::vector<uint8_t>& tabBloc, uint32_t nValeur);
};
