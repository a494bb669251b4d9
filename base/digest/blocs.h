// Buffering shared by the block digests (message bytes cut into fixed blocks,
// closed by 0x80, zeros and the message length): whole blocks go straight
// from the caller's bytes to the compression function, only a partial block
// is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Feeds n bytes; pBloc holds nEnAttente buffered bytes of a block of
// nTailleBloc. fCompresse(bytes, number of blocks) processes whole blocks.
// Answers the new number of buffered bytes.
template <class FCompresse>
uint32_t nAbsorbeBlocs(uint8_t* pBloc, uint32_t nTailleBloc, uint32_t nEnAttente, const uint8_t* p, size_t n,
                       FCompresse&& fCompresse) {
  if (n == 0) return nEnAttente;
  if (nEnAttente != 0) {
    const size_t nCopie = n < nTailleBloc - nEnAttente ? n : nTailleBloc - nEnAttente;
    std::memcpy(pBloc + nEnAttente, p, nCopie);
    nEnAttente += static_cast<uint32_t>(nCopie);
    p += nCopie;
    n -= nCopie;
    if (nEnAttente < nTailleBloc) return nEnAttente;
    fCompresse(pBloc, 1);
  }
  const size_t nBlocs = n / nTailleBloc;
  if (nBlocs != 0) fCompresse(p, nBlocs);
  const size_t nReste = n - nBlocs * nTailleBloc;
  std::memcpy(pBloc, p + nBlocs * nTailleBloc, nReste);
  return static_cast<uint32_t>(nReste);
}

// Appends the 0x80 byte and zeros so that the last nTailleLongueur bytes of
// the block are left for the length, compressing a first block when the
// 0x80 byte leaves too little room. The caller writes the length there and
// compresses the block.
template <class FCompresse>
void CompleteDernierBloc(uint8_t* pBloc, uint32_t nTailleBloc, uint32_t nEnAttente, uint32_t nTailleLongueur,
                         FCompresse&& fCompresse) {
  pBloc[nEnAttente++] = 0x80;
  if (nEnAttente > nTailleBloc - nTailleLongueur) {
    std::memset(pBloc + nEnAttente, 0, nTailleBloc - nEnAttente);
    fCompresse(pBloc, 1);
    nEnAttente = 0;
  }
  std::memset(pBloc + nEnAttente, 0, nTailleBloc - nTailleLongueur - nEnAttente);
}
