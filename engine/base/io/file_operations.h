// The engine's file-system functions beyond the streams: rename, replace
// and copy, file information, full paths, temporary files, free space, path
// comparison and resolution, separators. Paths are wide texts handed to the
// system in UTF-8 with backslashes turned into '/'.
//
// The functions that take an error object never throw: they clear it first
// and, on failure, fill it (level 3, system error, module, message, items).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

class CXError;
template <class T>
class CXYString;

// Times of a file in the framework's file time: 100-nanosecond ticks since
// 1601-01-01 UTC.
struct stDATESFICHIER {
  uint64_t nAcces;
  uint64_t nModification;
  uint64_t nChangement;
};

// Attribute bit of a name that begins with '.', and of a directory.
inline constexpr uint32_t kAttributCache = 0x80000000u;
inline constexpr uint32_t kAttributRepertoire = 0x4000;

bool bRenommeFichier(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur);
bool bRemplaceFichier(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur);
bool bCopieFichier(const wchar_t* pszDestination, const wchar_t* pszSource, int32_t* pnErreurSysteme,
                   CXError* pclErreur);
// Attributes: the mode's file type and permission bits (mask 0xE1FF), plus
// kAttributCache for a name that begins with '.'.
bool bLitInfoFichier(uint32_t* pnAttributs, int64_t* pllTaille, stDATESFICHIER* pstDates, const wchar_t* pszChemin,
                     int32_t* pnErreurSysteme, CXError* pclErreur);
bool bStatChemin(const wchar_t* pszChemin, struct stat* pst, CXError* pclErreur);
int64_t llTailleFichier(const wchar_t* pszChemin, CXError* pclErreur);
bool bGetCheminComplet(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszChemin, int32_t* pnLongueur,
                       CXError* pclErreur);
int32_t nGetCheminCompletDans(wchar_t* pszDestination, int32_t nCapacite, const wchar_t* pszChemin);
// The current directory into 261 characters.
bool bGetRepertoireCourantErreur(wchar_t* pszDestination, CXError* pclErreur);
// Creates an empty file with a unique name (at most 260 characters) and
// closes it.
bool bCreeFichierTemporaireDans(wchar_t* pszDestination, const wchar_t* pszRepertoire, const wchar_t* pszPrefixe,
                                CXError* pclErreur);
bool bCreeFichierTemporaire(wchar_t* pszDestination, const wchar_t* pszPrefixe, CXError* pclErreur);
bool bGetEspaceDisque(const wchar_t* pszChemin, uint64_t* pnTotal, uint64_t* pnLibre, CXError* pclErreur);
bool bGetEspaceLibre(const wchar_t* pszChemin, uint64_t* pnLibre, CXError* pclErreur);
bool bMemeCheminComplet(const wchar_t* pszChemin1, bool bComplet1, const wchar_t* pszChemin2, bool bComplet2);
bool bMemeFichier(const wchar_t* pszChemin1, const wchar_t* pszChemin2);
// Mode 1 resolves the paths that do not begin with '/', mode 0 only those
// that begin with '.', any other mode every path. pszDestination holds 4098
// characters.
bool bResoutChemin(wchar_t* pszDestination, const wchar_t* pszChemin, const wchar_t* pszBase, int32_t nMode);
bool bNomFichierValide(const wchar_t* pszNom);
bool bCommenceParPoint(const wchar_t* pszNom);
void SupprimeExtension(wchar_t* pszChemin);
void AjouteSeparateurFin(wchar_t* pszChemin, int32_t nCapacite);
void SupprimeSeparateurFin(wchar_t* pszChemin);
void SeparateursVersSlashA(char* pszChemin);
void SeparateursVersAntislash(wchar_t* pszChemin);
void SeparateursVersSlash(wchar_t* pszChemin);
void NormaliseSeparateurs(CXYString<wchar_t>& sChemin);
void NormaliseSeparateursSansFin(CXYString<wchar_t>& sChemin);
FILE* pOuvreFichierC(const wchar_t* pszChemin, const char* pszMode);
// Access and modification times in file time; false with errno on failure.
bool bSetDatesChemin(const wchar_t* pszChemin, uint64_t nAcces, uint64_t nModification);
int nLStat(const wchar_t* pszChemin, struct stat* pst);

// File time of a system time.
uint64_t nFileTimeDepuisTimespec(const struct timespec& st);
