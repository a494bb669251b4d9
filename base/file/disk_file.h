// CDiskFile: the stream over a POSIX file descriptor through which every
// file of a component is read and written; CDiskFileCacheWrite adds a
// write-behind block.
//
// Contract: one thread at a time. The object keeps its own position, equal
// to the descriptor's offset after every operation, so that position queries
// and transfers at the current position cost no system call. Every failure
// leaves a full diagnosis in the error object (system error, message with
// the shown name, "##(IXStream)-" details, information item 1 = the name).
//
// Locks are advisory POSIX record locks, held by the process: the lock type
// given at open covers the whole file while it is open; a file locked by
// another process shows as errno 0x80000000. Two opens in one process never
// conflict, and closing any descriptor of a file drops the process's locks
// on it (POSIX rule).
#pragma once

#include <cstdint>

#include "base/file/path_buffer.h"
#include "base/stream/xstream.h"

class CXYStringBase;
template <class T>
class CXYString;

// errno of a lock held by another process.
inline constexpr uint32_t kErrnoVerrouille = 0x80000000u;

class CDiskFile : public IXStream {
 public:
  CDiskFile() = default;
  ~CDiskFile() override;

  bool vbOuvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
  // A close that fails still releases the descriptor (Linux): the file is
  // marked closed and the failure left in the error object.
  void vFerme() override;
  bool vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) override;
  bool vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  int64_t vllGetTaille() override;
  int64_t vllPositionneFin() override;
  bool vbSynchronise() override;
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  bool vbAgranditDe(int64_t llOctets) override;
  bool vbCopieVers(IXStream* pclDestination, int64_t llOctets) override;
  bool vbVerrouille(int64_t llOffset, int64_t llLongueur) override;
  bool vbDeverrouille(int64_t llOffset, int64_t llLongueur) override;
  bool vbEssaieVerrou(int64_t llOffset, int64_t llLongueur) override;
  bool vbEssaieDeverrou(int64_t llOffset, int64_t llLongueur) override;
  const wchar_t* vpszGetNom() override { return pszTexteTamponChemin(m_stNom); }
  int64_t vllGetPosition() override { return m_llPosition; }
  bool vbEstOuvert() override { return m_nDescripteur != -1; }
  bool vbSetNomAffiche(const wchar_t* pszNom) override;
  int32_t vnGetAcces() override { return m_nFlagsOuverture == -1 ? -1 : (m_nFlagsOuverture & 3); }
  bool vbVerrouilleFichier(bool bVerrouille, bool bExclusif) override;
  bool vbFixeTaille(int64_t llTaille) override;
  CDiskFile* vpclGetDiskFile() override { return this; }

  // Copies llOctets bytes from llOffset into a new file (deleted again when
  // the copy fails).
  virtual bool vbCopieVersFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets);
  // Appends llOctets bytes of another file, read from llOffset.
  virtual bool vbAjouteDepuisFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets);
  // An open variant for subclasses; the disk file does not support it.
  virtual bool vbOuvreEtendu(const wchar_t* pszChemin, uint32_t dw1, uint32_t dw2, uint32_t dw3, uint32_t dw4);
  virtual const wchar_t* vpszGetNomFichier() { return vpszGetNom(); }

  // Transfers at an offset that neither use nor move the position (one
  // system call instead of a seek and a transfer); the results and the
  // diagnoses are those of vbLitA and vbEcritA.
  virtual bool vbLitEnPosition(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus);
  virtual bool vbEcritEnPosition(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits);
  // The size without moving the position; -1 on failure.
  virtual int64_t vllGetTailleSansPositionner();

  int32_t nGetDescripteur() const { return m_nDescripteur; }
  // The name shown in messages: the display name when set, else the path.
  const wchar_t* pszNomMontre() const;

 protected:
  // The shared end of every failing operation: level 3, the module, the
  // system error, the handle detail, then the message with the shown name
  // and the name as information item 1.
  void SignaleEchec(int32_t nErrno, uint32_t nMessage);
  void SignaleEchecDetails(int32_t nErrno, uint32_t nMessage, const wchar_t* pszDetail, ...);
  // The lock messages name the range (as unsigned 32-bit values).
  void SignaleEchecVerrou(uint32_t nMessage, int64_t llOffset, int64_t llLongueur);
  // The read and write loops, at the position (llOffset -1) or at an offset.
  bool bLitDepuis(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus);
  bool bEcritDepuis(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits);
  // Truncates at the descriptor's offset after positioning; no error.
  bool bTronqueIci();
  // Shares the descriptor of another open file (not duplicated) with its
  // name, display name, access and position, for a cache put in front of
  // it; OublieDescripteur lets go of it before its owner closes it.
  void EmprunteDescripteur(CDiskFile& clAutre);
  // The file is closed for this object; the descriptor itself is left open.
  void OublieDescripteur();

  CTamponChemin m_stNom;
  int32_t m_nDescripteur = -1;
  int64_t m_llPosition = 0;
  int32_t m_nFlagsOuverture = -1;
  wchar_t* m_pszNomAffiche = nullptr;

};

// Write-behind block: writes are gathered until they no longer fit, then go
// to the file in one write; every other operation first writes what is
// pending. A write larger than the block bypasses it.
class CDiskFileCacheWrite : public CDiskFile {
 public:
  // 0: no block; 1 to 16384: 16384; larger values as they are.
  explicit CDiskFileCacheWrite(uint32_t nCapacite);
  ~CDiskFileCacheWrite() override;

  bool vbOuvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
  void vFerme() override;
  bool vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  int64_t vllGetTaille() override;
  int64_t vllPositionneFin() override;
  bool vbSynchronise() override;
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  bool vbAgranditDe(int64_t llOctets) override;
  bool vbCopieVers(IXStream* pclDestination, int64_t llOctets) override;
  bool vbVerrouilleFichier(bool bVerrouille, bool bExclusif) override;
  bool vbFixeTaille(int64_t llTaille) override;
  bool vbLitEnPosition(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcritEnPosition(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  int64_t vllGetTailleSansPositionner() override;
  // Position of the next byte written, pending bytes included.
  int64_t vllGetPosition() override { return m_llPosition + m_nEnAttente; }

  // Writes the pending bytes; false (bytes kept) when the write fails.
  bool bVide();

 protected:
  // Drops the pending bytes, once the file they were for is let go.
  void OublieEnAttente() { m_nEnAttente = 0; }

 private:
  uint8_t* m_pCache = nullptr;
  uint32_t m_nCapacite = 0;
  uint32_t m_nEnAttente = 0;
};

// Reads a whole file into a byte string; the diagnosis goes to pclErreur.
bool bLitFichierComplet(CXYString<char>& sOctets, const wchar_t* pszChemin, CXError* pclErreur);
// Writes a whole file (created or emptied, locked exclusively).
bool bEcritFichierComplet(const void* pDonnees, uint32_t nOctets, const wchar_t* pszChemin, CXError* pclErreur);
