#include "logger/base/chemin_fs.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "archive/zip/pages_code.h"

namespace {

// Backslashes to '/', trailing white space removed.
std::wstring sNormalise(const wchar_t* psz) {
  std::wstring s = psz;
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
  return s;
}

// "X:" or "//server/share"; empty for other paths.
std::wstring sPrefixeRacine(const std::wstring& s) {
  if (s.size() >= 2 && s[1] == L':') return s.substr(0, 2);
  if (s.size() > 2 && s[0] == L'/' && s[1] == L'/') {
    const size_t nServeur = s.find(L'/', 2);
    if (nServeur == std::wstring::npos || nServeur == 2) return {};
    const size_t nPartage = s.find(L'/', nServeur + 1);
    if (nPartage == nServeur + 1) return {};
    return s.substr(0, nPartage);
  }
  return {};
}

}  // namespace

CXYString<wchar_t>& VersChaineTamponChemin(const CFSPath& st, CXYString<wchar_t>& sChaine) {
  sChaine = CXYString<wchar_t>(pszTexteTamponChemin(st));
  return sChaine;
}

bool bCheminExecutableTamponChemin(CFSPath& st) {
  InitTamponChemin(st, L"");
  char* psz = ::realpath("/proc/self/exe", nullptr);
  if (psz == nullptr) return false;
  const std::wstring s = sDepuisUtf8(psz, std::strlen(psz));
  std::free(psz);
  AffecteTamponChemin(st, s.c_str(), static_cast<int32_t>(s.size()));
  return true;
}

bool bCheminRelatifTamponChemin(CFSPath& stResultat, const wchar_t* pszCible, const wchar_t* pszBase,
                                bool bArretRacine) {
  if (pszBase == nullptr || *pszBase == 0) {
    const wchar_t* psz = pszCible != nullptr ? pszCible : L"";
    AffecteTamponChemin(stResultat, psz, static_cast<int32_t>(std::wcslen(psz)));
    return true;
  }
  const std::wstring sCible = sNormalise(pszCible != nullptr ? pszCible : L"");
  std::wstring sBase = sNormalise(pszBase);
  if (sBase.empty() || sBase.back() != L'/') sBase += L'/';
  std::wstring sRacine = sPrefixeRacine(sBase);
  if (!sRacine.empty()) {
    sRacine += L'/';
    if (sCible.rfind(sRacine, 0) != 0) return false;
  }
  int32_t k = 1;
  for (;;) {
    const bool bPrefixe = sCible.rfind(sBase, 0) == 0;
    const bool bEgal = !sBase.empty() && sBase.back() == L'/' && sBase.compare(0, sBase.size() - 1, sCible) == 0;
    if (bPrefixe || bEgal) break;
    if (!sBase.empty() && sBase.back() == L'/') sBase.pop_back();
    const size_t n = sBase.rfind(L'/');
    sBase.resize(n == std::wstring::npos ? 0 : n + 1);
    ++k;
    if (bArretRacine && sBase == sRacine) return false;
  }
  std::wstring s;
  if (k == 1) {
    s = L".";
  } else {
    for (int32_t i = 1; i < k; ++i) s += L"../";
  }
  if (sCible.size() >= sBase.size()) {
    const std::wstring sReste = sCible.substr(sBase.size());
    if (!sReste.empty()) {
      if (s.back() != L'/') s += L'/';
      s += sReste;
    }
  }
  AffecteTamponChemin(stResultat, s.c_str(), static_cast<int32_t>(s.size()));
  return true;
}
