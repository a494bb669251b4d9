// Block compressor interface and the self-describing block header.
//
// A block is a one-byte type, then little-endian sizes, then the data:
//   type 0 (stored):      n (4 bytes), then the n data bytes        -> n + 5 bytes
//   types 2 and 4 (LZW):  c (4 bytes) payload bytes, decompressed
//                         size (4 bytes), 16-bit 0, payload          -> c + 11 bytes
// Blocks reach files and the network, so the layout never changes. Every
// size that can fail is an unsigned 32-bit value; kTailleInvalide means
// unknown or malformed. docs/compressed_block_format.md describes the bytes.
//
// A compressor object is used by one thread at a time and keeps no state
// between calls.
#pragma once

#include <cstdint>

inline constexpr uint32_t kTailleInvalide = 0xFFFFFFFF;

inline constexpr uint8_t kTypeBlocStocke = 0;
inline constexpr uint8_t kTypeBlocCompresseAutre = 2;
inline constexpr uint8_t kTypeBlocLZW = 4;

inline constexpr uint32_t kTailleEnteteStocke = 5;
inline constexpr uint32_t kTailleEnteteLZW = 11;

class CCompresseurBase {
 public:
  CCompresseurBase() = default;
  CCompresseurBase(const CCompresseurBase&) = delete;
  CCompresseurBase& operator=(const CCompresseurBase&) = delete;
  virtual ~CCompresseurBase() {}

  // Total size of the block at pEntete, of which nDisponible bytes are
  // readable; kTailleInvalide when the header is unknown, incomplete or
  // announces more bytes than are available.
  virtual uint32_t vnTailleBloc(const void* pEntete, uint64_t nDisponible) const;
  // Decompressed size announced by the header (the caller provides that many
  // bytes of output); kTailleInvalide when unknown or incomplete.
  virtual uint32_t vnTailleDecompressee(const void* pEntete, uint64_t nDisponible) const;
  // Output capacity a caller provides to compress n bytes.
  virtual uint64_t vnTailleMaxCompressee(uint64_t n) const { return n + 7; }
  // Compresses the input into the output; answers the block size.
  virtual uint32_t vnCompresse() = 0;
  // Decompresses the block at the input into the output; answers the
  // decompressed size.
  virtual uint32_t vnDecompresse() = 0;
  // Writes the header of a block of type nType at the output.
  virtual void vEcritEntete(uint8_t nType, uint32_t nTaillePayload);

  // Writes the input as a stored block; answers its size, or kTailleInvalide
  // when the output cannot hold it.
  uint32_t nStocke();
  // Copies the data of the stored block at the input to the output; answers
  // n, 0 when the output is smaller than n, kTailleInvalide when the block is
  // truncated.
  uint32_t nDestocke();

  static uint32_t nCompresseBloc(CCompresseurBase& compresseur, const void* pEntree, uint64_t nTailleEntree,
                                 void* pSortie, uint64_t nCapaciteSortie);
  static uint32_t nDecompresseBloc(CCompresseurBase& compresseur, const void* pEntree, uint64_t nTailleEntree,
                                   void* pSortie, uint64_t nCapaciteSortie);

 protected:
  // vnDecompresse of a compressor whose coded blocks are of type nType and
  // read by its member pLecture: a stored block is copied (nDestocke), an
  // empty input answers kTailleInvalide and any other type 0.
  template <class T>
  uint32_t nDecompresseSelonType(uint8_t nType, uint32_t (T::*pLecture)()) {
    if (m_nTailleEntree == 0) return kTailleInvalide;
    if (m_pEntree[0] == kTypeBlocStocke) return nDestocke();
    if (m_pEntree[0] != nType) return 0;
    return (static_cast<T*>(this)->*pLecture)();
  }
  // The header of a coded block (types 2 and 4) at the input: false when
  // the input holds no payload byte or fewer than announced, or when the
  // announced size exceeds the output.
  bool bLitEnteteCode(uint32_t& nPayload, uint32_t& nAnnonce) const;

 private:
  // Runs one operation on the described input and output, then forgets the
  // input.
  uint32_t nExecute(uint32_t (CCompresseurBase::*pOperation)(), const void* pEntree, uint64_t nTailleEntree,
                    void* pSortie, uint64_t nCapaciteSortie);

 protected:
  const uint8_t* m_pEntree = nullptr;
  uint64_t m_nTailleEntree = 0;
  uint8_t* m_pSortie = nullptr;
  uint64_t m_nCapaciteSortie = 0;
};
