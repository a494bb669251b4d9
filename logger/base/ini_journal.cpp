#include "logger/base/ini_journal.h"

#include <cerrno>
#include <climits>
#include <cwchar>

#include "base/text/utf.h"
#include "engine/base/io/profile.h"

namespace {

constexpr int32_t kTailleEntier = 20;

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

int32_t nLitChaineIni(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszSortie,
                      int32_t nTaille, const wchar_t* pszFichier) {
  return nLitProfil(pszSection, pszCle, pszDefaut, pszSortie, nTaille, pszFichier);
}

bool bEcritChaineIni(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                     const wchar_t* pszFichier) {
  return bEcritProfil(pszSection, pszCle, pszValeur, pszFichier);
}

stENTIERINI stLitEntierIni(const wchar_t* pszSection, const wchar_t* pszCle, int64_t llDefaut,
                           const wchar_t* pszFichier) {
  stENTIERINI st;
  // A marker that no number has tells a missing key from its default.
  constexpr const wchar_t* kAbsent = L"\x1";
  wchar_t szTexte[kTailleEntier];
  nLitChaineIni(pszSection, pszCle, kAbsent, szTexte, kTailleEntier, pszFichier);
  st.bPresent = std::wcscmp(szTexte, kAbsent) != 0 && szTexte[0] != 0;
  if (!st.bPresent) {
    st.llValeur = llDefaut;
    st.bNombre = true;
    return st;
  }
  st.sTexte = szTexte;
  const wchar_t* p = szTexte;
  while (bBlanc(*p)) ++p;
  bool bNegatif = false;
  if (*p == L'+' || *p == L'-') bNegatif = *p++ == L'-';
  const wchar_t* pChiffres = p;
  uint64_t llValeur = 0;
  bool bDeborde = false;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    const uint64_t c = static_cast<uint64_t>(*p - L'0');
    if (llValeur > (static_cast<uint64_t>(INT64_MAX) - c) / 10) bDeborde = true;
    if (!bDeborde) llValeur = llValeur * 10 + c;
  }
  const bool bChiffres = p != pChiffres;
  while (bBlanc(*p)) ++p;
  st.bNombre = bChiffres && *p == 0 && !bDeborde;
  st.llValeur = bDeborde ? INT64_MAX : static_cast<int64_t>(llValeur);
  if (bNegatif) st.llValeur = -st.llValeur;
  return st;
}

int64_t nLitEntierIni(const wchar_t* pszSection, const wchar_t* pszCle, int64_t llDefaut, const wchar_t* pszFichier) {
  return stLitEntierIni(pszSection, pszCle, llDefaut, pszFichier).llValeur;
}

size_t EncodeTexteUTF8(char* pszSortie, size_t nTaille, const wchar_t* pszTexte) {
  if (pszTexte == nullptr || nTaille == 0) return 0;
  size_t n = 0;
  for (const wchar_t* p = pszTexte; *p != 0; ++p) {
    char sz[5];
    const int32_t nOctets = nEncodeCaractereUTF8(static_cast<uint32_t>(*p), sz);
    if (n + static_cast<size_t>(nOctets) + 1 > nTaille) break;
    for (int32_t i = 0; i < nOctets; ++i) pszSortie[n++] = sz[i];
  }
  pszSortie[n] = 0;
  return n;
}
