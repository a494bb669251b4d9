// The archive jobs of the command line: packing a directory tree into a zip
// archive and removing the tree ("ZIP", "SRC", "FMT"), and unpacking an
// archive into a directory ("UNZIP", "DST"). They speak to their caller
// only on standard output: per-mille progress framed by 0x04 bytes,
// messages framed by 0x05 bytes.
#pragma once

#include <cstdint>
#include <string>

// Every file of the tree goes into the archive under its path relative to
// the tree's root (ZIP64 end records); then the files added, and the
// directories they leave empty, are removed. The format number is accepted
// and not used. False after a printed failure: the tree is then kept.
bool bModeZip(const std::wstring& sArchive, const std::wstring& sSource, int64_t nFormat);
// Every entry is extracted below the destination directory; a name that
// would climb out of it is refused (code 3). False after a printed failure.
bool bModeUnzip(const std::wstring& sArchive, const std::wstring& sDestination);
