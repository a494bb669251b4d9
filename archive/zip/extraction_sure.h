// Extraction that never writes outside its destination folder: an entry's
// stored name is made relative ("/" and drive prefixes dropped, as other zip
// tools do), a name with a ".." part is refused, and no symbolic link met
// below the destination is followed, whether it was there before or not.
// The archive object's extraction to disk goes through here.
#pragma once

#include <string>

class CWinZip;

// The relative path (UTF-8, "/" separated) under which a stored name is
// extracted; false when the name climbs out of the destination or is empty.
bool bCheminConfine(const std::wstring& sNomStocke, std::string& sRelatif);

// Opens for writing (created or truncated) the file at a relative path under
// a destination folder, creating the missing folders between; a folder entry
// (bRepertoire) is only created. Returns a descriptor (or 0 for a folder),
// -1 when a part of the path is a symbolic link or cannot be created.
int nOuvreSousDestination(const std::string& sDestination, const std::string& sRelatif, bool bRepertoire);

// Archive codes of an extraction.
inline constexpr int kExtraitOk = 0;
inline constexpr int kExtraitCreation = 2;
inline constexpr int kExtraitEntree = 3;
inline constexpr int kExtraitMotDePasse = 21;
inline constexpr int kExtraitLecture = 30;
inline constexpr int kExtraitDisquePlein = 35;
inline constexpr int kExtraitEcriture = 36;

// Extracts the engine's current entry under the destination folder.
int nExtraitCourantSous(CWinZip& zip, const std::string& sDestination);
