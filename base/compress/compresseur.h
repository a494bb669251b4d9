// The compressor a serialisation buffer or an archive owns: the caller
// describes the next operation (input and output) and then compresses or
// decompresses one block. Used by the one thread that uses its owner.
//
// Two kinds of owner share this class. The framework's (built from a flag)
// only knows the LZW compressor: it writes type 4 (or stored) blocks and
// reads types 0 and 4. An owner built from a block type also writes and
// reads the old blocks (type 2), for the components whose files hold them.
#pragma once

#include <cstdint>
#include <memory>

#include "base/compress/compresseur_base.h"

class CZLWCompresseur;
class CVieuxBlocCompresseur;

class CCompresseur {
 public:
  // The framework's owner: type 4 with bCompresse, else 0.
  explicit CCompresseur(bool bCompresse);
  // An owner that chooses its compressor by type (ChoisitType).
  explicit CCompresseur(uint8_t nType);
  CCompresseur(const CCompresseur&) = delete;
  CCompresseur& operator=(const CCompresseur&) = delete;
  virtual ~CCompresseur();

  // Type 0, or the type already chosen, keeps the current compressor; 2
  // chooses the old block compressor (owners built from a type); any other
  // type the LZW compressor, recorded as 4 unless it is 0 or 4.
  void ChoisitType(uint8_t nType);

  void Decrit(const void* pEntree, uint64_t nTailleEntree, void* pSortie, uint64_t nCapaciteSortie);
  // Answers the block size, as vnCompresse of the current compressor.
  uint32_t nCompresse();
  // Decompresses with the compressor of the block's own type (LZW for every
  // type but 2, which only owners built from a type read); the owner's
  // choice is the same afterwards. Answers the decompressed size, as
  // vnDecompresse.
  uint32_t nDecompresse();

  uint8_t nGetType() const { return m_nType; }
  // For the sizes: vnTailleMaxCompressee, vnTailleBloc, vnTailleDecompressee.
  const CCompresseurBase* pGetCompresseur() const { return m_pCourant; }

 private:
  // The compressor of a block type, made on first use and kept: switching
  // back and forth costs no allocation.
  CCompresseurBase& Compresseur(uint8_t nType);

  std::unique_ptr<CZLWCompresseur> m_pLZW;
  std::unique_ptr<CVieuxBlocCompresseur> m_pVieux;
  CCompresseurBase* m_pCourant = nullptr;
  uint8_t m_nType = 0;
  const bool m_bParType;
  const void* m_pEntree = nullptr;
  uint64_t m_nTailleEntree = 0;
  void* m_pSortie = nullptr;
  uint64_t m_nCapaciteSortie = 0;
};
