// CFileFic: the data file of a native table (".fic"): a header carrying the
// table's description, the record counters and what checks a password, then
// fixed-size record slots (docs/data_file_format.md).
//
// Contract:
// - Every operation runs under the owning table's lock; the object has no
//   lock of its own and its header-lock nesting counts are plain integers.
// - Other processes share the file: the counter block is reread under the
//   header lock before counts are reported and changed only under it;
//   records are locked one by one; a record whose state has bit 0x20 is
//   being written and readers wait for it.
// - Crash safety: a header rewrite first writes a recovery file beside the
//   data file holding the new header and the progress of any move of the
//   records; the move copies chunks no longer than the shift, from the end,
//   marking each one done, so a rewrite cut short is finished by the next
//   open. An addition writes the record before the counters that count it.
// - Damage is an error, never a crash: sizes and counts read from the file
//   are checked against the file before use, the deleted list is walked at
//   most as many steps as it counts and its head must be a deleted record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/files/data_file_desc.h"
#include "engine/files/kq_file.h"

class CItem;
class CRecordKQ;

inline constexpr uint32_t kFormatFic = 35;
inline constexpr int64_t kPositionBlocTailles = 90;
inline constexpr int64_t kPositionBlocDescription = 114;
inline constexpr uint32_t kTailleCompteurs = 44;
inline constexpr uint32_t kMargeDescription = 1024;
inline constexpr int32_t kVerrouEnteteLecture = 4;
inline constexpr int32_t kVerrouEnteteEcriture = 6;
// Flags of RecalculeCompteurs: bit 0 is cleared when a record being written
// was met; bit 4 cuts unused slots from the end of the file.
inline constexpr uint32_t kRecompteSansEcritureEnCours = 0x01;
inline constexpr uint32_t kRecompteCoupeFin = 0x10;

class CFileFic : public CKQFile {
 public:
  struct stCompteurs {
    uint32_t nModification = 0;
    int64_t llActifs = 0;
    int64_t llSupprimes = 0;
    int64_t llRayes = 0;
    int64_t llDernierIdentifiant = 0;
    int64_t llTeteSupprimes = -1;
  };

  // The description is attached (one reference).
  explicit CFileFic(CDescriptionFic* pclDescription);
  ~CFileFic() override;

  // Header.
  bool vbLitEntete(int64_t& llOffset) override;
  void vEcritEntete(int64_t& llOffset) override;
  // Rewrites the header of the open file for a new description (or the
  // attached one when null).
  void ReecritEntete(CDescriptionFic* pclNouvelle);
  uint32_t nCalculeVersion() const;
  static void VerifieVersion(uint32_t nVersion, const wchar_t* pszNom);
  CDescriptionFic* pclGetDescription() const { return m_pclDescription; }
  // The attached description was given for the file (from the analysis):
  // the one read must match it and it stays attached. Otherwise the
  // description read replaces it.
  void SetDescriptionDonnee(bool b) { m_bDescriptionDonnee = b; }
  uint32_t nGetVersion() const { return m_nVersion; }
  uint32_t nGetTailleZoneDescription() const { return m_nR; }
  uint32_t nGetTailleBlocDescription() const { return m_nS; }
  int32_t nGetLangue() const { return m_nLangue; }
  void SetLangue(int32_t nLangue);
  void vSetVersionStructure(uint32_t nVersion) override { m_nVersionStructure = nVersion; }
  uint32_t vnGetVersionStructure() override { return m_nVersionStructure; }
  uint32_t nGetCompteurStructure2() const { return m_nCompteurStructure2; }
  uint32_t nGetCompteurStructure3() const { return m_nCompteurStructure3; }
  void AligneCompteurStructure2() { m_nCompteurStructure2 = m_nVersionStructure; }
  void AligneCompteurStructure3() { m_nCompteurStructure3 = m_nVersionStructure; }
  void BorneCompteurStructure2(uint32_t n) { m_nCompteurStructure2 = n < m_nVersionStructure ? n : m_nVersionStructure; }
  void BorneCompteurStructure3(uint32_t n) { m_nCompteurStructure3 = n < m_nVersionStructure ? n : m_nVersionStructure; }
  // Called at each step of a header rewrite with the number of chunks
  // moved so far (-1 once the new header is written); for tests that cut a
  // rewrite short.
  static void SetSuiviReecriture(void (*pfnSuivi)(int64_t));
  // The recovery file of a data file path.
  static std::wstring sCheminReprise(const wchar_t* pszChemin);

  // Passwords and keys.
  void SetMotDePasse(const uint8_t* pMotDePasse, uint32_t nTaille);
  bool bVerifieMotDePasse(const uint8_t abCandidat[32]);
  // Whether the password buffer this object holds (from an earlier check)
  // verifies against the file.
  bool bVerifieMotDePasseTenu() { return m_bMotDePasse != 0 && bVerifieMotDePasse(m_abMotDePasse); }
  void CalculeCle(uint8_t abCle[32], const uint8_t abMotDePasse[32]) const;
  bool bMotDePasseDefini() const { return m_bMotDePasse != 0; }
  // Whether a password protects the file (read from its header, or set by
  // the last header write).
  bool bEstProtege() const { return m_bProtege; }
  stMateriauCle& GetMateriauCle() { return m_stCle; }

  // Identifier range and reservations.
  void EcritPlageIdentifiants(int64_t llPremier, int64_t llDernier, const int64_t* pllReservation);
  void ReserveIdentifiants(int64_t nNombre, int64_t* pllPremier, int64_t* pllDernier);
  void GetPlageIdentifiants(int64_t* pllPremier, int64_t* pllDernier) const;
  // The next automatic identifier (70405 when the range is exhausted).
  int64_t nIdentifiantSuivant();
  void MajDernierIdentifiant(int64_t llIdentifiant);
  // The next identifier written into the record's automatic-identifier
  // item (8 bytes for type 24, else 4), and the last identifier raised to a
  // record's own.
  void AffecteIdentifiant(const CItem& clRubrique, CRecordKQ& clRecord);
  void MajDernierIdentifiant(const CItem& clRubrique, const CRecordKQ& clRecord);
  int64_t nGetDernierIdentifiant() const { return m_stCompteurs.llDernierIdentifiant; }

  // Records.
  uint32_t nGetTailleEnregistrement() const { return m_nTailleEnregistrement; }
  int64_t llGetPositionEnregistrement1() const { return m_llPosition1; }
  int64_t nPositionEnregistrement(int64_t n) const;
  void VerifieNumero(int64_t n);
  int64_t nNumeroProchainAjout();
  // A new record bound to the file, filled from the default record.
  CRecordKQ* pclNouvelEnregistrement();
  // Reads record n (end of file below 1 or past the end), waiting for a
  // record being written.
  void LitEnregistrementNumero(int64_t n, CRecordKQ& clRecord, uint64_t nDrapeaux, bool bVerrouLecture);
  int32_t nEtatEnregistrement(int64_t n);
  // Reads record n's header (the whole record when the cipher covers it);
  // with nMode > 0 writes back the slot counter and/or time given; with
  // nMode 0 or 2 hands out the old values and the state byte.
  void EchangeEnteteEnregistrement(int64_t n, uint16_t* pnCompteur, uint32_t* pnDate, uint8_t* pnEtat, int32_t nMode);
  // Adds the record (number from the deleted list or the end of the file).
  void AjouteEnregistrement(CRecordKQ& clRecord, uint64_t nDrapeaux);
  void SupprimeEnregistrement(CRecordKQ& clRecord, bool bEcritureComplete);
  void RayeEnregistrement(CRecordKQ& clRecord);
  void ModifieEnregistrement(CRecordKQ& clRecord);
  void RetireDeListeSupprimes(int64_t n);
  // Record n, read when it exists, else written there (*pbCree = true) with
  // the gap before it filled with deleted records.
  void EcritAuNumero(int64_t n, CRecordKQ& clRecord, bool* pbCree);
  void ComblePlage(int64_t nNombre);

  // Counters.
  const stCompteurs& GetCompteurs() const { return m_stCompteurs; }
  int64_t nNbEnregistrementsActifs(bool bRelit);
  int64_t nNbEnregistrementsSupprimes(bool bRelit);
  int64_t nNbEnregistrementsRayes(bool bRelit);
  uint32_t nLitCompteurModification();
  void vInitCompteurs();
  void SetCompteurs(int64_t llActifs, int64_t llRayes, int64_t llSupprimes);
  void TronqueApres(int64_t n);
  void vVide() override;
  // Maintenance (under the table's lock). Recounting rebuilds the counts
  // and the deleted list (ascending) from the records, repairing their
  // states; the identifier item, when given, raises the last identifier;
  // each active or crossed-out record goes to fVersTable when given.
  void RecalculeCompteurs(const CItem* pclIdentifiant, uint32_t& nDrapeaux,
                          const std::function<void(CRecordKQ&)>& fVersTable = nullptr);
  // 70413 when the deleted list leaves the file or loops.
  void VerifieListeSupprimes();
  void SupprimeRayes();
  // The first active record from n up, else from n down; -1 when none.
  int64_t nEnregistrementActifProche(int64_t n);
  int64_t nNbEmplacements();

  // Runs f under the header write lock, released on every path.
  template <class F>
  void SousVerrouEntete(F&& f) {
    BloqueEntete(kVerrouEnteteEcriture);
    try {
      f();
    } catch (...) {
      LibereVerrouEntete(kVerrouEnteteEcriture);
      throw;
    }
    LibereVerrouEntete(kVerrouEnteteEcriture);
  }
  // Header locks on the counter block: kind 4 to read, 6 to change.
  void BloqueEntete(int32_t nType);
  void LibereVerrouEntete(int32_t nType);

  // Record locks through the file's CLocks, for the caller the table set.
  // A read holds the record at level 4 for its time.
  void BloqueLecture(int64_t n);
  // The same, asked again after a pause while another writer holds it, as
  // often as the lock retry count allows (then 71311).
  void BloqueLectureAvecEssais(int64_t n);
  void DebloqueLecture(int64_t n);
  // Whether nothing of another context or process holds record n.
  bool bEnregistrementLibre(int64_t n);
  // A record lock of kind 1 (none: reports), 2 (write) or 3 (exclusive),
  // with a secondary level; answers the primary level held before.
  int32_t BloqueEnregistrementMode(int64_t n, int32_t nGenre, int32_t nSecondaire = 0);
  void DebloqueEnregistrement(int64_t n);
  // The caller's level on record n: 0 primary, 1 secondary, else effective.
  int32_t nEtatVerrou(int64_t n, int32_t nQuel = 2);
  // The header write lock, then record n held for a write: kinds 2 and 3
  // lock it for good, a lower kind for the time of the write.
  void BloqueEnregistrementPourEcriture(int64_t n, int32_t nGenre);
  // Ends the write: the record keeps kind nMode (or nGarde, a transaction's
  // hold, when that is 2 or more), then the header lock goes.
  void DebloqueEnregistrementApresEcriture(int64_t n, int32_t nMode, int32_t nGenre, int32_t nGarde);

 private:
  // The header image from offset 20 to the start of record 1 for a
  // description area of nR bytes, and the sizes it used.
  void ConstruitImage(uint32_t nR, std::string& sImage);
  // Writes the size block and description block image parts.
  void PrepareBlocs(std::string& sTailles, std::string& sDescription, uint32_t nVersion);
  void PrepareCipherEnregistrement(bool bDefaut);
  void LitDescriptionEtCompteurs(int64_t& llOffset);
  void CalculeTailleEnregistrement();
  void StockeNoms();
  // Derives the record key from the password for the current cipher kind.
  void MajCle();
  void PreparePositions(int64_t llDebutEnregistrements);
  // Finishes a rewrite cut short, when its recovery file is there.
  void TermineReecriture();

  void LitCompteurs();
  // The counters read again under the header write lock, unless an outer
  // holder of that lock read them already.
  void RelitCompteursSousVerrou();
  void EcritCompteurs();
  void LitBloc(int64_t llPosition, void* pDestination, uint32_t nOctets, int32_t nType);
  void EcritBloc(int64_t llPosition, const void* pSource, uint32_t nOctets, int32_t nType);
  // A slot number for an addition: the deleted list's head (checked), or
  // the end of the file.
  int64_t nAlloueNumero(CRecordKQ& clTemp, uint16_t* pnCompteur, uint32_t* pnDate);
  void AttendFinEcriture(int64_t n, CRecordKQ& clRecord, uint64_t nDrapeaux);
  void LierRecord(CRecordKQ& clRecord);
  // A record reused by additions and changes to read the slot they replace.
  CRecordKQ& EnregistrementTravail();
  void FlushSiDemande() {}
  // The lock block follows the counter block, unless a header lock is held.
  void AppliqueZoneVerrou();
  // Runs a lock operation on record n's range, adding n to its errors.
  template <class F>
  auto AvecNumero(int64_t n, F&& fOperation);
  [[noreturn]] void LeveListeEndommagee();

  CDescriptionFic* m_pclDescription;
  bool m_bDescriptionDonnee = false;
  uint32_t m_nVersion = 0;
  uint32_t m_nVersionStructure = 0;
  uint32_t m_nCompteurStructure2 = 0;
  uint32_t m_nCompteurStructure3 = 0;
  uint32_t m_nR = 0;
  uint32_t m_nS = 0;
  stMateriauCle m_stCle;
  uint8_t m_abMotDePasse[32] = {};
  int32_t m_bMotDePasse = 0;
  bool m_bProtege = false;
  int64_t m_llDateCreation = -1;
  int32_t m_nLangue = 0;
  int64_t m_llPositionCompteurs = -1;
  stCompteurs m_stCompteurs;
  bool m_bCompteursModifies = false;
  int64_t m_llPosition1 = -1;
  uint32_t m_nTailleEnregistrement = 0;
  int64_t m_llLimite = 0;
  int64_t m_llReservation = 0;
  int64_t m_llPremierIdentifiant = 0;
  int64_t m_llDernierIdentifiantPlage = 0;
  int32_t m_anVerrousEntete[2] = {0, 0};
  std::unique_ptr<CRecordKQ> m_pTravail;
};
