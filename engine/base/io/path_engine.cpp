#include "engine/base/io/path_engine.h"

#include <cwchar>
#include <string>

#include "base/file/path.h"

namespace {

bool bSeparateur(wchar_t c) { return c == L'/' || c == L'\\'; }
bool bNonVide(const wchar_t* psz) { return psz != nullptr && psz[0] != 0; }

void Copie(wchar_t* pszSortie, const wchar_t* p, size_t n) {
  if (pszSortie == nullptr) return;
  std::wmemcpy(pszSortie, p, n);
  pszSortie[n] = 0;
}

}  // namespace

void VideTamponChemin(CTamponChemin& st) { LibereTamponChemin(st); }

void CopieTamponChemin(CTamponChemin& stCible, const CTamponChemin& stSource) {
  if (&stCible == &stSource) return;
  std::wmemcpy(stCible.szTexte, stSource.szTexte, kLongueurCheminCourt + 1);
  stCible.sLong = stSource.sLong;
}

void AjouteSeparateurFinalTamponChemin(CTamponChemin& st) {
  const int32_t n = nLongueurTamponChemin(st);
  if (n > 0 && !bSeparateur(pszTexteTamponChemin(st)[n - 1])) AjouteTexteTamponChemin(st, L"/", 1);
}

const wchar_t* pszNomFichierTamponChemin(const CTamponChemin& st) {
  return pszNomFichierDansChemin(pszTexteTamponChemin(st));
}

void ConstruitTamponChemin(CTamponChemin& st, const wchar_t* pszRepertoire, const wchar_t* pszNom,
                           const wchar_t* pszExtension) {
  VideTamponChemin(st);
  const bool bRepertoire = bNonVide(pszRepertoire);
  if (bRepertoire) {
    AffecteTamponChemin(st, pszRepertoire, -1);
    AjouteSeparateurFinalTamponChemin(st);
  }
  if (bNonVide(pszNom)) AjouteTexteTamponChemin(st, bRepertoire && bSeparateur(pszNom[0]) ? pszNom + 1 : pszNom, -1);
  if (bNonVide(pszExtension)) {
    if (pszExtension[0] != L'.') AjouteTexteTamponChemin(st, L".", 1);
    AjouteTexteTamponChemin(st, pszExtension, -1);
  }
}

void vSepareCheminNomExtension(const wchar_t* pszChemin, wchar_t* pszRepertoire, wchar_t* pszNom,
                               wchar_t* pszExtension) {
  std::wstring s = pszChemin != nullptr ? pszChemin : L"";
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  if (s.size() > kTailleSortieSepareChemin - 1) s.clear();
  const size_t nSeparateur = s.rfind(L'/');
  const size_t nFinRepertoire = nSeparateur == std::wstring::npos ? 0 : nSeparateur + 1;
  Copie(pszRepertoire, s.data(), nFinRepertoire);
  const size_t nPoint = s.rfind(L'.');
  const size_t nFinNom = nPoint == std::wstring::npos || nPoint < nFinRepertoire ? s.size() : nPoint;
  Copie(pszNom, s.data() + nFinRepertoire, nFinNom - nFinRepertoire);
  Copie(pszExtension, s.data() + nFinNom, s.size() - nFinNom);
}
