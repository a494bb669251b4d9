// CTableGeneric: the record-level half of every table that stores records
// itself. It declares the elementary steps of a record write (store the
// record, maintain its keys, its full-text, spatial and semantic entries,
// check unique keys, check the links) and sequences them in the shared
// add, rewrite, modify, delete and cross-out pipelines; a table kind
// implements the steps it supports and never calls them in another order.
//
// Contract:
// - The pipelines run under the table's nested lock, taken by the table
//   operation that calls them; they take no lock of their own.
// - A step that fails is undone in reverse: every step already taken is
//   undone, last first, each undo in its own guard (a failure while undoing
//   is swallowed) and the first failure is the one passed on. A modify is
//   undone as fully as an add, whichever step failed.
// - Failures of the link checks that are engine errors keep their number
//   with message 630 in front; any other exception becomes 70908.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDataAccess;
class CItem;
class CLinkedRecord;
class CRecord;
class CTableDesc;
class CXError;
struct stPositionCleArbre;

// What a semantic step saves for its undo (owned by the caller of the
// pipeline; each table kind fills it its own way).
struct stZoneSemantique;

// One range of an item's filter: each bound optional (no value: the first
// or last key), with its own inclusive flag.
struct stPlageFiltre {
  std::vector<uint8_t> tabBasse, tabHaute;
  bool bBasse = false, bHaute = false;
  bool bBasseIncluse = true, bHauteIncluse = true;
};

// What a filtered walk asks of its data access: the next range of the
// item's filter, the access's filter test, and the spatial executor of the
// access item when it has one.
class IParcoursFiltre {
 public:
  virtual ~IParcoursFiltre() = default;
  virtual bool bPlageSuivante(stPlageFiltre& stPlage) = 0;
  virtual bool bAccepte(int64_t llNumero) = 0;
  virtual bool bExecuteurSpatial() const { return false; }
  // The next record of the spatial executor, -1 when none.
  virtual int64_t llSpatialSuivant() { return -1; }
};

// Option bits the pipelines test.
inline constexpr uint64_t kOptionCollecteLiens = 0x4000000000ull;        // bit 38
inline constexpr uint64_t kOptionEnteteDepuisCourant = 0x20000000000ull;  // bit 41
inline constexpr uint64_t kOptionEnteteInchange = 0x40000000000ull;       // bit 42
inline constexpr uint64_t kOptionSansVerifJSON = 0x200000000000ull;       // bit 45

class CTableGeneric {
 public:
  virtual ~CTableGeneric() = default;

  // --- Steps (the base does nothing).
  // Stores a new record; out: the counter and time of the slot written.
  virtual void xEcritNouveau(CDataAccess* pclAcces, CRecord& clRecord, uint64_t nOptions, uint16_t* pnCompteur,
                             uint32_t* pnDate);
  virtual void xEcritANumero(CDataAccess* pclAcces, const CRecord& clAvant, CRecord& clRecord, uint64_t nOptions);
  virtual void xEcritModification(CDataAccess* pclAcces, const CRecord& clAncien, CRecord& clNouveau,
                                  uint64_t nOptions);
  virtual void xEcritSuppression(CDataAccess* pclAcces, CLinkedRecord* pclCollecteur, CRecord& clRecord,
                                 uint64_t nOptions, bool bSuppression);
  virtual void xEcritRayure(CDataAccess* pclAcces, CLinkedRecord* pclCollecteur, CRecord& clRecord,
                            uint64_t nOptions, bool bSuppression);
  // Every key of the new record (no old one), or those whose value changed.
  virtual void xAjouteCles(CDataAccess* pclAcces, const CRecord* pclAncien, const CRecord& clNouveau,
                           uint64_t nOptions);
  // Every key of the record (no new one), or those whose value changes.
  virtual void xRetireCles(CDataAccess* pclAcces, const CRecord& clRecord, const CRecord* pclNouveau);
  virtual void xModifieTexteIntegral(const CRecord& clAncien, const CRecord& clNouveau);
  virtual void xRetireTexteIntegral(const CRecord& clRecord);
  virtual void xAjouteTexteIntegral(const CRecord& clRecord);
  virtual void xModifieSpatial(const CRecord& clAncien, const CRecord& clNouveau);
  virtual void xAjouteSpatial(const CRecord& clRecord);
  virtual void xRetireSpatial(const CRecord& clRecord);
  virtual void xModifieSemantique(const CRecord& clAncien, const CRecord& clNouveau, stZoneSemantique* pZone);
  virtual void xRestaureSemantiqueModifie(const CRecord& clAncien, const CRecord& clNouveau,
                                          stZoneSemantique* pZone);
  virtual void xAjouteSemantique(const CRecord& clRecord);
  virtual void xRestaureSemantique(const CRecord& clRecord, stZoneSemantique* pZone);
  virtual void xRetireSemantique(const CRecord& clRecord, stZoneSemantique* pZone);
  // Throws the duplicate-key error.
  virtual void xVerifieUnicite(CDataAccess* pclAcces, const CRecord& clNouveau, const CRecord* pclAncien,
                               uint64_t nOptions);
  // Link checks of the data access's link set (nothing when the access has
  // no links).
  virtual void xVerifieLiensAjout(CDataAccess* pclAcces, const CRecord& clRecord, uint16_t nCompteur,
                                  uint32_t nDate);
  virtual void xVerifieLiensModification(CDataAccess* pclAcces, const CRecord& clAncien, const CRecord& clNouveau);
  virtual void xVerifieLiensSuppression(CDataAccess* pclAcces, const CRecord& clRecord);
  // The header values of the data access's current record (option 41).
  virtual void xEnteteCourant(CDataAccess* pclAcces, uint16_t* pnCompteur, uint32_t* pnDate);
  // Key navigation: 0 first, 1 last, 2 next, 3 previous.
  virtual void nLitParCle(int64_t* pllNumero, CDataAccess* pclAcces, const CItem& clRubrique,
                          stPositionCleArbre* pstPosition, int32_t nDirection, uint64_t nOptions);
  virtual bool bChercheCle(int64_t* pllNumero, CDataAccess* pclAcces, const CItem& clRubrique,
                           stPositionCleArbre* pstPosition, const uint8_t* pValeur, uint32_t nLongueur, bool bExacte,
                           uint64_t nOptions);
  // Positions on a bound (bHaut: the upper side), inclusive or not.
  virtual bool bChercheCleBorne(int64_t* pllNumero, CDataAccess* pclAcces, const CItem& clRubrique,
                                stPositionCleArbre* pstPosition, const uint8_t* pValeur, uint32_t nLongueur,
                                bool bHaut, bool bInclus, uint64_t nOptions);
  virtual int64_t nNbEnregistrements();

  // --- Pipelines (the caller holds the table lock).
  void xAjoute(CDataAccess* pclAcces, CRecord& clRecord, uint64_t nOptions, uint16_t* pnCompteur, uint32_t* pnDate,
               CLinkedRecord* pclCollecteur);
  void xReecrit(CDataAccess* pclAcces, const CRecord& clAvant, CRecord& clRecord, uint64_t nOptions,
                bool bVerifieLiens);
  void xModifie(CDataAccess* pclAcces, CRecord& clAncien, CRecord& clNouveau, stZoneSemantique* pZone,
                CLinkedRecord* pclCollecteur, uint64_t nOptions);
  void xSupprime(CDataAccess* pclAcces, CRecord& clRecord, CLinkedRecord* pclCollecteur, uint64_t nOptions,
                 bool bVerifieLiens, bool bSuppression, stZoneSemantique* pZone = nullptr);
  void xRaye(CDataAccess* pclAcces, CRecord& clRecord, CLinkedRecord* pclCollecteur, uint64_t nOptions,
             bool bVerifieLiens, bool bSuppression, stZoneSemantique* pZone = nullptr);

  // The walk of a filtered access once the current range is exhausted:
  // each further range is entered from its lower bound (directions 0 and
  // 2, going on as 2) or its upper bound (1 and 3, going on as 3) and the
  // record found there is offered to the access's filter test; true with
  // the first one accepted.
  bool bLitSuivantFiltre(int64_t* pllNumero, CDataAccess* pclAcces, const CItem& clRubrique,
                         stPositionCleArbre* pstPosition, int32_t& nDirection, uint64_t nOptions,
                         IParcoursFiltre& clFiltre);

  // Record-number navigation: the next number from the current one
  // (direction 0 first, 1 last, 2 next, 3 previous); -1 past the ends when
  // bVerifie asks.
  int64_t vPositionneNumero(int64_t llCourant, bool bVerifie, int32_t nDirection);

 private:
  void xEnleve(CDataAccess* pclAcces, CRecord& clRecord, CLinkedRecord* pclCollecteur, uint64_t nOptions,
               bool bVerifieLiens, bool bSuppression, stZoneSemantique* pZone, bool bRayure);
  void xAjouteOuReecrit(CDataAccess* pclAcces, const CRecord* pclAvant, CRecord& clRecord, uint64_t nOptions,
                        uint16_t* pnCompteur, uint32_t* pnDate, bool bVerifieLiens);
};

// Pads every element of the 8-bit text items with spaces up to its size
// minus one, the last byte 0.
void vCompleteTextesAnsi(const CTableDesc& clDescription, CRecord& clRecord);
// Fills the duplicate-key error: 70907 on an add, 70914 on a modification,
// with the table name (item 6), the item name (item 7) and the number of the
// record already holding the value (item 12).
void vLeveErreurDoublon(CXError& clErreur, const wchar_t* pszTable, const wchar_t* pszRubrique,
                        int64_t llExistant, int64_t llNumero, bool bModification);
// The error of a link check that failed: an engine error gets message 630
// in front; anything else becomes 70908 at the given point with the access
// name as item 6. Called from inside a catch block; always throws.
[[noreturn]] void LeveErreurLiens(CDataAccess* pclAcces, uint32_t nPoint);
