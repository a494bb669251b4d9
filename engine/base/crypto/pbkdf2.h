// Key derivation with PBKDF2 (RFC 8018) over an HMAC of any digest. The
// native table files derive their table keys from the table password with
// the SHA-512 form.
#pragma once

#include <cstdint>

class IMessageDigest;

// Writes nSortie derived bytes. The HMAC runs over pDigest, which it does not
// own; false (nothing written) for a digest longer than 64 bytes. An
// iteration count of 0 counts as 1. Throws std::bad_alloc when the HMAC
// cannot be built.
bool DeriveClePBKDF2(IMessageDigest* pDigest, const void* pMotDePasse, uint32_t nMotDePasse, const void* pSel,
                     uint32_t nSel, uint32_t nIterations, uint8_t* pSortie, uint32_t nSortie);
void DeriveClePBKDF2SHA512(const void* pMotDePasse, uint32_t nMotDePasse, const void* pSel, uint32_t nSel,
                           uint32_t nIterations, uint8_t* pSortie, uint32_t nSortie);
