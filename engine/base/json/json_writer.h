// Appending JSON tokens to UTF-8 text: string literals from wide, UTF-8,
// Windows-1252 or other 8-bit text, and typed values as JSON values. The
// caller writes the punctuation between the tokens.
//
// Each operation appends one whole token or nothing: when the text would
// pass the string size limit the output is left as it was and the code 108
// is answered (a token cut short would make the caller's JSON invalid).
// Memory exhaustion raises std::bad_alloc. The output belongs to the caller's
// thread.
#pragma once

#include <cstdint>

class CAny;
template <class T>
class CXYString;

// Every text form takes a length in input units; -1 reads up to the
// terminator. With a length, a U+0000 inside the text is written as \u0000
// like any other control character.
//
// The output is always well-formed UTF-8 that the engine's JSON reader, and
// any strict reader, reads back: a surrogate code point (U+D800 to U+DFFF,
// which UTF-8 cannot carry and a lone \u escape of which readers refuse) and
// a byte sequence of UTF-8 input that is not well formed are each written as
// U+FFFD; code points above U+10FFFF are dropped.
int32_t AjouteChaineJSONW(CXYString<char>& sSortie, const wchar_t* pszTexte, int32_t nLongueur = -1);
int32_t AjouteChaineJSONUTF8(CXYString<char>& sSortie, const char* pszTexte, int32_t nLongueur = -1);
int32_t AjouteChaineJSON1252(CXYString<char>& sSortie, const char* pszTexte, int32_t nLongueur = -1);
// 1252 and 65001 directly; any other code page through wide text.
int32_t AjouteChaineJSONA(CXYString<char>& sSortie, const char* pszTexte, int32_t nPageCode,
                          int32_t nLongueur = -1);
// Pure ASCII: every other character as a \u escape (surrogate pairs above
// U+FFFF, \ufffd for a surrogate code point).
int32_t AjouteChaineJSONAscii(CXYString<char>& sSortie, const wchar_t* pszTexte, int32_t nLongueur = -1);

// A typed value as a string literal, and as a JSON value (null, number,
// true/false or string literal). Counted texts are written whole. Integers
// and 64-bit reals are written by the writer itself, in the shortest text
// that reads back to the same value; an infinite or not-a-number real is
// refused with 104 (JSON has no form for it) and writes nothing.
int32_t AjouteValeurChaineJSON(CXYString<char>& sSortie, CAny& clValeur, int32_t nPageCode);
int32_t AjouteValeurJSON(CXYString<char>& sSortie, CAny& clValeur, int32_t nPageCode);
