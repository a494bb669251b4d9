// Colour values and their texts. Colours are 32-bit 0x00BBGGRR (red in the
// low byte); kSansCouleur means no colour, and -1 and -3 are further special
// values that colour users pass through unchanged.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSansCouleur = 0xFBADC0DE;

// A CSS-like colour text ("#rgb", "#rgba", "#rrggbb", "#rrggbbaa",
// "rgb(r,g,b)", "rgb(r,g,b,a)", "rgba(r,g,b,a)", "transparent"; blanks
// anywhere are ignored) to a colour, or kSansCouleur. On success *pdOpacite
// receives -1 when the text gives no opacity, else 0.0 to 1.0.
uint32_t dwCouleurDepuisTexte(const char* pszTexte, double* pdOpacite);

// Hue (in turns), saturation and lightness, all 0..1, from red, green and
// blue 0..255.
void CouleurRGBVersHSL(double* pdTeinte, double* pdSaturation, double* pdLuminosite, int32_t nRouge, int32_t nVert,
                       int32_t nBleu);
// The same model packed 0..255 each: hue in the low byte, then saturation,
// then lightness.
uint32_t dwCouleurVersHSL(uint32_t dwCouleur);
uint32_t dwCouleurDepuisHSL(double dTeinte, double dSaturation, double dLuminosite);
