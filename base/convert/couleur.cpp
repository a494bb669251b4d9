#include "base/convert/couleur.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

namespace {

// Rounded to the nearest, an exact half going down.
uint32_t nArrondiDemiBas(double d) { return static_cast<uint32_t>(std::ceil(d - 0.5)); }
// Rounded to the nearest, halves away from zero.
uint32_t nArrondi(double d) { return static_cast<uint32_t>(std::lround(d)); }

double dComposante(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

}  // namespace

uint32_t dwCouleurDepuisTexte(const char* pszTexte, double* pdOpacite) {
  if (pszTexte == nullptr) return kSansCouleur;
  std::string s;
  try {
    for (const char* p = pszTexte; *p != 0; ++p) {
      if (!std::iswspace(static_cast<wint_t>(static_cast<unsigned char>(*p)))) s += *p;
    }
  } catch (...) {
    return kSansCouleur;
  }
  if (s.empty()) return kSansCouleur;
  int r = 0;
  int g = 0;
  int b = 0;
  double dOpacite = -1;
  const char* psz = s.c_str();
  if (std::strcmp(pszTexte, "transparent") == 0) {
    dOpacite = 0;
  } else {
    unsigned x[4];
    if (std::sscanf(psz, "#%2x%2x%2x%2x", &x[0], &x[1], &x[2], &x[3]) == 4) {
      r = static_cast<int>(x[0]);
      g = static_cast<int>(x[1]);
      b = static_cast<int>(x[2]);
      dOpacite = x[3] / 255.0;
    } else if (std::sscanf(psz, "#%2x%2x%2x", &x[0], &x[1], &x[2]) == 3) {
      r = static_cast<int>(x[0]);
      g = static_cast<int>(x[1]);
      b = static_cast<int>(x[2]);
    } else if (std::sscanf(psz, "#%1x%1x%1x%1x", &x[0], &x[1], &x[2], &x[3]) == 4) {
      r = static_cast<int>(x[0] * 17);
      g = static_cast<int>(x[1] * 17);
      b = static_cast<int>(x[2] * 17);
      dOpacite = x[3] * 17 / 255.0;
    } else if (std::sscanf(psz, "#%1x%1x%1x", &x[0], &x[1], &x[2]) == 3) {
      r = static_cast<int>(x[0] * 17);
      g = static_cast<int>(x[1] * 17);
      b = static_cast<int>(x[2] * 17);
    } else if (std::sscanf(psz, "rgb(%d,%d,%d,%lg)", &r, &g, &b, &dOpacite) != 4 &&
               std::sscanf(psz, "rgb(%d,%d,%d)", &r, &g, &b) != 3 &&
               std::sscanf(psz, "rgba(%d,%d,%d,%lg)", &r, &g, &b, &dOpacite) != 4) {
      return kSansCouleur;
    }
  }
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return kSansCouleur;
  if (dOpacite != -1 && !(dOpacite >= 0 && dOpacite <= 1)) return kSansCouleur;
  if (pdOpacite != nullptr) *pdOpacite = dOpacite;
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

void CouleurRGBVersHSL(double* pdTeinte, double* pdSaturation, double* pdLuminosite, int32_t nRouge, int32_t nVert,
                       int32_t nBleu) {
  const double r = nRouge / 255.0;
  const double g = nVert / 255.0;
  const double b = nBleu / 255.0;
  const double dMax = std::fmax(r, std::fmax(g, b));
  const double dMin = std::fmin(r, std::fmin(g, b));
  const double l = (dMax + dMin) / 2;
  double h = 0;
  double s = 0;
  if (dMax != dMin) {
    const double d = dMax - dMin;
    s = l < 0.5 ? d / (dMax + dMin) : d / (2 - dMax - dMin);
    if (dMax == r) {
      h = (g - b) / (6 * d);
    } else if (dMax == g) {
      h = (b - r) / (6 * d) + 1.0 / 3;
    } else {
      h = (r - g) / (6 * d) + 2.0 / 3;
    }
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
  }
  *pdTeinte = h;
  *pdSaturation = s;
  *pdLuminosite = l;
}

uint32_t dwCouleurVersHSL(uint32_t dwCouleur) {
  double h;
  double s;
  double l;
  CouleurRGBVersHSL(&h, &s, &l, static_cast<int32_t>(dwCouleur & 0xFF), static_cast<int32_t>(dwCouleur >> 8 & 0xFF),
                    static_cast<int32_t>(dwCouleur >> 16 & 0xFF));
  return nArrondiDemiBas(h * 255) | static_cast<uint32_t>(s * 255) << 8 | nArrondiDemiBas(l * 255) << 16;
}

uint32_t dwCouleurDepuisHSL(double dTeinte, double dSaturation, double dLuminosite) {
  if (dSaturation == 0) return nArrondi(dLuminosite * 255) * 0x010101;
  const double q =
      dLuminosite < 0.5 ? dLuminosite * (1 + dSaturation) : dLuminosite + dSaturation - dLuminosite * dSaturation;
  const double p = 2 * dLuminosite - q;
  return nArrondi(dComposante(p, q, dTeinte + 1.0 / 3) * 255) | nArrondi(dComposante(p, q, dTeinte) * 255) << 8 |
         nArrondi(dComposante(p, q, dTeinte - 1.0 / 3) * 255) << 16;
}
