// CDiskFileCache: an engine disk file with a read window. Small reads that
// fall inside the window are served from memory with no system call; a read
// outside it refills the window with one read of `capacity` bytes; a read
// of the capacity or more goes straight to the file. Writes go through to
// the file and update the cached bytes they cover, so the window never holds
// stale data written through this object.
//
// Contract: one thread at a time. Invariant: the window [start, start +
// length) holds the file's bytes as this object last read or wrote them.
// Bytes written by another object or process are not seen until the window
// is refilled: the caller's locks decide when that is safe (see README.md).
// A served read moves only the object's position; the descriptor's offset
// is brought back in line before the next system call that depends on it.
#pragma once

#include <cstdint>

#include "base/file/fenetre_lecture.h"
#include "engine/base/io/engine_disk_file.h"

class CDiskFileCache : public moteur::CDiskFile {
 public:
  // The block of nCapacite bytes is allocated here (std::bad_alloc).
  explicit CDiskFileCache(uint32_t nCapacite);
  ~CDiskFileCache() override;

  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  // Reading at an offset moves only the object's position: a read the
  // window holds costs no system call wherever it lies.
  bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  void vFerme() override;

  // Forward (the default): a refill starts at the requested position;
  // backward: it ends at the end of the request (for reading backwards).
  void SetAvant(bool bAvant) { m_bAvant = bAvant; }
  // Uses the descriptor of an open disk file (not duplicated) with its name
  // and position; RendDescripteur gives it back before the owner closes it.
  void PrendDescripteur(::CDiskFile& clFichier);
  void RendDescripteur(::CDiskFile& clFichier);

  int64_t llGetDebutFenetre() const { return m_fenetre.llDebut; }
  uint32_t nGetLongueurFenetre() const { return m_fenetre.nLongueur; }

 private:
  // Sets the descriptor's offset to the position after served reads.
  void Recale();

  FenetreLecture m_fenetre;
  uint32_t m_nCapacite;
  uint8_t* m_pBloc;
  bool m_bAvant = true;
  // The descriptor's offset differs from the position.
  bool m_bDecale = false;
};
