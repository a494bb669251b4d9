// Bucket counts of the index-linked hash tables, by size index. A table of
// size index i holds kTaillesHachage[i] / 2 entries, so it is never more
// than half as full as it has buckets.
#pragma once

#include <cstdint>

inline constexpr uint32_t kTaillesHachage[] = {
    17,       53,       97,        193,       389,       769,       1543,       3079,        6151,       12289,
    24593,    49157,    98317,     196613,    393241,    786433,    1572869,    3145739,     6291469,    12582917,
    25165843, 50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473u, 4294967291u};
inline constexpr int32_t kIndiceTailleMax =
    static_cast<int32_t>(sizeof kTaillesHachage / sizeof kTaillesHachage[0]) - 1;
