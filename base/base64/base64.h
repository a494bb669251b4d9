// Base64 over 8-bit buffers, standard alphabet with '=' padding. The encoder
// can cut its text into lines of 72 characters ending in CR LF; the decoder
// skips blanks and line breaks anywhere and refuses anything else that is
// not Base64.
#pragma once

#include <cstddef>
#include <cstdint>

template <class T>
class CXYString;

// Encoded length without terminator: 4 characters per started group of 3
// bytes, plus CR LF per 54 bytes with line breaks.
size_t nTailleBase64(size_t nOctets, bool bRetourLigne);

// Writes the text and a NUL into at least nTailleBase64(nOctets, flag) + 1 bytes.
void EncodeBase64(const void* pOctets, size_t nOctets, char* pszDestination, bool bRetourLigne);

// The same into a malloc'ed text (the caller frees it with free), also stored
// in *ppszTexte, its length in *pnLongueur; null when memory runs out.
char* pszEncodeBase64Alloue(const void* pOctets, size_t nOctets, char** ppszTexte, size_t* pnLongueur,
                            bool bRetourLigne);

// Replaces the nOctets bytes at the start of pTampon by their Base64 text (no
// line breaks) and a NUL; the buffer holds nTailleBase64(nOctets, false) + 1
// bytes. Answers the text's length.
size_t EncodeBase64InPlace(char* pTampon, size_t nOctets);
// The same over a counted byte string, which is made unshared with room for
// its text first. Answers 0, or the string's failure code (it is then left
// as it was).
int32_t nEncodeBase64EnPlace(CXYString<char>& sTampon);

// Upper bound of the decoded size of a text of nLongueur characters.
size_t nTailleDecodeeBase64(size_t nLongueur);

// Decodes into at least nTailleDecodeeBase64(nLongueur) + 1 bytes, writes a
// NUL after the bytes and stores their count. False (count 0, empty output)
// for a text that is not Base64: a character outside the alphabet other than
// space, tab, CR and LF, misplaced padding, or a lone character at the end.
// A last group may leave out its padding.
bool DecodeBase64(const char* pTexte, size_t nLongueur, void* pDestination, size_t* pnLongueur);
