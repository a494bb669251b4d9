#include "base/string/nom_standard.h"

#include "base/string/text_helpers.h"

bool bCalculeNomStandard(const wchar_t* pszNom, CXYString<wchar_t>& sNomStandard) {
  sNomStandard.Vide();
  const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, nullptr, 0, pszNom, -1);
  if (n <= 0) return true;
  if (!bSucces(sNomStandard.nSetTaille(n))) return false;
  const int32_t nEcrits = nConvertitChaineLocaleW(kMapSansCasseNiAccent, sNomStandard.pGetTampon(), n, pszNom, -1);
  sNomStandard.Tronque(nEcrits);
  return true;
}
