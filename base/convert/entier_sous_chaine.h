// Decimal integers read from a fixed run of characters inside a text (date
// and time fields of packed texts).
#pragma once

#include <cstdint>

// The integer of the nChiffres characters from nDebut (read as strtol base
// 10: leading blanks and a sign accepted, reading stops at a non-digit). A
// null or empty text gives 0. A text that ends before nDebut + nChiffres
// gives 0, unless bComplete and nDebut lies inside the text: then the
// characters present are read and the result is scaled by 10 for each
// missing one ("12" read as four digits gives 1200).
int32_t nLitEntierSousChaine(const wchar_t* pszTexte, int32_t nDebut, int32_t nChiffres, bool bComplete);
int32_t nLitEntierSousChaineA(const char* pszTexte, int32_t nDebut, int32_t nChiffres, bool bComplete);
