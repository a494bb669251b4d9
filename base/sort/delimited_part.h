// Finding the n-th part of a wide text cut by a separator text: the small
// parsers of the components (options, comma-separated values, lines) read
// their fields with it.
#pragma once

#include <cstdint>

// The part of index nPartie (0 = before the first separator) of the first
// nBorne characters of pszTexte, parts being separated by occurrences of
// pszSeparateur. Answers true with the part's start and length, or false when
// the text has fewer parts (outputs untouched). A null or empty separator
// leaves the whole text as its only part. Separators beyond the bound are not
// seen, so the part never reaches past it.
bool bCherchePartieDelimitee(int64_t nPartie, const wchar_t* pszTexte, int64_t nBorne, const wchar_t* pszSeparateur,
                             const wchar_t** ppszDebut, int64_t* pnLongueur);
