// Depth-first walk of a directory tree, in pre-order: the entries of a
// directory in the order the system lists them, each subdirectory's whole
// content before the next entry of its parent. Entries are seen through
// their targets (a link to a directory is entered, a link to a file handed
// on as a file); a directory already entered (same device and inode) is
// not entered again, so a loop of links ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline constexpr uint32_t kAttributRepertoire = 0x4000;
// The longest path the walk builds, in characters.
inline constexpr size_t kLongueurMaxParcours = 260;

struct stENTREEPARCOURS {
  const std::wstring& sRepertoire;  // the level's directory, ending with '/'
  const std::wstring& sNom;
  const std::wstring& sChemin;  // directory + name
  uint32_t nAttributs;          // the target's mode bits
  bool bLien;                   // the entry itself is a symbolic link
  bool bSousLien;               // it lies below a directory reached through a link
};

// Nonzero: a directory is entered, a file handed to the collector.
using FILTREPARCOURS = std::function<int(const stENTREEPARCOURS&)>;
// Receives every accepted file; also told of every directory the filter
// accepted (bRepertoire), also of a link to a directory already entered,
// which is not entered again.
using COLLECTEURPARCOURS = std::function<void(const stENTREEPARCOURS&, bool bRepertoire)>;

// Walks the directory. False when a path would pass kLongueurMaxParcours
// characters: the walk stops and sTropLong holds that path. A directory
// that cannot be opened contributes nothing. An empty callable throws
// std::bad_function_call.
bool bParcourtRepertoire(const std::wstring& sRepertoire, const FILTREPARCOURS& filtre,
                         const COLLECTEURPARCOURS& collecteur, std::wstring& sTropLong);
