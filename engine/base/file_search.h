// Directory search with a name pattern ('*' any run, '?' any one character,
// other characters exactly, case counting) and attribute filters. A search
// record belongs to one caller; it holds the open directory until the search
// is ended, which bRechercheFichierSuivant does itself at the end of the
// directory.
#pragma once

#include <dirent.h>

#include <cstdint>
#include <string>

class CXError;

inline constexpr uint32_t kAttributRepertoire = 0x4000;
inline constexpr uint32_t kAttributNomPoint = 0x80000000u;  // the name begins with '.'

struct stRECHERCHEFICHIER {
  DIR* pRepertoire = nullptr;
  std::string sRepertoire;  // UTF-8, with its final '/', empty for the current directory
  std::wstring sMotif;
  uint32_t nRequis = 0;
  uint32_t nExclus = 0;
  // The last match: its name, its attributes (st_mode masked with 0xE1FF,
  // links followed, plus kAttributNomPoint), its size, and whether the entry
  // itself is a symbolic link.
  std::wstring sNom;
  uint32_t nAttributs = 0;
  uint64_t nTaille = 0;
  bool bLien = false;

  stRECHERCHEFICHIER() = default;
  stRECHERCHEFICHIER(const stRECHERCHEFICHIER&) = delete;
  stRECHERCHEFICHIER& operator=(const stRECHERCHEFICHIER&) = delete;
  ~stRECHERCHEFICHIER();
};

// Opens the directory of the pattern (the part up to its last '/'; the
// current directory without one) and finds the first match. A directory that
// does not exist gives false with the error cleared; one that cannot be
// opened sets message 28135.
bool bRechercheFichierDebut(const wchar_t* pszMotif, stRECHERCHEFICHIER& st, uint32_t nRequis, uint32_t nExclus,
                            CXError& clErreur);
// The next match; false at the end of the directory, which ends the search
// (message 28136 when reading the directory failed).
bool bRechercheFichierSuivant(stRECHERCHEFICHIER& st, CXError& clErreur);
// Closes the directory (message 28137 on failure); nothing for an ended search.
bool bRechercheFichierFin(stRECHERCHEFICHIER& st, CXError& clErreur);

// True when the name matches the pattern.
bool bCorrespondMotif(const wchar_t* pszNom, const wchar_t* pszMotif);
