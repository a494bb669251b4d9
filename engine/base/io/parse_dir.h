// Walks the files of a directory (and, when recursive, of its whole tree)
// that match a name pattern, one match per call, so that a caller can spread
// a walk over several calls and stop at any time. Within a directory the
// matches come in listing order, then each subdirectory in turn, depth
// first. Symbolic links to directories are not entered: a walk stays inside
// its tree and ends even when a link leads back to an enclosing directory.
//
// A walker belongs to one caller. A failing directory search throws the
// engine error; the walk then stays as it was and the caller ends it by
// destroying the walker (or with FinParcours).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/io/file_search.h"

struct stNOEUDPARCOURS {
  stNOEUDPARCOURS* pParent;
  int32_t bPhaseSousRepertoires;  // 0: pattern matches; 1: subdirectories
  bool bCommence;                 // the pattern search has been started
  std::wstring sChemin;           // with its final separator (empty: the current directory)
  stRECHERCHEFICHIER stRecherche;
};

class CParseDir {
 public:
  using PFNREPERTOIRE = void (*)(const wchar_t* pszChemin, void* pDonnees);

  CParseDir() = default;
  CParseDir(const CParseDir&) = delete;
  CParseDir& operator=(const CParseDir&) = delete;
  virtual ~CParseDir();

  // Called for each directory the walk enters, with its path without the
  // final separator.
  void SetRappelRepertoire(PFNREPERTOIRE pfn, void* pDonnees) {
    m_pfnRepertoire = pfn;
    m_pDonneesRappel = pDonnees;
  }
  void SetAttributsSupplementaires(uint32_t nRequis, uint32_t nExclus) {
    m_nRequisEnPlus = nRequis;
    m_nExclusEnPlus = nExclus;
  }

  // Starts a walk (ending any walk in progress) and delivers its first match
  // as a full path into the result (at most nCapacite - 1 characters and the
  // terminator; empty without a match).
  bool bDebutParcours(const wchar_t* pszRacine, const wchar_t* pszMotif, bool bRecursif, wchar_t* pszResultat,
                      int32_t nCapacite, bool bRepertoiresAussi);
  bool bParcoursSuivant(wchar_t* pszResultat, int32_t nCapacite);
  // Ends every open search and frees the walk; the first error met is thrown
  // after everything is freed.
  void FinParcours();

 private:
  void Empile(const std::wstring& sChemin);
  void Depile();
  bool bAvance(wchar_t* pszResultat, int32_t nCapacite);
  void Livre(wchar_t* pszResultat, int32_t nCapacite) const;

  std::wstring m_sMotif;
  int32_t m_bRecursif = 0;
  stNOEUDPARCOURS* m_pSommet = nullptr;
  PFNREPERTOIRE m_pfnRepertoire = nullptr;
  void* m_pDonneesRappel = nullptr;
  int32_t m_bRepertoiresAussi = 0;
  uint32_t m_nRequisEnPlus = 0;
  uint32_t m_nExclusEnPlus = 0;
};
