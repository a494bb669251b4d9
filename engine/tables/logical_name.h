// The logical form of a name of the language (a table, a link, an alias):
// case and accents folded, so that two names the language holds equal map
// to the same text and can be compared and hashed exactly.
#pragma once

#include <string>

// At most kLongueurNomLogique characters are kept.
inline constexpr size_t kLongueurNomLogique = 255;
std::wstring sNomLogique(const wchar_t* pszNom);
