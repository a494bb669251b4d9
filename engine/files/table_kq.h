// CTableKQ: the native table, one object per open table, tying together
// the files that hold it on disk: the data file (always), the index file
// (when the description has keys) and the B-trees over it, one per key in
// key order. Memo, full-text, spatial and vector files are not served yet:
// a description that asks for them is refused (75320) before any file is
// touched.
//
// Contract:
// - Every public operation enters the table's nested lock and leaves it on
//   every path; operations that call each other enter it again.
// - A file pointer is non-null exactly when the description asks for that
//   file (set when the description is attached); tabpBTree is filled only
//   while the index file is open, in key order, and emptied before it
//   closes.
// - A failed create or open leaves every file of the table closed (a failed
//   open only when the table was closed before it).
// - The secondary files must belong to the data file: same logical names
//   and same structure version (an index kept from an older copy of the
//   table is refused).
// - Paths are plain strings: only the file system refuses a long one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/descriptions/table_disk.h"
#include "engine/descriptions/table_generic.h"

class CBTree;
class CDescriptionTable;
class CFileFic;
class CFileNdx;
class CItem;
class CRecordKQ;
struct stPositionCleArbre;

// Flags of vOuvre.
inline constexpr uint32_t kOuvreVerifieMotDePasse = 0x10000000;
// Creation flags.
inline constexpr uint32_t kCreationSansValeursCreation = 0x800000;
inline constexpr uint32_t kCreationLangueHote = 0x80;
// Record states counted by nCompteEnregistrements.
inline constexpr uint32_t kEtatsActifs = 1;
inline constexpr uint32_t kEtatsRayes = 2;
inline constexpr uint32_t kEtatsSupprimes = 4;
inline constexpr uint32_t kEtatsTous = 8;
inline constexpr uint32_t kEtatsSelonCles = 0x10;
inline constexpr uint32_t kEtatsNonActifs = 0x20;

// The kinds of files of a table, in the order of their objects: data,
// memo, index, full-text, spatial, vector.
inline constexpr size_t kNbGenresFichiers = 6;

// Exchanges the contents of two paths; on failure both are as before and
// the error (when given) holds the system error and the paths.
bool bEchangeFichiers(const wchar_t* pszA, const wchar_t* pszB, CXError* pclErreur);

// What a creation is given.
struct stParametresCreation {
  int32_t nAcces = 2;
  // Null or empty: no password.
  const wchar_t* pszMotDePasse = nullptr;
  // Protection asked even without a password.
  bool bProtege = false;
  uint32_t nDrapeaux = 0;
  // Optional 16-byte salt of the AES key derivation.
  const uint8_t* pSel = nullptr;
};

class CTableKQ : public CTableDisk, public CTableGeneric {
 public:
  // pszChemin: the table's physical path without extension. nGenre 1 (or 6,
  // 18) for a native table, 2 for a journal table.
  CTableKQ(const wchar_t* pszChemin, int32_t nGenre, int32_t nModeVerrou, int32_t nParametreVerrou);
  ~CTableKQ() override;

  // Exchanges the lock mode and gives the new one to every file.
  int32_t nGetCode(int32_t nValeurContexte, int32_t nCode, int32_t nValeur2) override;
  // Attaches the description and makes the file objects it asks for.
  void vAttacheDescription(CDataAccess* pclAcces, CTableDesc* pclDescription) override;
  // 75320 for a description the table cannot serve.
  void vVerifieDescription(CDataAccess* pclAcces) const;
  bool vbEstOuvert();

  // --- Opening, creating, emptying.
  void vCree(CDataAccess* pclAcces, const stParametresCreation& stParametres);
  void vOuvreOuCree(CDataAccess* pclAcces, const stParametresCreation& stParametres);
  // pszMotDePasse null: none given. With kOuvreVerifieMotDePasse a password
  // protecting the file must verify (70407 after a second attempt with the
  // password in lower case).
  void vOuvre(CDataAccess* pclAcces, int32_t nAcces, const wchar_t* pszMotDePasse, uint32_t nDrapeaux);
  void vVideFichier(CDataAccess* pclAcces);
  // Closes every file (the B-trees first); the file objects stay.
  void FermeFichiers();
  void FermeEtLibereFichiers();

  // --- File set.
  std::wstring NomFichierDonnees() const;
  // Base path + extension (".ndx" …).
  std::wstring NomFichier(const wchar_t* pszExtension) const;
  int32_t nGetModeOuverture() const { return m_nModeOuverture; }
  int64_t vnNombreEmplacements();
  // A new record bound to the data file (the caller owns it).
  CRecordKQ* vpCreeEnregistrement();
  int64_t nCompteEnregistrements(CDataAccess* pclAcces, uint32_t nEtats, bool bRelit);
  // Exchanges the selected kinds of files (data, memo, index, full-text,
  // spatial, vector) with those of the table whose data file is given;
  // with bToleranceAbsent a secondary file this table lacks is taken from
  // the other. On failure the kinds exchanged are put back. The table is
  // open afterwards when it was before.
  void EchangeFichiers(CDataAccess* pclAcces, const wchar_t* pszAutreDonnees, const bool abGenres[kNbGenresFichiers],
                       bool bToleranceAbsent);
  // A new password (null or empty: none) for every file of the table.
  void AppliqueCleFichiers(CDataAccess* pclAcces, const wchar_t* pszMotDePasse);
  // Number of opening attempts made by the last vOuvre (1, or 2 when the
  // password was tried again in lower case).
  int32_t nGetNbEssaisOuverture() const { return m_nEssaisOuverture; }

  // --- Locks (table_kq_locks.cpp). Locks are taken for the data access
  // and the context of the running operation (lock_stop.h).
  int32_t vnChangeModeBlocage(CDataAccess* pclAcces, int32_t nMode, int32_t nGranularite);
  // Kind 2 write, 3 exclusive, 1 only reports; answers the previous state.
  int32_t vnBloqueTable(CDataAccess* pclAcces, int32_t nGenre);
  void vDebloqueTable(CDataAccess* pclAcces);
  // Other programs may still read; none can change the data file.
  void vBloqueExclusif(CDataAccess* pclAcces);
  void vDebloqueExclusif(CDataAccess* pclAcces);
  // End of file for a number outside the data file.
  int32_t vnBloqueEnregistrement(CDataAccess* pclAcces, int64_t llNumero, int32_t nGenre);
  void vDebloqueEnregistrement(CDataAccess* pclAcces, int64_t llNumero);
  void vDebloqueAcces(CDataAccess* pclAcces, uint32_t nMode);
  void vDebloqueContexte(uint32_t nCtx);

  // --- Record writes (table_kq_write.cpp). The record holds the values to
  // write (made by vpCreeEnregistrement); options: 0x8/0x10/0x20 the lock
  // kind the record keeps, 0x100/0x200/0x400 the automatic identifier,
  // 0x8000 no unique check, 0x20000000 a single attempt.
  // Adds with every key; the record takes its number (70907 for a unique
  // key another record holds, nothing written).
  void vAjoute(CDataAccess* pclAcces, CRecordKQ& clRecord, uint64_t nOptions);
  // Changes record n, keys re-sorted (70914 for a unique key another record
  // holds, nothing changed). With the record as the caller read it, a
  // record written by someone else since is not overwritten: 70408, and
  // the values given become the stored ones.
  void vModifie(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clNouveau, uint64_t nOptions,
                const CRecordKQ* pclLu = nullptr);
  // Writes at record n without touching the keys (a reindex brings them
  // in line); beyond the end the slots between are deleted records.
  void vEcrit(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clRecord, uint64_t nOptions);
  void vSupprime(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions);
  // 70402 for a deleted record.
  void vRaye(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions);
  void vLibereRayes(CDataAccess* pclAcces);
  // The record-lock kind of an options word: 0x8 gives 1, 0x10 2, 0x20 3.
  static int32_t nGenreVerrou(uint64_t nOptions);

  // --- Reads (table_kq_read.cpp). Keys by their number n (tree n); a key
  // position is the reading's place in its tree. Options: 0x1 read the
  // record, 0x2 forward, 0x8/0x10/0x20 the lock kind taken on the record
  // read, 0x800 distinct keys, 0x1000 a beginning of the key.
  // Positions on record n (end of file outside the file), reading it when
  // asked; answers the record's lock state before.
  int32_t LitEtPositionne(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clRecord, bool bLit, int32_t nGenre,
                          uint64_t nOptionLecture);
  int32_t vLitNumero(CDataAccess* pclAcces, int64_t llNumero, CRecordKQ& clRecord, uint64_t nOptions);
  // Kind 0 first, 1 last, 2 next (count entries), 3 previous, 4 current;
  // false and -1 at the end.
  bool vParcourtCle(int64_t* pllNumero, uint32_t nCle, stPositionCleArbre& stPosition, int32_t nGenre,
                    uint32_t nCompte, bool bDistinct, uint32_t* pnDeplaces);
  // The first (bPremiere) or last entry of a key (its entry bytes, or a
  // beginning of them); true when an entry equal over that length was
  // reached.
  bool vbChercheCleArbre(int64_t* pllNumero, uint32_t nCle, stPositionCleArbre& stPosition, const uint8_t* pCle,
                         uint32_t nLongueur, bool bPremiere);
  // The same from a value of the key item (a raw composite value for a
  // composite key).
  bool vbChercheCle(int64_t* pllNumero, uint32_t nCle, stPositionCleArbre& stPosition, const uint8_t* pValeur,
                    uint32_t nLongueur, bool bCleEntiere, bool bPremiere);
  // Moves along the key in the direction and reads the record (end of file
  // past the ends; 71502 when the index names a record that is not active).
  void vLitSuivantCle(CDataAccess* pclAcces, uint32_t nCle, stPositionCleArbre& stPosition, int32_t nDirection,
                      uint64_t nOptions, CRecordKQ& clRecord);
  // Searches a value of an item and reads the record found: through its
  // tree for a key, record by record otherwise (option 0x1 needed, else
  // 71027). False when nothing matches: without index the access is left
  // on the last record examined, and end of file when none was.
  bool bLitRecherche(CDataAccess* pclAcces, const CItem& clRubrique, const uint8_t* pValeur, uint32_t nLongueur,
                     uint64_t nOptions, CRecordKQ& clRecord, stPositionCleArbre* pstPosition = nullptr);
  // Per mille (1 to 1000) of a key position (nCle >= 0), or of record
  // llCourant among the slots; -1 when there is none.
  int32_t vnPositionPourMille(int32_t nCle, const stPositionCleArbre& stPosition, int64_t llCourant,
                              int32_t nPrecision);
  // Reads the record at that per mille of the key, or of the slots (the
  // nearest active one); answers its number.
  int64_t vPositionnePourMille(CDataAccess* pclAcces, int32_t nCle, stPositionCleArbre& stPosition,
                               uint32_t nPourMille, int32_t nPrecision, CRecordKQ& clRecord);
  int64_t vllNombreEnregistrements(CDataAccess* pclAcces, uint32_t nEtats, uint64_t nOptions);
  uint32_t vnCompteurModification(CDataAccess* pclAcces);
  int32_t vnEtatEnregistrement(CDataAccess* pclAcces, int64_t llNumero);
  // Counts the records of a key value up to what the bounds need: false
  // below the minimum or above the maximum (-1: none).
  bool vbCompteOccurrences(uint32_t nCle, const uint8_t* pValeur, uint32_t nLongueur, int64_t nMinimum,
                           int64_t nMaximum, bool* pbUn);

  // --- Steps of the generic pipelines.
  void xEcritNouveau(CDataAccess* pclAcces, CRecord& clRecord, uint64_t nOptions, uint16_t* pnCompteur,
                     uint32_t* pnDate) override;
  void xEcritANumero(CDataAccess* pclAcces, const CRecord& clAvant, CRecord& clRecord, uint64_t nOptions) override;
  void xEcritModification(CDataAccess* pclAcces, const CRecord& clAncien, CRecord& clNouveau,
                          uint64_t nOptions) override;
  void xEcritSuppression(CDataAccess* pclAcces, CLinkedRecord* pclCollecteur, CRecord& clRecord, uint64_t nOptions,
                         bool bSuppression) override;
  void xEcritRayure(CDataAccess* pclAcces, CLinkedRecord* pclCollecteur, CRecord& clRecord, uint64_t nOptions,
                    bool bSuppression) override;
  void xAjouteCles(CDataAccess* pclAcces, const CRecord* pclAncien, const CRecord& clNouveau,
                   uint64_t nOptions) override;
  void xRetireCles(CDataAccess* pclAcces, const CRecord& clRecord, const CRecord* pclNouveau) override;
  void xVerifieUnicite(CDataAccess* pclAcces, const CRecord& clNouveau, const CRecord* pclAncien,
                       uint64_t nOptions) override;
  int64_t nNbEnregistrements() override;

  CFileFic* pGetFic() const { return pclFic; }
  CFileNdx* pGetNdx() const { return pclNdx; }
  uint32_t nGetNbArbres() const { return static_cast<uint32_t>(tabpBTree.size()); }
  CBTree* pGetArbre(uint32_t n) const { return n < tabpBTree.size() ? tabpBTree[n] : nullptr; }

 protected:
  // --- Index structures.
  void OuvreArbresCles(CDataAccess* pclAcces, bool bCree);
  void VerifieTailleCle(CDataAccess* pclAcces, CItem& clCle, const CBTree& clArbre) const;
  void LibereArbresCles();
  // Tells the files whose locks they take: the access and the context of
  // the running operation.
  void Appelant(CDataAccess* pclAcces);
  void VerifieNumeroVerrou(int64_t llNumero);
  // Tree n (71027 when the table has no such key).
  CBTree& Arbre(uint32_t nCle) const;
  void ConstruitCleValeur(uint32_t nCle, const uint8_t* pValeur, uint32_t nLongueur, bool bCleEntiere,
                          std::vector<uint8_t>& vCle) const;
  bool bRechercheSequentielle(int64_t* pllNumero, const CItem& clRubrique, const uint8_t* pValeur, uint32_t nLongueur,
                              bool bCleEntiere, bool bAvant);
  uint32_t nTailleDonnees() const;
  uint32_t nNbNullables() const;
  // Runs one attempt, again after a communication error while the record
  // retry count allows.
  template <class F>
  void AvecTentatives(uint64_t nOptions, F&& fTentative);
  // Runs a write of record n under its write lock; the record ends in the
  // kind asked, or back in its former state on failure.
  template <class F>
  void EcritSousVerrou(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions, F&& fEcriture);
  void Enleve(CDataAccess* pclAcces, int64_t llNumero, uint64_t nOptions, bool bRayure);
  void VerifieConflit(CDataAccess* pclAcces, const CRecordKQ& clLu, CRecordKQ& clNouveau, const CRecordKQ& clStocke);
  const CItem* pclRubriqueIdentifiant() const;
  // A new identifier, the former record's, or the record's own (raising
  // the file's counter with 0x100).
  void AffecteIdentifiantAuto(const CRecordKQ* pclAncien, CRecordKQ& clRecord, uint64_t nOptions);

  CFileFic* pclFic = nullptr;
  CFileNdx* pclNdx = nullptr;
  std::vector<CBTree*> tabpBTree;
  uint32_t nEcrituresNdx = 0;

 private:
  void CreeFichiers(CDataAccess* pclAcces, const stParametresCreation& stParametres, const uint8_t abMotDePasse[32],
                    bool bProtege);
  void OuvreFichierDonnees(int32_t nAcces, int32_t nCreation, const uint8_t* pMotDePasse, bool bProtege);
  void OuvreFichierIndex(CDataAccess* pclAcces, int32_t nAcces, int32_t nCreation, uint32_t nDrapeaux);
  // The password buffers an opening tries: the form given, then the old
  // wide form when it differs.
  bool bVerifieMotDePasse(const std::vector<std::vector<uint8_t>>& tabCandidats, const uint8_t** ppBon);
  void VerifieAppartenance(CDataAccess* pclAcces);
  void OuvreEnsemble(CDataAccess* pclAcces, int32_t nAcces, const std::vector<std::vector<uint8_t>>* pCandidats);
  void LogiqueSecondaires(std::wstring& s1, std::wstring& s2) const;

  CDescriptionTable* m_pclDescFic = nullptr;
  int32_t m_nModeOuverture = -1;
  int32_t m_nEssaisOuverture = 0;
};

// The journal table: a native table of table kind 2.
class CTableJNL : public CTableKQ {
 public:
  CTableJNL(const wchar_t* pszChemin, int32_t nModeVerrou, int32_t nParametreVerrou)
      : CTableKQ(pszChemin, 2, nModeVerrou, nParametreVerrou) {}
};
