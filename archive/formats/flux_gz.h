// Whole-file gzip compression and decompression, for the compressed tar
// archives (worked on through an uncompressed copy) and for other
// components.
#pragma once

#include <string>

// Compresses a file into another (zlib level -1, window 15, memory level 8,
// default strategy, gzip wrapper with no name and time 0): false on a
// failure, the target then removed.
bool bCompresseGz(const std::string& sSource, const std::string& sCible);
// Decompresses every gzip member of a file into another: true only when the
// last member ends cleanly at the end of the file.
bool bDecompresseGz(const std::string& sSource, const std::string& sCible);
