// Dates between the archive catalogue and the disk: the catalogue date of a
// system time, now, and an entry's date set on an extracted file or
// directory. Shared by every archive format.
#pragma once

#include <ctime>
#include <string>

#include "archive/catalogue/date_archive.h"

stDateArchive stDateUnix(time_t ll);
stDateArchive stMaintenant();
// The entry's modification date (local time) as access and modification
// times, on the open file itself so that no path is walked again; an empty
// or impossible date changes nothing.
void PoseDate(int nDescripteur, const stDateArchive& st);
// The same on a directory, never following a symbolic link.
void PoseDateRepertoire(const std::string& sChemin, const stDateArchive& st);
