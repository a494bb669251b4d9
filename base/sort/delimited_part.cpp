#include "base/sort/delimited_part.h"

#include <cwchar>

namespace {

// First occurrence of the separator within [pszDebut, pszFin), or null.
const wchar_t* pszChercheSeparateur(const wchar_t* pszDebut, const wchar_t* pszFin, const wchar_t* pszSeparateur,
                                    int64_t nLongueurSeparateur) {
  const wchar_t* pszDernier = pszFin - nLongueurSeparateur;
  for (const wchar_t* p = pszDebut; p <= pszDernier; ++p) {
    p = std::wmemchr(p, pszSeparateur[0], static_cast<size_t>(pszDernier - p + 1));
    if (p == nullptr) return nullptr;
    if (std::wmemcmp(p, pszSeparateur, static_cast<size_t>(nLongueurSeparateur)) == 0) return p;
  }
  return nullptr;
}

}  // namespace

bool bCherchePartieDelimitee(int64_t nPartie, const wchar_t* pszTexte, int64_t nBorne, const wchar_t* pszSeparateur,
                             const wchar_t** ppszDebut, int64_t* pnLongueur) {
  if (pszTexte == nullptr || nPartie < 0) return false;
  if (nBorne < 0) nBorne = 0;
  // The bound counts characters of the text; the text ends at its NUL if that
  // comes first.
  const wchar_t* pszFin = pszTexte;
  while (pszFin - pszTexte < nBorne && *pszFin != L'\0') ++pszFin;

  const int64_t nLongueurSeparateur =
      pszSeparateur == nullptr ? 0 : static_cast<int64_t>(std::wcslen(pszSeparateur));
  const wchar_t* pszPartie = pszTexte;
  const wchar_t* pszTrouve = nLongueurSeparateur == 0
                                 ? nullptr
                                 : pszChercheSeparateur(pszPartie, pszFin, pszSeparateur, nLongueurSeparateur);
  int64_t nSautees = 0;
  while (pszTrouve != nullptr && nSautees < nPartie) {
    pszPartie = pszTrouve + nLongueurSeparateur;
    ++nSautees;
    pszTrouve = pszChercheSeparateur(pszPartie, pszFin, pszSeparateur, nLongueurSeparateur);
  }
  if (nSautees < nPartie) return false;
  *ppszDebut = pszPartie;
  *pnLongueur = (pszTrouve != nullptr ? pszTrouve : pszFin) - pszPartie;
  return true;
}
