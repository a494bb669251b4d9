// The block compressor: LZW with codes of 9 to 16 bits, falling back to a
// stored block when compression does not gain. One object per thread; every
// call starts from scratch and allocates its own work tables.
#pragma once

#include <cstdint>

#include "base/compress/compresseur_base.h"

class CZLWCompresseur : public CCompresseurBase {
 public:
  // Answers the block size (LZW or stored), kTailleInvalide when the output
  // is smaller than vnTailleMaxCompressee of the input or the input exceeds
  // what a block can describe. Throws std::bad_alloc without work tables.
  uint32_t vnCompresse() override;
  // Answers the announced size when exactly that many bytes were produced,
  // kTailleInvalide for a truncated or malformed block or one that does not
  // fit the output, 0 for an unknown block type or a stored block larger
  // than the output. Reads only the block's own bytes.
  uint32_t vnDecompresse() override;

 private:
  uint32_t nDecompresseLZW();
};
