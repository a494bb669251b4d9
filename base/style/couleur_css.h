// Colour values as the texts of style sheets and documents, and the mapping
// of the language's special colour values to real colours.
#pragma once

#include <cstdint>

class CTString;
template <class T>
class CXYString;

inline constexpr uint32_t kCouleurDefaut = 0xFF000000;
inline constexpr uint32_t kCouleurHeritee = 0xFF000001;  // "inherit" in CSS
inline constexpr uint32_t kCouleurTransparente = 0xFFFFFFFD;

// System colours give white; no colour and the default colours give
// 0xFFFFFFFF; every other value is returned unchanged.
uint32_t dwCouleurReelle(uint32_t dwCouleur);
// A plain colour (below 0x1000000) itself; otherwise dwCouleurReelle when
// bResout, else white.
uint32_t dwCouleurAffichable(uint32_t dwCouleur, bool bResout);

// "#RRGGBB", red first.
void FormateCouleurHTML(uint32_t dwCouleur, CTString& sSortie);
CXYString<wchar_t> pszCouleurHTML(uint32_t dwCouleur);
CXYString<char> pszCouleurHTMLA(uint32_t dwCouleur);
// "inherit" and "transparent" for those values (sSortie untouched); with an
// opacity (percent) below 100 "rgba(r,g,b, 0.oo)", else "#RRGGBB".
const wchar_t* pszCouleurCSS(uint32_t dwCouleur, CTString& sSortie, uint32_t nOpacite);
