// Small routines for texts the engine handles as 16-bit units (UTF-16 texts
// of the full-text tokenizer and of client/server exchanges) and as UTF-8
// bytes (record JSON, analysis texts). They work on the caller's buffers, do
// not report errors, and only touch the heap for very long texts in
// CUTF16EnWide.
#pragma once

#include <cstddef>
#include <cstdint>

// Units before the terminating zero unit.
size_t nLongueurU16(const char16_t* psz);
// The same, at most n; 0 when n <= 0.
int nLongueurU16N(const char16_t* psz, int n);
// Copies n units (terminators included) when n > 0; returns the destination.
char16_t* pszCopieU16N(char16_t* pszDest, const char16_t* pszSource, int n);

// Compares at most n units, each lowered with the C library's towlower: 0 at
// a position where both texts end or after n equal units, else the
// difference of the first pair of lowered units that differ.
int nCompareU16N(const char16_t* pszA, const char16_t* pszB, int n);

// Case-insensitive search (same lowering) of the pattern within the first n
// units of the text. Answers where the pattern starts (the first unit
// included), the text itself for an empty pattern, null when n <= 0, the
// text is empty or the pattern is not there.
const char16_t* pszChercheU16(const char16_t* pszTexte, const char16_t* pszMotif, int n);

// A UTF-16 text as wide text, one character per unit or per surrogate pair.
// Short texts are laid out inside the object, longer ones on the heap, so a
// huge source never takes an unbounded amount of stack.
class CUTF16EnWide {
 public:
  // nUnites = -1: up to and including the terminator.
  CUTF16EnWide(const char16_t* pszSource, int nUnites);
  ~CUTF16EnWide();
  CUTF16EnWide(const CUTF16EnWide&) = delete;
  CUTF16EnWide& operator=(const CUTF16EnWide&) = delete;

  const wchar_t* pszTexte() const { return m_pszTexte; }
  int nLongueur() const { return m_nLongueur; }

 private:
  static constexpr int kCaracteresLocaux = 256;
  wchar_t m_aszLocal[kCaracteresLocaux];
  wchar_t* m_pszTexte;
  int m_nLongueur;
};

// A UTF-16 text (nUnites = -1: up to and including the terminator) in a code
// page: surrogate pairs joined, then nWideCharToMultiByte; 0 for no units.
int32_t nUTF16VersMultiByte(int32_t nPageCode, uint32_t dwFlags, const char16_t* pszSource, int32_t nUnites,
                            char* pDestination, int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise);

// Start of the UTF-8 character after the one at p: past the first byte and
// past at most L - 1 following continuation bytes, L being the length its
// first byte announces (6 for a byte that cannot start a sequence).
const char* pszCaractereUTF8Suivant(const char* p);
// Bytes that are not continuation bytes among the first n, stopping at a zero byte.
int nNbCaracteresUTF8Z(const char* p, int n);
// UTF-8 bytes of a wide text up to its terminator (a value above 0x10FFFF
// counts the one byte of the "?" written for it).
size_t nTailleUTF8Z(const wchar_t* psz);
// The code point that starts at p; p itself does not move.
unsigned int nLitCaractereUTF8(const char* p);

// Where bLitUnitePourUTF16 writes: the next unit and the end of the room.
struct STLecteurUTF16 {
  char16_t* pSortie;
  char16_t* pFinSortie;
};

// Decodes the UTF-8 character at the cursor within nReste bytes and writes it
// to the reader's output as one unit, or as a surrogate pair from U+10000 on.
// The cursor and nReste move past what was read. False, with nothing read
// or written, when the output lacks room for the character's units.
bool bLitUnitePourUTF16(STLecteurUTF16& stLecteur, const char*& pCurseur, int& nReste);

// Copies min(nLongueur, nCapacite) characters (nLongueur = -1: up to and
// including the terminator) and answers that number; with a capacity of 0
// copies nothing and answers the length.
int nCopieWN(const wchar_t* pszSource, int nLongueur, wchar_t* pszDest, int nCapacite);

// Writes the low byte of each character while more than one byte of room
// remains, stops after the terminator and always ends the destination with a
// zero byte (nothing at all is written when nTaille is 0).
char* pszWideVersOctets(char* pszDest, size_t nTaille, const wchar_t* pszSource);
