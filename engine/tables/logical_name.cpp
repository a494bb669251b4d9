#include "engine/tables/logical_name.h"

#include <algorithm>

#include "base/string/text_helpers.h"

std::wstring sNomLogique(const wchar_t* pszNom) {
  if (pszNom == nullptr || *pszNom == 0) return {};
  wchar_t szNom[kLongueurNomLogique + 1];
  const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, szNom, static_cast<int32_t>(kLongueurNomLogique),
                                            pszNom, -1);
  if (n <= 0) return {};
  const size_t nGarde = std::min<size_t>(static_cast<size_t>(n), kLongueurNomLogique);
  std::wstring s(szNom, nGarde);
  // The conversion may count the terminator among what it wrote.
  while (!s.empty() && s.back() == 0) s.pop_back();
  return s;
}
