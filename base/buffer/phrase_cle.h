// The phrase from which buffer keys are derived when a buffer is given no
// key text. Every component keeps this one definition, so that a buffer
// coded by one component is read back by another; it is a setting (39
// characters by default) so that an installation can choose its own, and
// data coded with one phrase is read back with the same phrase.
#pragma once

#include <string>

std::wstring sGetPhraseCleDefaut();
// Null or empty puts back the built-in default.
void SetPhraseCleDefaut(const wchar_t* pszPhrase);
// The UTF-8 bytes of a key text, the phrase above when the text is null:
// what the ciphers derive their keys from.
std::string sTexteCleUTF8(const wchar_t* pszCle);
