// The language layer's additions of several files to an open archive: the
// files of a CR LF list, and the files of a directory tree. Both work inside
// one modification of the archive (begun and ended around the walk, without
// marking a batch) and commit once at the end when nothing failed, so that
// the archive's directory is written once per directory rather than once
// per file.
//
// Called under the archive's own lock, taken by the table of open archives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CJaugeZip;
class CZVZipBase;

// Path options of an added file: the name it takes in the archive.
inline constexpr int32_t kOptionCheminDisque = 1;
inline constexpr int32_t kOptionCheminRepertoire = 2;
inline constexpr int32_t kOptionCheminRacine = 16;
// Add list: an entry that already exists (code 7) does not stop the list.
inline constexpr int32_t kOptionListeIgnoreExistants = 128;

// The name a disk file takes in the archive for path options (masked with
// 0x13): 0 its name alone, 2 its directory and name, 1 the whole path (for a
// zip archive, as 2), 16 relative to the root (with 2: its directories
// below the root; a file outside the root keeps its whole path).
std::wstring sNomSelonOptions(const wchar_t* pszFichier, int32_t nOptions, int32_t nTypeArchive,
                              const wchar_t* pszRacine);

// Whether a directory walk takes a file (the program's filter); an empty
// function takes every file.
using FiltreAjout = std::function<bool(const wchar_t* pszChemin)>;

// Whether the path names an existing directory (a trailing "/" or not).
bool bRepertoireExiste(const wchar_t* pszRepertoire);

// Adds every file of a CR LF list; a line is a file path, optionally
// followed by a TAB and the name it takes in the archive. Empty lines are
// skipped. The first failure stops the list and is the result, except a
// code 7 with option 128. fAjoute is told each file added. The progress
// gauge shares its range among the non-empty lines.
int32_t nAjouteListeFichiers(CZVZipBase& cl, const wchar_t* pszListe, int32_t nOptions, CJaugeZip* pclJauge,
                             const std::function<void(const wchar_t*)>& fAjoute);

// Adds the regular files of a directory, and with bRecursif those of its
// sub-directories (a symbolic link to a directory is not followed), each
// named by the path options relative to pszRacine. A directory without any
// file is added as a directory entry. Each path is shown on the progress
// gauge, whose range is shared among the files counted first, then offered
// to fPrend: a path it refuses is skipped. 1 when the directory does not
// exist; else the first failure, or 0.
int32_t nAjouteArborescence(CZVZipBase& cl, const wchar_t* pszRepertoire, bool bRecursif, int32_t nOptions,
                            const wchar_t* pszRacine, CJaugeZip* pclJauge, const FiltreAjout& fPrend = {});
