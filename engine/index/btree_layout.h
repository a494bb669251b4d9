// Offsets of the tree header and of the key-statistics block, shared by
// the tree's files (docs/index_file_format.md).
#pragma once

#include <cstddef>

namespace arbre {

// Tree header.
inline constexpr size_t kLongueurEntete = 2;
inline constexpr size_t kReserveNul = 8;
inline constexpr size_t kHauteur = 9;
inline constexpr size_t kCapacite = 10;
inline constexpr size_t kLongueurSansMasque = 14;
inline constexpr size_t kPositionStatistiques = 16;
inline constexpr size_t kTailleStatistiques = 24;
inline constexpr size_t kRacine = 28;
inline constexpr size_t kLibre = 36;

// Key-statistics block.
inline constexpr size_t kStatValeur = 2;
inline constexpr size_t kStatDate = 6;
inline constexpr size_t kStatTotal = 10;
inline constexpr size_t kStatDoublons = 18;
inline constexpr size_t kStatNombre = 26;

}  // namespace arbre
