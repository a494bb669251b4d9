// Valid XML names from arbitrary texts: every character that may not stand
// at its place becomes "_". Character classes are those of XML 1.0 fourth
// edition (Letter, Digit, CombiningChar, Extender).
#pragma once

#include <string>

// Conversion modes.
inline constexpr int kNomSimple = 0;    // Unicode rule, ":" replaced
inline constexpr int kNomAnsi = 1;      // Windows-1252 rule, UTF-8 result
inline constexpr int kNomQualifie = 2;  // Unicode rule, first ":" kept

// Appends the valid name of the text to the output (UTF-8); an empty or
// missing text leaves the output as it is. With the path flag, mode 1
// accepts "/" and the other modes (but 2) convert each part between "/".
void NomXMLValideChemin(const wchar_t* pszTexte, std::string& sSortie, int nMode, bool bChemin);
inline void NomXMLValide(const wchar_t* pszTexte, std::string& sSortie, int nMode) {
  NomXMLValideChemin(pszTexte, sSortie, nMode, false);
}
// True when the UTF-8 text is a valid XML name as it stands (prefixed names
// accepted when bQualifie).
bool bNomXMLValide(const std::string& sNom, bool bQualifie);
