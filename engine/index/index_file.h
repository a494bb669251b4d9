// CFileNdx: the index file ".ndx" of a table (docs/index_file_format.md).
// Around the B-trees it keeps a version word, a 41-byte index header with a
// checksum, a modification counter that tells cached nodes and trees that
// another writer changed the index, and the root table naming each tree's
// header. Read and write accesses bracket the tree operations: the first one
// reads the header again and checks it, the last write access commits the
// counter.
//
// Contract: one thread at a time (the owning table serialises its use).
// The counter only grows. A write access that changed nothing commits
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/files/kq_file.h"

class CDataAccess;
class CFileFic;
class CLocks;
class CTableDesc;

inline constexpr uint32_t kTailleEnteteIndex = 41;
// Mode of a read access; any other mode opens a write access.
inline constexpr int32_t kAccesIndexLecture = 8;
// File lock kinds: shared, exclusive.
inline constexpr int32_t kVerrouIndexPartage = 4;
inline constexpr int32_t kVerrouIndexExclusif = 6;

class CFileNdx : public CKQFile {
 public:
  // nFormat: 1 writes format 5, 2 format 6, anything else format 4.
  CFileNdx(uint16_t nNbRacines, int32_t nFormat);
  ~CFileNdx() override;

  bool vbLitEntete(int64_t& llOffset) override;
  void vEcritEntete(int64_t& llOffset) override;
  void vRemplitErreurSignature(uint32_t nLus, CXError& clErreur) override;
  void vSetVersionStructure(uint32_t nVersion) override;
  uint32_t vnGetVersionStructure() override;
  void vPrepareNouvelEntete() override;
  void vApresOuverture() override;
  // The number of roots becomes the description's number of keys; every
  // root is -1 again.
  virtual void vSetNbRacines(const CTableDesc& clDescription);
  virtual bool vbEstTexteIntegral() { return false; }

  // Starts a rebuild beside the data file: fresh headers, the data file's
  // key and texts, the description's roots and index cipher kind, the file
  // cut after its index header, creation progress 1 and the modification
  // byte set, a shared file lock held. False, with the lock given back and
  // no error, when the file cannot be made ready. The caller builds the
  // trees, reports progress and ends with FinCreation.
  bool Cree(const wchar_t* pszChemin, const CTableDesc& clDescription, CFileFic& clFic, CDataAccess* pclAcces,
            uint32_t nContexte = 0);

  // File locks of kinds 4 (shared) and 6 (exclusive), counted; the lock
  // manager, when one is attached, is asked only on the first of a kind
  // (a shared one only while no lock at all is held) and told on the last.
  void VerrouilleFichier(CDataAccess* pclAcces, uint32_t nContexte, int32_t nType);
  void DeverrouilleFichier(CDataAccess* pclAcces, uint32_t nContexte, int32_t nType);
  // Not owned; null detaches.
  void SetGestionnaireVerrous(CLocks* pclVerrous) { m_pclVerrous = pclVerrous; }
  int32_t nGetNbVerrous() const { return m_nVerrous4 + m_nVerrous6; }

  // The number of roots, every root -1.
  void SetNbRacines(uint16_t nNbRacines);
  void SetRacine(uint32_t nCle, int64_t llPosition);
  int64_t nGetRacine(uint32_t nCle) const;
  uint32_t nGetNbRacines() const { return static_cast<uint32_t>(m_tabRacines.size()); }

  void DebutAcces(int32_t nMode);
  void FinAcces(int32_t nMode);
  // Commits the working counter and appends a new copy of the root table.
  void EcritRacines();
  void SetProgressionCreation(uint32_t nPourcentage, bool bEcrit);
  void FinCreation();

  uint32_t nGetCompteurModification() const;
  uint32_t nGetCompteurTravail() const { return m_nCompteurTravail; }
  void SetModifie() { m_bModifie = true; }
  bool bModifie() const { return m_bModifie; }
  // Largest end of a block: 2^62 - 1 for a large file, 2^31 - 1 otherwise.
  int64_t llGetTailleMax() const;
  uint32_t nGetLargeurNumero() const { return bGrandFichier() ? 8 : 4; }
  int32_t nGetFormat() const { return m_nFormat; }
  const uint8_t* pGetEnteteIndex() const { return m_abEntete41; }
  // Where the trees may start: a stored position below it is damage.
  int64_t llGetPremierePosition() const { return m_llPositionVersion + 4 + kTailleEnteteIndex; }

 private:
  void LitEnteteIndex(bool bSansControle);
  void LitRacines();
  void EcritEnteteIndex();
  void EcritRacinesEtEntete();
  [[noreturn]] void LeveErreur(uint32_t nPoint, uint32_t nErreur);

  uint8_t m_abEntete41[kTailleEnteteIndex] = {};
  int64_t m_llPositionVersion = -1;
  uint32_t m_nCompteurTravail = 1;
  std::vector<int64_t> m_tabRacines;
  int32_t m_nProfondeurEcriture = 0;
  int32_t m_nProfondeurLecture = 0;
  bool m_bCreateur = false;
  bool m_bModifie = false;
  int32_t m_nFormat;
  int32_t m_nVerrous6 = 0;
  int32_t m_nVerrous4 = 0;
  CLocks* m_pclVerrous = nullptr;
  bool m_bPartageTenu = false;
};

// CFileFTX: the full-text index file ".ftx", one tree per full-text index of
// the description; its entries carry weights. Always format 4.
class CFileFTX : public CFileNdx {
 public:
  explicit CFileFTX(uint16_t nNbRacines);
  void vSetNbRacines(const CTableDesc& clDescription) override;
  bool vbEstTexteIntegral() override { return true; }
};
