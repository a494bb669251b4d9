// Gzip compression and decompression of whole streams, for the compressed
// tar archives (worked on through an uncompressed copy) and for the
// compression interface other components are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Fills the buffer with up to its size in bytes and gives the count (0 at
// the end); false on a read failure.
using FLitGz = std::function<bool(void*, size_t, size_t&)>;
// Takes bytes produced; false stops with a failure.
using FEcritGz = std::function<bool(const void*, size_t)>;

// zlib level -1, window 15, memory level 8, default strategy, the gzip
// wrapper with no name and time 0 (what zlib's own gzip writers give).
bool bCodeGz(const FLitGz& fLit, const FEcritGz& fEcrit);
// Every member up to the end of the input: true only when the last member
// ends cleanly at the end (a cut member or bytes after it give false).
bool bDecodeGz(const FLitGz& fLit, const FEcritGz& fEcrit);

// Told the bytes of the source read so far and its size.
using FProgressionGz = std::function<void(uint64_t, uint64_t)>;

// The same from a file into another; a failed compression removes the
// target.
bool bCompresseGz(const std::string& sSource, const std::string& sCible, const FProgressionGz& fProgression = {});
bool bDecompresseGz(const std::string& sSource, const std::string& sCible);
