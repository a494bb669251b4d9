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

int32_t AjouteChaineJSONW(CXYString<char>& sSortie, const wchar_t* pszTexte);
int32_t AjouteChaineJSONUTF8(CXYString<char>& sSortie, const char* pszTexte);
int32_t AjouteChaineJSON1252(CXYString<char>& sSortie, const char* pszTexte);
// 1252 and 65001 directly; any other code page through wide text.
int32_t AjouteChaineJSONA(CXYString<char>& sSortie, const char* pszTexte, int32_t nPageCode);
// Pure ASCII: every other character as a \u escape (surrogate pairs above
// U+FFFF).
int32_t AjouteChaineJSONAscii(CXYString<char>& sSortie, const wchar_t* pszTexte);

// A typed value as a string literal, and as a JSON value (null, number,
// true/false or string literal).
int32_t AjouteValeurChaineJSON(CXYString<char>& sSortie, CAny& clValeur, int32_t nPageCode);
int32_t AjouteValeurJSON(CXYString<char>& sSortie, CAny& clValeur, int32_t nPageCode);
