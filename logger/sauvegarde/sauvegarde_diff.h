// The differential backup ("DIFF-BACKUP"): from a range of the server's
// write-ahead-log parts, the records that concern the files of a backup
// description, converted to the record form of format version 2, packed
// with the description into "backup.jvb" beside it (docs/backup_diff.md).
// Progress: one '+' per thousandth of the parts' bytes.
#pragma once

#include <string>

class CFiltreNoms;

// Runs the whole backup; raises an error of module 603 on failure, the
// archive deleted. pszBase: the folder of the settings (the program's when
// none), which give the write-ahead-log directory.
void nFiltreSauvegardeDiff(CFiltreNoms& filtre, const std::wstring& sDescription, const wchar_t* pszBase = nullptr);
