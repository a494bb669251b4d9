// The log program's zip writer and reader over the archive component's zip
// engine: single-file archives only, result codes only (no progress, no
// error objects, no texts), entries streamed from memory, and an archive
// closed while the object is kept for the next one.
//
// Every operation returns an archive result code (0 = success) and keeps it
// as the result of the last operation. With the write-directory flag every
// addition leaves a complete archive on disk. One thread uses an object at
// a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/win_zip.h"

class CZVWinZip {
 public:
  // Result codes.
  static constexpr uint32_t kAbsent = 1;
  static constexpr uint32_t kCreation = 2;
  static constexpr uint32_t kIllisible = 3;
  static constexpr uint32_t kReouverture = 5;
  static constexpr uint32_t kExisteDeja = 7;
  static constexpr uint32_t kElleMeme = 8;
  static constexpr uint32_t kVerrouillee = 14;
  static constexpr uint32_t kNiveau = 28;
  static constexpr uint32_t kLectureSeule = 102;
  static constexpr uint32_t kRepertoire = 107;
  static constexpr uint32_t kFermee = 1000;

  CZVWinZip();
  ~CZVWinZip();
  CZVWinZip(const CZVWinZip&) = delete;
  CZVWinZip& operator=(const CZVWinZip&) = delete;

  // Creates (or empties) the archive file with an empty archive and leaves
  // it closed; 2 when another process holds a non-empty file locked.
  uint32_t vnCree(const wchar_t* pszChemin);
  // Opens an archive; bit 0 of nMode: writable (read-only when the file
  // cannot be written: additions then give 102).
  uint32_t vnOuvre(const wchar_t* pszChemin, int32_t nMode, int64_t llUtilisateur);
  // Adds a disk file (or a directory entry) under the entry name.
  uint32_t vnAjouteFichier(const wchar_t* pszSource, const wchar_t* pszNom, int32_t nReserve,
                           int32_t bEcritRepertoire, int32_t nReserve2);
  uint32_t vnSetNiveauCompression(int32_t nNiveau);
  uint32_t vnGetNiveauCompression(int32_t* pnNiveau);
  // Answers the previous value.
  int32_t vnSetModeZip64(int32_t nZip64);

  // Closes the current archive; the object serves the next one.
  void Ferme();

  // Streamed entry: begin, write pieces, end.
  uint32_t nDebutEntree(const wchar_t* pszNom);
  uint32_t nEcritEntree(const void* pDonnees, size_t nLongueur);
  uint32_t nFinEntree(const wchar_t* pszNom);

  // Extracts entry i (taken in directory order, i counting from 0) below a
  // destination folder: a name climbing out of it ("..") gives 3, the
  // missing folders between are created, no symbolic link below the
  // destination is followed.
  uint32_t nExtraitEntreeSous(int32_t i, const wchar_t* pszDestination);

  int32_t nNombreEntrees() const { return m_bOuvert ? m_zip.nNombreEntrees() : 0; }
  const std::wstring& sNomEntree(int32_t i) const { return m_zip.Entree(i).sNom; }
  uint32_t nGetResultat() const { return m_nResultat; }

 private:
  uint32_t nResultat(uint32_t n) { return m_nResultat = n; }
  uint32_t nVerifieModifiable(const std::wstring& sNom);
  // Without the ZIP64 flag an archive takes at most 65535 entries.
  bool bPlein() const;
  static constexpr int kMaxEntreesSansZip64 = 65535;

  CPosixFile m_fichier;
  CWinZip m_zip;
  std::wstring m_sChemin;
  std::wstring m_sFichierCourant;
  bool m_bOuvert = false;
  bool m_bEcriture = false;
  bool m_bFlux = false;  // a streamed entry is under way
  int32_t m_nZip64 = 0;
  int64_t m_llUtilisateur = 0;
  uint32_t m_nResultat = 0;
};
