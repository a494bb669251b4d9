// Time-based identifiers (version 1 of the UUID layout): 60-bit count of
// 100-ns intervals since 1582-10-15, a 13-bit clock sequence and a 6-byte
// node drawn once per process. Safe to call from any thread.
#pragma once

#include <cstdint>

// Status answered by the first call of the process: the node was just chosen.
inline constexpr int kUUIDNoeudLocal = 1824;

// Fills 16 bytes; answers kUUIDNoeudLocal on the first call, 0 afterwards.
int nCreeUUIDSequentiel(uint8_t* pIdentifiant);
