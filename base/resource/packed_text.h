// Packed resource texts: three symbols of 0..39 in each pair of bytes, over
// four alphabets of 32 byte values, with escapes for bytes outside them.
//
// Symbols: 0..3 shift to an alphabet for the next symbol only; 4..7 lock an
// alphabet; 8..39 emit byte (symbol − 8) of the alphabet in force. In
// alphabet 3, symbols 38 (one literal byte) and 39 (a count, then that many
// literal bytes) are escapes: the literal bytes follow the pair, whose
// remaining symbols are ignored. A pair (b0, b1) holds v = b0 × 255 + b1 − 256,
// s1 = v / 1600, s2 = (v mod 1600) / 40, s3 = v mod 40; neither byte is 0.
#pragma once

#include <cstddef>
#include <cstdint>

// The four alphabets; a text is unpacked with the same ones everywhere.
inline constexpr int kNbAlphabets = 4;
inline constexpr int kTailleAlphabet = 32;
extern const uint8_t kaAlphabetsRessources[kNbAlphabets][kTailleAlphabet];

// Results of the unpacking operations.
inline constexpr int32_t kDecompacteComplet = 0;
inline constexpr int32_t kDecompacteTronque = 2;
inline constexpr int32_t kDecompacteInvalide = 4;
inline constexpr int32_t kDecompacteLitteralHorsDonnees = 5;

// Encodings of the unpacked bytes.
inline constexpr int32_t kEncodageUTF8 = 1;
inline constexpr int32_t kEncodageUTF16 = 2;

// One packed text as a resource lookup finds it.
struct STTexteRessourcePacke {
  const uint8_t* pOctets;
  int32_t nOctets;
  int32_t nEncodage;
};

// State of the byte-level unpacker.
struct stETATDECOMPACTAGE {
  int32_t nAlphabet = 0;     // locked alphabet
  int32_t nPonctuel = -1;    // one-shot alphabet, -1 when none is pending
  size_t nPosition = 0;      // input position
  size_t nSortie = 0;        // bytes produced (counted past the capacity)
};

// Unpacks the packed bytes into pSortie. On entry *pnCapacite is the output
// capacity; on return it holds the full unpacked length. Bytes are stored
// while the count is below capacity − 1; the output is terminated. Answers
// 0 (complete), 2 (truncated), 4 (invalid data) or 5 (a literal run past the
// end of the data).
int32_t nDecompacteOctets(stETATDECOMPACTAGE& stEtat, uint8_t* pSortie, size_t* pnCapacite, const uint8_t* pOctets,
                          size_t nOctets);

// Unpacks a packed resource text into a caller's wide buffer. On entry
// *pnCapacite is the buffer's capacity in characters; on return it holds the
// characters produced (-1 on failure). Answers 0 (complete), 2 (truncated to
// the capacity, still terminated), 4 (invalid data or unknown encoding) or 5.
int32_t nDecompacteTexteRessource(wchar_t* pszTampon, int32_t* pnCapacite, const STTexteRessourcePacke& stTexte);

// A malloc'd wide text unpacked from the record (freed by the caller), or
// null when unpacking does not complete.
wchar_t* pwszDecompacteTexteRessource(const STTexteRessourcePacke& stTexte);
