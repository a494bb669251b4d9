#include "rtf/base/base_rtf.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/text/utf.h"
#include "rtf/reader/table_rtf.h"

const wchar_t* pszChercheTexteBorne(const wchar_t* pszTexte, const wchar_t* pszCherche, int32_t n) {
  if (pszCherche == nullptr || *pszCherche == 0) return pszTexte;
  if (pszTexte == nullptr) return nullptr;
  const auto nCherche = static_cast<int32_t>(std::wcslen(pszCherche));
  for (int32_t i = 0; i + nCherche <= n; ++i) {
    if (std::wmemcmp(pszTexte + i, pszCherche, static_cast<size_t>(nCherche)) == 0) return pszTexte + i;
  }
  return nullptr;
}

void SupprimeCaracteresDebut(wchar_t* pszTexte, wchar_t c) {
  if (pszTexte == nullptr || *pszTexte != c) return;
  size_t n = 0;
  while (pszTexte[n] == c) ++n;
  std::wmemmove(pszTexte, pszTexte + n, std::wcslen(pszTexte + n) + 1);
}

bool bTermineParCaractere(const CXYString<wchar_t>& s, wchar_t c) {
  return !s.bVide() && s.pGetTexte()[s.nLongueur() - 1] == c;
}

wchar_t wcConvertitCaractere(char c, uint32_t dwFlags, int32_t nPageCode) {
  wchar_t w = 0;
  nMultiByteToWideCharEx(nPageCode, dwFlags, &c, 1, &w, 1);
  return w;
}

void* pAlloueBlocTas(void*, uint32_t dwFlags, uint32_t nTaille) {
  auto* p = static_cast<uint32_t*>((dwFlags & kBlocZero) != 0 ? std::calloc(1, size_t{nTaille} + 4)
                                                               : std::malloc(size_t{nTaille} + 4));
  if (p == nullptr) {
    if ((dwFlags & kBlocExceptions) != 0) throw uint32_t{0xC0000017};
    return nullptr;
  }
  *p = nTaille;
  return p + 1;
}

bool bLibereBlocTas(void*, uint32_t, void* pBloc) {
  if (pBloc != nullptr) std::free(static_cast<uint32_t*>(pBloc) - 1);
  return true;
}

bool bRectEgaux(const tagRECT& a, const tagRECT& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

bool bMemeBordure(const stBordureRTF& a, const stBordureRTF& b) {
  return a.nLargeur == b.nLargeur && a.nStyle == b.nStyle && a.nEspacement == b.nEspacement &&
         a.nIndiceCouleur == b.nIndiceCouleur;
}

namespace {

void CopieBordure(stBordureRTF& d, const stBordureRTF& s) {
  const int32_t nCouleur = d.nCouleur;
  d = s;
  d.nCouleur = nCouleur;
}

}  // namespace

void CopieDescriptionCellule(CRTFCell& d, const CRTFCell& s) {
  const int32_t nFond = d.nFondResolu;
  const int32_t nAvantPlan = d.nAvantPlanResolu;
  stBordureRTF astBordures[4] = {d.stHaut, d.stGauche, d.stBas, d.stDroite};
  d = s;
  d.nFondResolu = nFond;
  d.nAvantPlanResolu = nAvantPlan;
  d.stHaut = astBordures[0];
  d.stGauche = astBordures[1];
  d.stBas = astBordures[2];
  d.stDroite = astBordures[3];
  CopieBordure(d.stHaut, s.stHaut);
  CopieBordure(d.stGauche, s.stGauche);
  CopieBordure(d.stBas, s.stBas);
  CopieBordure(d.stDroite, s.stDroite);
}

void CopieDescriptionLigne(stLigneRTF& d, const stLigneRTF& s) {
  d.nDemiEspace = s.nDemiEspace;
  CopieBordure(d.stHaut, s.stHaut);
  CopieBordure(d.stGauche, s.stGauche);
  CopieBordure(d.stBas, s.stBas);
  CopieBordure(d.stDroite, s.stDroite);
  CopieBordure(d.stInterieurH, s.stInterieurH);
  CopieBordure(d.stInterieurV, s.stInterieurV);
  d.nMotif = s.nMotif;
  d.nHaut = s.nHaut;
  d.nIndiceFond = s.nIndiceFond;
  d.nIndiceAvantPlan = s.nIndiceAvantPlan;
  d.nMargeGauche = s.nMargeGauche;
  d.nMargeHaut = s.nMargeHaut;
  d.nMargeDroite = s.nMargeDroite;
  d.nMargeBas = s.nMargeBas;
  d.nHauteur = s.nHauteur;
  d.nGauche = s.nGauche;
}
