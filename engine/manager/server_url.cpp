#include "engine/manager/server_url.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

constexpr wchar_t kSchemaClair[] = L"kqcs://";
constexpr wchar_t kSchemaChiffre[] = L"ckqcs://";

bool bCommencePar(const wchar_t* psz, const wchar_t* pszDebut) {
  return std::wcsncmp(psz, pszDebut, std::wcslen(pszDebut)) == 0;
}

}  // namespace

int32_t nSchemaURLServeur(const wchar_t* pszURL, std::wstring& sSuite) {
  if (pszURL == nullptr) return 0;
  if (bCommencePar(pszURL, kSchemaClair)) {
    sSuite = pszURL + std::wcslen(kSchemaClair);
    return 1;
  }
  if (bCommencePar(pszURL, kSchemaChiffre)) {
    sSuite = pszURL + std::wcslen(kSchemaChiffre);
    return 2;
  }
  return 0;
}

stURLSERVEUR stDecoupeURLServeur(const std::wstring& sTexte) {
  stURLSERVEUR st;
  std::wstring sHote = sTexte;
  const size_t nArobase = sTexte.find(L'@');
  if (nArobase != std::wstring::npos) {
    const std::wstring sUtilisateur = sTexte.substr(0, nArobase);
    const size_t nDeuxPoints = sUtilisateur.find(L':');
    st.sUtilisateur = sUtilisateur.substr(0, nDeuxPoints);
    if (nDeuxPoints != std::wstring::npos) st.sMotDePasse = sUtilisateur.substr(nDeuxPoints + 1);
    sHote = sTexte.substr(nArobase + 1);
  } else {
    st.sUtilisateur = L"admin";
  }
  // At most three segments: address, database, rest (up to the next slash).
  std::vector<std::wstring> segments;
  for (size_t n = 0; n <= sHote.size() && segments.size() < 3;) {
    const size_t nFin = std::min(sHote.find(L'/', n), sHote.size());
    if (nFin > n) segments.push_back(sHote.substr(n, nFin - n));
    n = nFin + 1;
  }
  const std::wstring sAdresse = segments.empty() ? std::wstring() : segments[0];
  const size_t nDeuxPoints = sAdresse.find(L':');
  st.sHote = sAdresse.substr(0, nDeuxPoints);
  st.nPort = kPortServeurDefaut;
  if (nDeuxPoints != std::wstring::npos && nDeuxPoints + 1 < sAdresse.size()) {
    st.nPort = static_cast<int32_t>(std::wcstol(sAdresse.c_str() + nDeuxPoints + 1, nullptr, 10));
  }
  if (segments.size() > 1) st.sBase = segments[1];
  if (segments.size() > 2) st.sReste = segments[2];
  return st;
}

std::wstring sTexteDechiffre(const std::vector<uint8_t>& octets) {
  std::wstring s(octets.size() / sizeof(wchar_t), L'\0');
  if (!s.empty()) std::memcpy(s.data(), octets.data(), s.size() * sizeof(wchar_t));
  // The text ends at its first NUL, as a C text would.
  s.resize(std::wcslen(s.c_str()));
  return s;
}
