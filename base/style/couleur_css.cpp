#include "base/style/couleur_css.h"

#include "base/convert/couleur.h"
#include "base/string/tstring.h"
#include "base/string/xystring.h"

namespace {

bool bCouleurSysteme(uint32_t dw) {
  static constexpr uint32_t kSysteme[] = {
      0xF1000000, 0xF1800000, 0xF2000000, 0xF3000000, 0xF3800000, 0xF4000000, 0xF4800000, 0xF5000000,
      0xF5800000, 0xF6000000, 0xF6800000, 0xF7000000, 0xF7000001, 0xF7800000, 0xF7900001, 0xF7900002,
  };
  for (uint32_t d : kSysteme) {
    if (d == dw) return true;
  }
  return false;
}

uint32_t nRouge(uint32_t dw) { return dw & 0xFF; }
uint32_t nVert(uint32_t dw) { return dw >> 8 & 0xFF; }
uint32_t nBleu(uint32_t dw) { return dw >> 16 & 0xFF; }

}  // namespace

uint32_t dwCouleurReelle(uint32_t dwCouleur) {
  if (bCouleurSysteme(dwCouleur)) return 0xFFFFFF;
  if (dwCouleur == kSansCouleur || dwCouleur == kCouleurDefaut || dwCouleur == kCouleurHeritee) return 0xFFFFFFFF;
  return dwCouleur;
}

uint32_t dwCouleurAffichable(uint32_t dwCouleur, bool bResout) {
  if (dwCouleur < 0x1000000) return dwCouleur;
  return bResout ? dwCouleurReelle(dwCouleur) : 0xFFFFFF;
}

void FormateCouleurHTML(uint32_t dwCouleur, CTString& sSortie) {
  sSortie.nFormate(L"#%02X%02X%02X", nRouge(dwCouleur), nVert(dwCouleur), nBleu(dwCouleur));
}

CXYString<wchar_t> pszCouleurHTML(uint32_t dwCouleur) {
  CXYString<wchar_t> s;
  s.nFormate(L"#%02X%02X%02X", nRouge(dwCouleur), nVert(dwCouleur), nBleu(dwCouleur));
  return s;
}

CXYString<char> pszCouleurHTMLA(uint32_t dwCouleur) {
  CXYString<char> s;
  s.nFormate("#%02X%02X%02X", nRouge(dwCouleur), nVert(dwCouleur), nBleu(dwCouleur));
  return s;
}

const wchar_t* pszCouleurCSS(uint32_t dwCouleur, CTString& sSortie, uint32_t nOpacite) {
  if (dwCouleur == kCouleurHeritee) return L"inherit";
  if (dwCouleur == kCouleurTransparente) return L"transparent";
  if (nOpacite < 100) {
    // Two decimals, but opacity 0 is written "0.0".
    sSortie.nFormate(nOpacite == 0 ? L"rgba(%u,%u,%u, 0.0)" : L"rgba(%u,%u,%u, 0.%02u)", nRouge(dwCouleur),
                     nVert(dwCouleur), nBleu(dwCouleur), nOpacite);
  } else {
    FormateCouleurHTML(dwCouleur, sSortie);
  }
  return sSortie.pszGet();
}
