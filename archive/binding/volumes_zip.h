// The file side of splitting and rebuilding an archive over its own file:
// the volumes are written or joined under a temporary name, then moved.
#pragma once

#include <cstdint>
#include <string>

class CZVZipBase;

// The extension the file of volume i carries (0: the last volume, the one
// with the archive's name), as the archive writes and reads it.
std::wstring sExtensionFichierVolume(CZVZipBase& cl, int32_t nVolume);
// A new empty file in the temporary directory, its name starting with the
// prefix; empty on failure.
std::wstring sFichierTemporaire(const wchar_t* pszPrefixe);
// Renames, or copies and deletes across file systems; true on success.
bool bDeplaceFichier(const std::wstring& sSource, const std::wstring& sCible);
// Moves the volumes written under the source's name to the target's name,
// the last volume first: 0, or 2 at the first that fails (the following
// ones are not tried).
int32_t nDeplaceVolumes(CZVZipBase& cl, const std::wstring& sSource, const std::wstring& sCible);
