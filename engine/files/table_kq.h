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

#include <cstdint>
#include <string>
#include <vector>

#include "engine/descriptions/table_disk.h"
#include "engine/descriptions/table_generic.h"

class CBTree;
class CDescriptionTable;
class CFileFic;
class CFileNdx;
class CRecordKQ;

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
