// The pieces of a data file's header that are plain functions of bytes: the
// key of the header cipher, the description block's checksum, the key
// check block and the counter block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/files/data_file.h"

class CZVBufferKQ;

// Keys the buffer's framework cipher for the header blocks of a file whose
// size block starts at that offset.
void CleBlocEntete(CZVBufferKQ& clBuffer, int64_t llPosition);
// The folded 16-bit sum of the description block from its offset 2.
uint16_t nSommeBlocDescription(const uint8_t* p, size_t n);
// Fills the key check block for the cipher kind: a fixed text enciphered
// with the password (kinds 0 to 3), or random bytes and their digest
// enciphered with the record key and the salt (AES kinds).
void ConstruitControleCle(stMateriauCle& stCle, int32_t nCryptage, const uint8_t abMotDePasse[32],
                          const uint8_t* pCle);
bool bControleCleValide(const stMateriauCle& stCle, int32_t nCryptage, const uint8_t abCandidat[32],
                        const uint8_t* pCle);
void EcritBlocCompteurs(uint8_t ab[kTailleCompteurs], const CFileFic::stCompteurs& st);
void LitBlocCompteurs(const uint8_t ab[kTailleCompteurs], CFileFic::stCompteurs& st);
