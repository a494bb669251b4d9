// The AES block function (FIPS-197 encryption only) with its key schedule,
// through the processor's AES instructions when present, else portable code.
// Both ways use the same schedule and give the same results.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the processor offers the AES instructions (asked once).
bool bProcesseurAES();

// Expands a 16-, 24- or 32-byte key into (rounds + 1) round keys of 16 bytes
// and answers the rounds (10, 12, 14).
int ExpandCleAES(const uint8_t* pCle, uint32_t nTaille, uint8_t* pPlan);

// Output feedback: the key stream is E(V), E(E(V)), …; XORs n bytes of the
// input with it into the output and leaves the last key block in V. The
// output may be the input or lie before it (each block is read before it is
// written).
void AppliqueOFB(const uint8_t* pPlan, int nRondes, bool bInstructions, uint8_t abVecteur[16], const uint8_t* pEntree,
                 uint8_t* pSortie, size_t nTaille);
