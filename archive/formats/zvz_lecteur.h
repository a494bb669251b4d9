// Reads back the data of one entry of an own-format archive: its blocks one
// after the other, each deciphered when the entry is protected and
// decompressed by the base library's block compressor.
//
// Contract: lives for one extraction, used by one thread, on the archive's
// source (its open file, never reopened, or its volumes). Nothing read is trusted: a block whose length is 0,
// runs past the entry's stored bytes or past the largest block the format
// writes, or does not decompress to what its header announces, is damage
// (false), never a loop or a read beyond the entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/compress/compresseur.h"

class CCryptRC5;

// Where the entries' data is read from: positions of the single-file form
// of the archive, whether it lies in one file or across volumes.
class ISourceZVZ {
 public:
  // Exactly n bytes at a position; false when they are not all there.
  virtual bool bLitA(int64_t llPosition, void* p, size_t n) = 0;

 protected:
  ~ISourceZVZ() = default;
};

class CZVZFile {
 public:
  // The largest block a chunk of 262,139 bytes gives (stored: 5 bytes of
  // header more; the compressor falls back to storing when it does not
  // gain).
  static constexpr size_t kTailleBlocMax = 262144 + 16;

  // The entry's stored bytes start at llOffset of the file; pclChiffre,
  // when given, is keyed with the password.
  CZVZFile(ISourceZVZ& source, int64_t llOffset, uint64_t llStockee, CCryptRC5* pclChiffre);

  // Up to nLongueur bytes of the entry's data; nLu 0 at its end. False when
  // the data is damaged or cannot be read.
  bool bLit(void* pBuffer, size_t nLongueur, size_t& nLu);

 private:
  bool bBlocSuivant();

  ISourceZVZ& m_source;
  int64_t m_llPosition;
  uint64_t m_llRestants;
  CCryptRC5* m_pclChiffre;
  CCompresseur m_compresseur;
  std::vector<unsigned char> m_bloc;
  std::vector<unsigned char> m_sortie;
  size_t m_nSortie = 0;
  size_t m_nServis = 0;
};
