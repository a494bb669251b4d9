// The compressor a serialisation buffer owns: the caller describes the next
// operation (input and output) and then compresses or decompresses one block.
// Used by the one thread that uses its owner.
#pragma once

#include <cstdint>
#include <memory>

#include "base/compress/zlw_compresseur.h"

class CCompresseur {
 public:
  // The type is the block type the owner expects (4 with bCompresse, else
  // 0); every block type is decompressed whatever it is.
  explicit CCompresseur(bool bCompresse);
  CCompresseur(const CCompresseur&) = delete;
  CCompresseur& operator=(const CCompresseur&) = delete;
  virtual ~CCompresseur() = default;

  void Decrit(const void* pEntree, uint64_t nTailleEntree, void* pSortie, uint64_t nCapaciteSortie);
  // Answers the block size, as CZLWCompresseur::vnCompresse.
  uint32_t nCompresse();
  // Answers the decompressed size, as CZLWCompresseur::vnDecompresse.
  uint32_t nDecompresse();

  uint8_t nGetType() const { return m_nType; }
  // For the sizes: vnTailleMaxCompressee, vnTailleBloc, vnTailleDecompressee.
  const CCompresseurBase* pGetCompresseur() const { return m_pCompresseur.get(); }

 private:
  std::unique_ptr<CZLWCompresseur> m_pCompresseur;
  uint8_t m_nType;
  const void* m_pEntree = nullptr;
  uint64_t m_nTailleEntree = 0;
  void* m_pSortie = nullptr;
  uint64_t m_nCapaciteSortie = 0;
};
