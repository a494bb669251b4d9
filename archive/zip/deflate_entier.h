// Whole-buffer deflate for the entries that fit a bounded buffer: about
// twice as fast as a zlib stream both ways, the same raw deflate format.
// Larger entries (and any entry whose data does not match what its
// directory announced) go through zlib's stream instead.
//
// Contract: one object per engine, used by one thread at a time. The
// compressor of the level last asked for and the decompressor are kept from
// one entry to the next: building them costs more than a small entry.
#pragma once

#include <cstddef>
#include <cstdint>

struct libdeflate_compressor;
struct libdeflate_decompressor;

class CDeflateEntier {
 public:
  // Entries whose data (and stored bytes) fit this size are done whole.
  static constexpr size_t kTailleMax = size_t{8} << 20;

  CDeflateEntier() = default;
  ~CDeflateEntier();
  CDeflateEntier(const CDeflateEntier&) = delete;
  CDeflateEntier& operator=(const CDeflateEntier&) = delete;

  // Ready to compress at a level (0-9); false when memory runs out.
  bool bPrepare(int nNiveau);
  // Room the compressed form of n bytes may take at the prepared level.
  size_t nTailleMaxCompresse(size_t n) const;
  // Compresses in into out (nSortie bytes of room); the length written, 0
  // when it did not fit.
  size_t nCompresse(const void* pEntree, size_t nEntree, void* pSortie, size_t nSortie);
  // Inflates in into exactly nSortie bytes; false when the data is not a
  // whole deflate stream of that length.
  bool bDecompresse(const void* pEntree, size_t nEntree, void* pSortie, size_t nSortie);

  static uint32_t nCrc32(uint32_t nCrc, const void* p, size_t n);
  // zlib's judgement of text: no byte of the control codes it deems binary,
  // and at least one of tab, line feed, carriage return or 32 and above.
  static bool bTexte(const unsigned char* p, size_t n);

 private:
  libdeflate_compressor* m_pCompresseur = nullptr;
  int m_nNiveau = -1;
  libdeflate_decompressor* m_pDecompresseur = nullptr;
};
