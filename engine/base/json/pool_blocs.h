// Block pool of the JSON reader's node trees: nodes are packed one after the
// other into 4096-byte blocks, so a tree costs one allocation per block and
// nothing per node, and the whole tree goes with one `Libere`.
//
// Contract: one owner at a time; nothing is freed before `Libere`. A pool
// starts empty (all fields null) and is empty again after `Libere`.
// Blocks form a ring through their first 8 bytes: the newest block links to
// the oldest and the first block links to itself. Allocation failure throws
// std::bad_alloc, as every engine allocation does.
#pragma once

#include <cstddef>
#include <cstdint>

class CPoolBlocs {
 public:
  static constexpr uint32_t kTailleBloc = 4096;
  static constexpr uint32_t kTailleLien = 8;

  CPoolBlocs() = default;
  CPoolBlocs(const CPoolBlocs&) = delete;
  CPoolBlocs& operator=(const CPoolBlocs&) = delete;
  ~CPoolBlocs() { Libere(); }

  // n bytes, unaligned, at the next free byte of the last block, or 8 bytes
  // into a new block; n is at most kTailleBloc - kTailleLien. Inline: the
  // reader takes one per node.
  uint8_t* pAlloue(uint32_t n) {
    if (m_pDernierBloc == nullptr || m_pDernierBloc + kTailleBloc - m_pLibre < static_cast<ptrdiff_t>(n)) {
      AjouteBloc();
    }
    uint8_t* pNoeud = m_pLibre;
    m_pLibre += n;
    return pNoeud;
  }
  // A separately allocated piece of any size, freed with the blocks.
  void* pAlloueMorceau(size_t n);
  // Frees every block and every piece; the pool is empty again.
  void Libere();

 private:
  // A new last block, inserted after the last one; the next free byte 8
  // bytes into it.
  void AjouteBloc();

  uint8_t* m_pDernierBloc = nullptr;
  void* m_pPremierMorceau = nullptr;
  uint8_t* m_pLibre = nullptr;
};
