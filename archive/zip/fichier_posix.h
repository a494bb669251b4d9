// The archive code's only door to the file system: one open file with a
// current position, read and written through plain POSIX calls, plus the two
// small buffers the zip directory is read and written through.
//
// Contract: one CPosixFile is used by one thread at a time (the archive's
// lock serialises every operation on it). Every failing call keeps the
// system's error number in nErreurSysteme() for the caller's report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/stream/stream_modes.h"


class CPosixFile {
 public:
  CPosixFile() = default;
  ~CPosixFile();
  CPosixFile(const CPosixFile&) = delete;
  CPosixFile& operator=(const CPosixFile&) = delete;

  bool bOuvre(const std::string& sChemin, int nAcces, int nCreation = 0);
  // Takes over an already open descriptor (closed by vFerme).
  void vAdopte(int nDescripteur);
  // A descriptor of its own on the file another CPosixFile has open (same
  // open file, path and access): each object closes only its own, so either
  // may be closed or destroyed first and the file is never closed twice.
  // Positions stay apart (every transfer names its offset).
  bool bDuplique(const CPosixFile& source);
  // The open descriptor allows writing.
  bool bEcritureAutorisee() const;
  void vFerme();
  bool bEstOuvert() const { return m_nDescripteur >= 0; }

  // Reads up to nLongueur bytes at the current position; nLu < nLongueur
  // only at the end of the file.
  bool bLit(void* pBuffer, size_t nLongueur, size_t& nLu);
  // Writes every byte or fails.
  bool bEcrit(const void* pBuffer, size_t nLongueur);
  bool bPositionne(int64_t llPosition);
  bool bPositionneFin();
  int64_t llPosition() const { return m_llPosition; }
  // Size of the file, -1 on failure; the position is kept.
  int64_t llTaille();
  // Cuts (or extends) the file at a size; the position is kept.
  bool bChangeTaille(int64_t llTaille);
  int nErreurSysteme() const { return m_nErreur; }
  const std::string& sChemin() const { return m_sChemin; }

 private:
  bool bEchec();

  int m_nDescripteur = -1;
  int64_t m_llPosition = 0;
  int m_nErreur = 0;
  std::string m_sChemin;
};

// Writes every byte at a descriptor's own position (retrying interrupted
// writes); false on failure.
bool bEcritDescripteur(int nDescripteur, const void* pDonnees, size_t nLongueur);

// Forward reader through a fixed window, for the many small records of a zip
// directory.
class CLecteurTampon {
 public:
  CLecteurTampon(CPosixFile& fichier, size_t nTaille);
  bool bPositionne(int64_t llPosition);
  // Reads exactly nLongueur bytes; false on a short read or an I/O failure.
  bool bLitExact(void* pBuffer, size_t nLongueur);

 private:
  CPosixFile& m_fichier;
  std::vector<unsigned char> m_tampon;
  int64_t m_llDebutFenetre = 0;  // file offset of m_tampon[0]
  size_t m_nDansFenetre = 0;
  int64_t m_llPosition = 0;
};

// Write-behind buffer; bVide() must be called (and checked) at the end.
class CEcrivainTampon {
 public:
  CEcrivainTampon(CPosixFile& fichier, size_t nTaille);
  bool bEcrit(const void* pBuffer, size_t nLongueur);
  bool bVide();
  uint64_t llEcrits() const { return m_llEcrits; }

 private:
  CPosixFile& m_fichier;
  std::vector<unsigned char> m_tampon;
  size_t m_nEnAttente = 0;
  uint64_t m_llEcrits = 0;
  bool m_bEchec = false;
};
