// The old block compressor (block type 2): LZW with codes of 9 to 12 bits
// written most significant bit first, whose control codes (widening,
// dictionary clear, end) travel behind an escape code. Older archives and
// serialised data hold such blocks, so both directions stay bit-exact;
// docs/compressed_block_format.md describes the stream.
//
// One thread at a time. The work tables are allocated once, by the
// constructor, and reused by every call; no other state survives a call.
#pragma once

#include <cstdint>
#include <memory>

#include "base/compress/compresseur_base.h"

struct EntreeDecodee;

class CVieuxBlocCompresseur : public CCompresseurBase {
 public:
  // Allocates the work tables (std::bad_alloc).
  CVieuxBlocCompresseur();
  ~CVieuxBlocCompresseur() override;

  // Answers the block size (type 2 or stored), kTailleInvalide when the
  // output is smaller than vnTailleMaxCompressee of the input and cannot
  // hold a stored block either.
  uint32_t vnCompresse() override;
  // Answers the announced size when exactly that many bytes were produced
  // up to the end code, kTailleInvalide for a truncated or malformed block
  // or one announcing more than the output holds, 0 for an unknown block
  // type or a stored block larger than the output. Reads only the block's
  // own bytes.
  uint32_t vnDecompresse() override;

 private:
  struct EntreeHachee;
  class Ecrivain;

  void ReinitialiseDictionnaire();
  // The slot of the string (prefix slot, byte) when the dictionary holds
  // it, else kCaseAbsente.
  uint32_t nCherche(uint32_t nCasePrefixe, uint8_t nOctet) const;
  // Makes (prefix slot, byte) the entry of the next code; answers the probe
  // rank of the slot it took (0 for its home slot), or kCaseAbsente when
  // every slot it may take is in use.
  uint32_t nInsere(uint32_t nCasePrefixe, uint8_t nOctet);
  void EmetChaine(Ecrivain& ecrivain, uint32_t nCase) const;
  uint32_t nDecompresseVieux();

  std::unique_ptr<uint16_t[]> m_pCases;
  std::unique_ptr<EntreeHachee[]> m_pEntrees;
  std::unique_ptr<EntreeDecodee[]> m_pDecodees;
  uint32_t m_nProchainCode = 0;
  uint32_t m_nLargeur = 0;
};
