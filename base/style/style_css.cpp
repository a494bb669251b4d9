#include "base/style/style_css.h"

#include <cmath>
#include <cwchar>

#include "base/string/tstring.h"
#include "base/string/xystring.h"
#include "base/text/number_text.h"

namespace {

constexpr const wchar_t* kUnites[10] = {L"", L"em", L"ex", L"cm", L"mm", L"in", L"pt", L"pc", L"px", L"%"};

const wchar_t* pszPosition(int32_t nIndex, const wchar_t* const (&apszMots)[3]) {
  if (nIndex >= 10 && nIndex <= 12) return apszMots[nIndex - 10];
  return nIndex >= 0 && nIndex < 10 ? kUnites[nIndex] : kUnites[0];
}

const wchar_t* const kMarqueNonDefini = L"*##@NON DEFINI SURCHARGE@##*";
const wchar_t* const kMarqueNonDefiniCite = L"'*##@NON DEFINI SURCHARGE@##*'";

bool bMarqueNonDefini(const wchar_t* psz) {
  return std::wcscmp(psz, kMarqueNonDefini) == 0 || std::wcscmp(psz, kMarqueNonDefiniCite) == 0;
}

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

const wchar_t* pszNomUniteCSS(int32_t nIndex) {
  if (nIndex == -2) return L"inherit";
  return nIndex >= 0 && nIndex < 10 ? kUnites[nIndex] : kUnites[0];
}

const wchar_t* pszPositionHorizontaleCSS(int32_t nIndex) {
  static const wchar_t* const kMots[3] = {L"left", L"center", L"right"};
  return pszPosition(nIndex, kMots);
}

const wchar_t* pszPositionVerticaleCSS(int32_t nIndex) {
  static const wchar_t* const kMots[3] = {L"top", L"center", L"bottom"};
  return pszPosition(nIndex, kMots);
}

const wchar_t* pszUniteAngleCSS(const stANGLECSS& stAngle) {
  switch (stAngle.nUnite) {
    case 0:
      return L"deg";
    case 1:
      return L"rad";
    default:
      return L"";
  }
}

const wchar_t* pszDecorationCSS(int32_t nFlags, CTString& sSortie) {
  if (nFlags == -2) return L"inherit";
  if (nFlags == -1) return L"none";
  static constexpr const wchar_t* kTextes[5] = {L"none ", L"underline ", L"overline ", L"line-through ", L"blink "};
  sSortie.Vide();
  for (int32_t i = 0; i < 5; ++i) {
    if ((nFlags & (1 << i)) != 0) sSortie.Ajoute(kTextes[i]);
  }
  return sSortie.pszGet();
}

const wchar_t* pszNombreCSS(CTString& sSortie, double dValeur) {
  const bool bNegatif = dValeur < 0;
  const double dAbsolu = std::fabs(dValeur);
  double dEntier = std::trunc(dAbsolu);
  auto nFraction = static_cast<int64_t>((dAbsolu - dEntier) * 1000000 + 0.5);
  if (nFraction >= 1000000) {
    dEntier += 1;
    nFraction = 0;
  }
  sSortie.nFormate(L"%s%.0f", bNegatif ? L"-" : L"", dEntier);
  if (nFraction != 0) {
    wchar_t szFraction[16];
    std::swprintf(szFraction, 16, L".%06lld", static_cast<long long>(nFraction));
    size_t n = std::wcslen(szFraction);
    while (szFraction[n - 1] == L'0') szFraction[--n] = 0;
    sSortie.Ajoute(szFraction);
  }
  return sSortie.pszGet();
}

int32_t nAjouteEntierFormate(CXYString<wchar_t>& s, int32_t nValeur, int32_t nLargeur, int32_t nModeRemplissage,
                             int32_t nModeCoupe, int32_t nBase) {
  if (nBase < 2 || nBase > 36) nBase = 10;
  wchar_t szChiffres[72];
  const bool bNegatif = nValeur < 0;
  const uint64_t nMagnitude =
      bNegatif ? 0 - static_cast<uint64_t>(static_cast<int64_t>(nValeur)) : static_cast<uint64_t>(nValeur);
  szChiffres[0] = L'-';
  pszUI64ToW(nMagnitude, szChiffres + (bNegatif ? 1 : 0), nBase);
  CTString sTexte(szChiffres);
  const int32_t nLongueur = sTexte.nLongueur();
  if (nLongueur < nLargeur) {
    CTString sZeros;
    sZeros.FixeLongueur(nLargeur - nLongueur, L'0');
    if (nModeRemplissage == 1) {
      sTexte.Insere(sZeros.pszGet(), sZeros.nLongueur(), bNegatif ? 1 : 0);
    } else if (nModeRemplissage == 2) {
      sTexte.Ajoute(sZeros.pszGet());
    }
  } else if (nLongueur > nLargeur && (nModeCoupe == 1 || nModeCoupe == 2)) {
    const int32_t nGardes = nLargeur > 0 ? nLargeur : 0;
    sTexte = nModeCoupe == 1 ? sTexte.Droite(nGardes) : sTexte.Gauche(nGardes);
  }
  return s.nAjoute(sTexte.pszGet(), sTexte.nLongueur());
}

const wchar_t* pszListePolicesCSS(const wchar_t* pszTexte, CTString& sSortie, const IStylePoliceCSS* pParent) {
  sSortie.Vide();
  if (pszTexte == nullptr || *pszTexte == 0) return sSortie.pszGet();
  if (bMarqueNonDefini(pszTexte)) {
    const wchar_t* pszParent = pParent != nullptr ? pParent->vpszFamillePolice() : nullptr;
    if (pszParent == nullptr || *pszParent == 0 || bMarqueNonDefini(pszParent)) return L"initial";
    pszTexte = pszParent;
  }
  if (std::wcscmp(pszTexte, L"inherit") == 0) return L"inherit";
  const CTString sTexte(pszTexte);
  CTString sPartie;
  for (int32_t i = 0; sTexte.bExtraitChaine(i, L',', sPartie); ++i) {
    const wchar_t* pDebut = sPartie.pszGet();
    const wchar_t* pFin = pDebut + sPartie.nLongueur();
    while (pDebut < pFin && bBlanc(*pDebut)) ++pDebut;
    while (pFin > pDebut && bBlanc(pFin[-1])) --pFin;
    while (pDebut < pFin && *pDebut == L'\'') ++pDebut;
    while (pFin > pDebut && pFin[-1] == L'\'') --pFin;
    bool bAvecBlanc = false;
    for (const wchar_t* p = pDebut; p < pFin; ++p) bAvecBlanc = bAvecBlanc || bBlanc(*p);
    if (i > 0) sSortie.Ajoute(L", ");
    if (bAvecBlanc) sSortie.AjouteCaractere(L'\'');
    sSortie.AjouteN(pDebut, static_cast<int32_t>(pFin - pDebut));
    if (bAvecBlanc) sSortie.AjouteCaractere(L'\'');
  }
  return sSortie.pszGet();
}

void InitContexteTexteCSS(stCONTEXTETEXTECSS& stContexte, void* pBuffer) {
  stContexte.pBuffer = pBuffer;
  stContexte.nCompte = 0;
}
