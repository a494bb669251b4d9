#include "base/mask/masque_systeme.h"

#include <cwchar>
#include <utility>

#include "base/mask/masque.h"
#include "base/mask/masque_texte.h"
#include "base/mask/reglages_locaux.h"
#include "base/string/tstring.h"

namespace {

// The twenty integer positions shared by the provider masks: "99 999 999 999
// 999 999", then the decimal placeholder and the decimals when there are any.
void ChiffresFormat(int32_t nDecimales, stMARQUESMASQUE stMarques, CTString& sMasque) {
  const wchar_t g = stMarques.cGroupe;
  sMasque.nFormate(L"99%c999%c999%c999%c999%c999", g, g, g, g, g);
  if (nDecimales > 0) {
    sMasque.AjouteCaractere(stMarques.cDecimale);
    for (int32_t i = 0; i < nDecimales; ++i) sMasque.AjouteCaractere(L'9');
  }
}

void Entoure(const wchar_t* pszMotif, CTString& sMasque) {
  CTString sResultat;
  sResultat.nFormate(pszMotif, sMasque.pszGet());
  sMasque = std::move(sResultat);
}

}  // namespace

void ConstruitMasqueNumeriqueBase(int32_t nChiffres, int32_t nDecimales, stMARQUESMASQUE stMarques, CTString& sMasque) {
  const wchar_t g = stMarques.cGroupe;
  if (nChiffres < 18) {
    sMasque.nFormate(L"+99%c999%c999%c999%c999%c999", g, g, g, g, g);
  } else {
    sMasque = L"+";
    for (int32_t i = 0; i < nChiffres % 3; ++i) sMasque.AjouteCaractere(L'9');
    for (int32_t i = 0; i < nChiffres / 3; ++i) {
      sMasque.AjouteCaractere(g);
      sMasque.Ajoute(L"999");
    }
  }
  if (nDecimales > 0) sMasque.AjouteCaractere(stMarques.cDecimale);
  if (nChiffres >= 0 && nChiffres <= 16) {
    int32_t nRetires = 17 - (nChiffres > 1 ? nChiffres : 1);
    CTString sCoupe;
    for (const wchar_t* p = sMasque.pszGet(); *p != 0; ++p) {
      if (*p == L'9' && nRetires > 0) {
        --nRetires;
      } else {
        sCoupe.AjouteCaractere(*p);
      }
    }
    sMasque = std::move(sCoupe);
  }
  for (int32_t i = 0; i < nDecimales; ++i) sMasque.AjouteCaractere(L'9');
}

void AppliqueFormatMonetairePositif(CTString& sMasque) {
  switch (nReglageMotifMonetairePositif()) {
    case 0:
      Entoure(L"$%s", sMasque);
      break;
    case 1:
      Entoure(L"%s$", sMasque);
      break;
    case 2:
      Entoure(L"$ %s", sMasque);
      break;
    case 3:
      Entoure(L"%s $", sMasque);
      break;
    default:
      sMasque.Ajoute(L" $");
      break;
  }
}

void ConstruitMasqueNombreFormat(const stFORMATNOMBRE& stFormat, int32_t nDecimales, stMARQUESMASQUE stMarques,
                                 CTString& sMasque) {
  ChiffresFormat(nDecimales, stMarques, sMasque);
  switch (stFormat.nMotifNegatif) {
    case 0:
      Entoure(L"(%s)", sMasque);
      break;
    case 2:
      Entoure(L"+ %s", sMasque);
      break;
    case 3:
    case 4:
      Entoure(L"%s +", sMasque);
      break;
    default:
      Entoure(L"+%s", sMasque);
      break;
  }
}

void ConstruitMasqueMonetaireFormat(const stFORMATMONETAIRE& stFormat, stMARQUESMASQUE stMarques, CTString& sMasque) {
  static const wchar_t* const apszNegatifs[16] = {
      L"($%s)", L"-$%s",  L"$-%s",  L"$%s-",  L"(%s$)", L"-%s$",  L"%s-$",   L"%s$-",
      L"-%s $", L"-$ %s", L"%s $-", L"$ %s-", L"$ -%s", L"%s- $", L"($ %s)", L"(%s $)",
  };
  CTString sChiffres;
  ChiffresFormat(stFormat.nDecimales, stMarques, sChiffres);
  const wchar_t* pszPositif;
  switch (stFormat.nMotifPositif) {
    case 0:
      pszPositif = L"$%s";
      break;
    case 1:
      pszPositif = L"%s$";
      break;
    case 3:
      pszPositif = L"%s $";
      break;
    default:
      pszPositif = L"$ %s";
      break;
  }
  CTString sPositif = sChiffres;
  Entoure(pszPositif, sPositif);
  CTString sNegatif;
  if (stFormat.nMotifNegatif >= 0 && stFormat.nMotifNegatif <= 15) {
    sNegatif = sChiffres;
    Entoure(apszNegatifs[stFormat.nMotifNegatif], sNegatif);
  }
  if (bMemeMotifMonetaire(sPositif.pszGet(), sNegatif.pszGet())) {
    // One section: the "+" marks where a negative value's sign goes.
    sNegatif.RemplaceCaractere(L'-', L'+');
    sMasque = std::move(sNegatif);
  } else {
    sMasque.CopieConcatene(sPositif.pszGet(), L";", sNegatif.pszGet());
  }
}

bool bMemeMotifMonetaire(const wchar_t* pszPositif, const wchar_t* pszNegatif) {
  const CTString sPositif = sSansCaracteres(pszPositif, L" ");
  const CTString sNegatif = sSansCaracteres(pszNegatif, L"-() ");
  return sPositif.bEgalSansCasseNiAccent(sNegatif);
}

CTString sSansCaracteres(const wchar_t* psz, const wchar_t* pszRetires) {
  CTString s;
  for (; psz != nullptr && *psz != 0; ++psz) {
    if (std::wcschr(pszRetires, *psz) == nullptr) s.AjouteCaractere(*psz);
  }
  return s;
}

bool bPourcentMultiplie(const wchar_t* pszSection) {
  for (const wchar_t* p = pszSection; *p != 0; ++p) {
    if (*p != L'%') continue;
    if (p[1] == L'%') {
      ++p;
    } else if (p == pszSection || p[-1] != L'\\') {
      return true;
    }
  }
  return false;
}
