// The archive component's file caches, put in front of a disk file that the
// zip engine keeps open: a read window for the end records and the
// directory (read forwards, or backwards from the end of the file), and a
// write-behind block while the directory is written. Each shares the
// descriptor of the file it stands in front of and lets go of it without
// closing it.
//
// Contract: one thread at a time. While a cache holds a borrowed descriptor
// only the cache is used; it gives the file back (RendDescripteur,
// bTransmetFichier) before the owner uses or closes it again, and is not
// closed itself (destroying it lets go of the descriptor). Failures answer
// false and leave the disk file's diagnosis in the error object.
//
// They live in the namespace zip because the engine's read cache has the
// same name.
#pragma once

#include <cstdint>
#include <memory>

#include "base/file/disk_file.h"
#include "base/file/fenetre_lecture.h"

namespace zip {

// Invariant: the window holds the file's bytes as this object last read or
// wrote them. A read the window holds moves only the object's position; the
// descriptor's offset is brought back in line before the next system call
// that depends on it.
class CDiskFileCache : public ::CDiskFile {
 public:
  // Without memory for the block every read goes straight to the file.
  explicit CDiskFileCache(uint32_t nCapacite);
  ~CDiskFileCache() override;

  // A request of the capacity or more is read directly; otherwise a miss
  // refills the window with one read. False when that positioning or read
  // fails, or when an exact read (no count) cannot be filled.
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  // Moves only the object's position: a read the window holds costs no
  // system call wherever it lies.
  bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  // Written through; the bytes the window holds are updated.
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  void vFerme() override;

  // Forward (the default): a refill starts at the requested position;
  // backward: it ends at the end of the request.
  void SetAvant(bool bAvant) { m_bAvant = bAvant; }
  // Shares the descriptor and position of an open file (its own file, if
  // any, is closed first); false when its own file could not be closed.
  bool PrendDescripteur(::CDiskFile& clFichier);
  // The file is moved to the cache's position.
  bool RendDescripteur(::CDiskFile& clFichier);

  const FenetreLecture& GetFenetre() const { return m_fenetre; }

 private:
  bool m_bEmprunte = false;
  // Sets the descriptor's offset to the position after served reads.
  bool bRecale();

  FenetreLecture m_fenetre;
  uint32_t m_nCapacite;
  std::unique_ptr<uint8_t[]> m_pBloc;
  bool m_bAvant = true;
  bool m_bDecale = false;
};

class CDiskFileCacheWrite : public ::CDiskFileCacheWrite {
 public:
  using ::CDiskFileCacheWrite::CDiskFileCacheWrite;
  ~CDiskFileCacheWrite() override;

  // As the read cache's; false when its own file could not be written out
  // and closed.
  bool PrendDescripteur(::CDiskFile& clFichier);

 private:
  bool m_bEmprunte = false;
  friend bool bTransmetFichier(CDiskFileCacheWrite& clFichier, IXStream* pclAutre);
};

// Writes the bytes the write cache still holds and moves the other stream
// (the file the cache stands in front of) to the cache's position; the
// cache then forgets the descriptor, so that it never closes the file. When
// the other stream is not open the pending bytes are still written. False
// when a write or the positioning fails; the descriptor is forgotten then
// too, since it is the other stream's to close.
bool bTransmetFichier(CDiskFileCacheWrite& clFichier, IXStream* pclAutre);

}  // namespace zip
