#include "rtf/export/css_rtf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "richtext/conversion_texte.h"

bool CGestCSS::vbEgal(const CGestCSS& cl) const {
  return sPolice == cl.sPolice && nJeu == cl.nJeu && nUniteTaille == cl.nUniteTaille && rTaille == cl.rTaille &&
         nStyle == cl.nStyle && nGraisse == cl.nGraisse && nDecoration == cl.nDecoration && nCouleur == cl.nCouleur &&
         nAlignement == cl.nAlignement && nAlignementVertical == cl.nAlignementVertical;
}

bool CGenCSS_RTF::bCouleurDefinie() const {
  return nCouleur < 0x1000000 || nCouleur == kCouleurTransparente || nCouleur == kCouleurHerite;
}

const std::string& CGenCSS_RTF::pszMotCouleur(std::string& s, const char* pszMot, int32_t nNumero) const {
  s.clear();
  if (bCouleurDefinie()) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "\\%s%d ", pszMot, nNumero);
    s = sz;
  }
  return s;
}

void CGenCSS_RTF::vEcritMotCouleur(std::string& sFichier, const char* pszMot, int32_t nNumero) const {
  std::string s;
  sFichier += pszMotCouleur(s, pszMot, nNumero);
}

void CGenCSS_RTF::vEcritEntreePolice(std::string& sFichier, int32_t nPolice) const {
  char sz[64];
  std::snprintf(sz, sizeof sz, "{\\f%d", nPolice);
  sFichier += sz;
  if (nJeu > 1 && nJeu != 65001) {
    std::snprintf(sz, sizeof sz, "\\fcharset%d", nJeu);
    sFichier += sz;
  }
  sFichier += ' ';
  sFichier += sOctetsDepuisTexte(sPolice, -1);
  sFichier += '}';
}

void CGenCSS_RTF::vEcritFormatCaractere(std::string& sFichier, int32_t nPolice) const {
  char sz[64];
  std::snprintf(sz, sizeof sz, "\\f%d", nPolice);
  sFichier += sz;
  if (nJeu == 178 || nJeu == 177) sFichier += "\\rtlch";
  if (nUniteTaille != 0) {
    std::snprintf(sz, sizeof sz, "\\fs%d", static_cast<int32_t>(std::trunc(2 * rTaille)));
    sFichier += sz;
  }
  if (nGraisse == 2) sFichier += "\\b";
  if ((nDecoration & 2) != 0) sFichier += "\\ul";
  if (nStyle == 2) sFichier += "\\i";
  if ((nDecoration & 8) != 0) sFichier += "\\strike";
  sFichier += ' ';
}

void CGenCSS_RTF::vEcritEntreeCouleur(std::string& sFichier) const {
  if (bCouleurDefinie()) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "\\red%u\\green%u\\blue%u", nCouleur & 0xFF, (nCouleur >> 8) & 0xFF,
                  (nCouleur >> 16) & 0xFF);
    sFichier += sz;
  } else {
    sFichier += ' ';
  }
  sFichier += ';';
}

int32_t nAjouteStyleListe(CListeStylesRTF& liste, const CGestCSS* pStyle, bool bParCouleur) {
  if (pStyle == nullptr) return -1;
  int32_t nPosition = 0;
  int32_t nSansCouleur = 0;
  for (const auto& p : liste) {
    if (!p->bCouleurDefinie()) ++nSansCouleur;
    if (bParCouleur ? p->nCouleur == pStyle->nCouleur : p->vbEgal(*pStyle)) {
      return bParCouleur ? nPosition - std::max(1, nSansCouleur) + 1 : nPosition;
    }
    ++nPosition;
  }
  liste.push_back(std::make_unique<CGenCSS_RTF>(*pStyle));
  return bParCouleur ? nPosition - std::max(1, nSansCouleur) + 1 : nPosition;
}

std::string CHashTableFont::sCle(const tagLOGFONTW& st) {
  size_t n = 0;
  while (n < std::size(st.lfFaceName) && st.lfFaceName[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(&st), 28 + 4 * n);
}

uint32_t CHashTableFont::nHache(const tagLOGFONTW& st) { return static_cast<uint32_t>(stHache{}(sCle(st))); }

size_t CHashTableFont::stHache::operator()(const std::string& s) const {
  uint32_t h = 0;
  for (size_t k = 0; k + 3 < s.size(); k += 4) {
    for (size_t j = 0; j < 4; ++j) h = (h + static_cast<uint8_t>(s[k + j])) ^ static_cast<uint32_t>(k + j);
  }
  return h;
}

bool CHashTableFont::bEgales(const tagLOGFONTW& a, const tagLOGFONTW& b) {
  const std::string s = sCle(a);
  return std::memcmp(s.data(), &b, s.size()) == 0;
}

CHashTableFont::~CHashTableFont() {
  for (auto& [sCle, pPolice] : m_table) {
    if (pPolice != nullptr) pPolice->vRelease();
  }
}

IPolice* CHashTableFont::pCherche(const tagLOGFONTW& st) const {
  const auto it = m_table.find(sCle(st));
  return it == m_table.end() ? nullptr : it->second;
}

void CHashTableFont::Ajoute(const tagLOGFONTW& st, IPolice* pPolice) {
  IPolice*& p = m_table[sCle(st)];
  if (p != nullptr && p != pPolice) p->vRelease();
  p = pPolice;
}
