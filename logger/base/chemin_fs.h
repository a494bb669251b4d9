// The program's path buffer and the three operations it adds to those of
// the base code: copy into a string, the running executable's own path,
// and a path relative to a base directory.
#pragma once

#include "base/file/path_buffer.h"
#include "base/string/xystring.h"

using CFSPath = CTamponChemin;

// Copies the current text into sChaine and returns it.
CXYString<wchar_t>& VersChaineTamponChemin(const CFSPath& st, CXYString<wchar_t>& sChaine);
// The running executable's resolved path; false (and the path empty) when
// it cannot be resolved.
bool bCheminExecutableTamponChemin(CFSPath& st);
// The target relative to the base directory: "./rest" below it, "../rest"
// climbing, "." for the directory itself; the target unchanged for an
// empty base. False when the target lies on another drive prefix or
// network share, or, with bArretRacine, when the climb reaches the root
// prefix. Dot components are compared as they stand.
bool bCheminRelatifTamponChemin(CFSPath& stResultat, const wchar_t* pszCible, const wchar_t* pszBase, bool bArretRacine);
