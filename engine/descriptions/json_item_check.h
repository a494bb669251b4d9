// The check of the JSON items of a record before it is written: the lenient
// JSON grammar of the engine's reader (comments, single quotes), with two
// rules of its own: a number is judged by its real magnitude (anything past
// the largest double is refused, whatever its spelling), and the text must
// be well-formed UTF-8 (no overlong form, no sequence of 5 or 6 bytes, no
// surrogate, nothing above U+10FFFF).
#pragma once

#include <cstddef>

class CXError;
struct JsonSyntaxError;

// Value mode: one value followed by blanks and comments only. Otherwise the
// text must begin with '[' or '{' and nothing after the closing bracket is
// examined (code 17 when it begins otherwise).
bool bVerifieSyntaxeJSON(const char* pszTexte, bool bModeValeur, JsonSyntaxError& stErreur);
// Raises 71064 with the access (item 6) and item (item 7) names, the
// checker's error linked to it, when the text is not valid in value mode.
void VerifieRubriqueJSON(const char* pszTexte, const wchar_t* pszAcces, const wchar_t* pszRubrique);
