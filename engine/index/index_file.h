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

inline constexpr uint32_t kTailleEnteteIndex = 41;
// Mode of a read access; any other mode opens a write access.
inline constexpr int32_t kAccesIndexLecture = 8;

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
  virtual bool vbEstTexteIntegral() { return false; }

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
};
