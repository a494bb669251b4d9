#include "engine/base/containers/query_item_keys.h"

#include <cwchar>

#include "base/string/text_helpers.h"
#include "engine/query/query_item.h"

namespace {

const wchar_t* pszOuVide(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

const stRUBRIQUEREQUETE& stRubrique(uint64_t nCle) { return *reinterpret_cast<const stRUBRIQUEREQUETE*>(nCle); }

}  // namespace

uint32_t nHacheRubriqueRequete(uint64_t nCle) {
  uint32_t h = 0;
  for (const wchar_t* p = pszOuVide(stRubrique(nCle).pszNom); *p != 0; ++p) {
    // A character may map to several: the first one counts.
    wchar_t acPlie[4];
    h += static_cast<uint32_t>(nConvertitChaineLocaleW(kMapSansCasseNiAccent, acPlie, 4, p, 1) >= 1 ? acPlie[0] : *p);
  }
  return h;
}

int nCompareRubriqueRequete(uint64_t nCleA, uint64_t nCleB) {
  const stRUBRIQUEREQUETE& a = stRubrique(nCleA);
  const stRUBRIQUEREQUETE& b = stRubrique(nCleB);
  const wchar_t* pszNomA = pszOuVide(a.pszNom);
  const wchar_t* pszNomB = pszOuVide(b.pszNom);
  switch (a.nComparaison & 0x7FFFFFFF) {
    case stRUBRIQUEREQUETE::kComparaisonExacte:
      if (std::wcscmp(pszNomA, pszNomB) != 0) return 1;
      if (a.pszAlias == nullptr) return 0;
      return std::wcscmp(a.pszAlias, pszOuVide(b.pszAlias)) == 0 ? 0 : 1;
    case stRUBRIQUEREQUETE::kComparaisonLinguistique:
      return nCompareChainesLocale(pszNomA, pszNomB, kMapSansCasseNiAccent) == 0 ? 0 : 1;
    default:
      return 1;
  }
}
