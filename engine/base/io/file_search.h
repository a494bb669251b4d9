// Directory search with a wildcard name pattern ('*' any run, '?' any one
// character, case counts) and attribute filters. A search begins with
// bRechercheFichierDebut and ends with bRechercheFichierFin, unless
// bRechercheFichierSuivant already ended it at the end of the directory.
// One thread per search record.
#pragma once

#include <dirent.h>

#include <cstdint>
#include <string>

#include "engine/base/io/file_operations.h"

struct stRECHERCHEFICHIER {
  DIR* pRepertoire = nullptr;
  std::wstring sRepertoire;  // with its trailing '/'
  std::wstring sMotif;
  uint32_t nAttributsRequis = 0;
  uint32_t nAttributsExclus = 0;
  // The last match.
  wchar_t szNom[261] = {};
  uint32_t nAttributs = 0;
  int64_t llTaille = 0;
  stDATESFICHIER stDates{};
  bool bLien = false;  // the entry itself is a symbolic link (its attributes are the target's)
};

bool bRechercheFichierDebut(const wchar_t* pszMotif, stRECHERCHEFICHIER* pstRecherche, uint32_t nAttributsRequis,
                            uint32_t nAttributsExclus, CXError* pclErreur);
bool bRechercheFichierSuivant(stRECHERCHEFICHIER* pstRecherche, CXError* pclErreur);
bool bRechercheFichierFin(stRECHERCHEFICHIER* pstRecherche, CXError* pclErreur);
// Does the name match the wildcard pattern?
bool bCorrespondMotif(const wchar_t* pszNom, const wchar_t* pszMotif);
