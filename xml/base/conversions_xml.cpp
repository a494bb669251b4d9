#include "xml/base/conversions_xml.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "base/format/wide_format.h"
#include "base/string/text_helpers.h"
#include "base/text/code_page.h"

namespace {
constexpr int32_t kPageUTF8 = 65001;
}  // namespace

bool nConvertitWVersAAlloue(const wchar_t* pszTexte, int32_t n, char** ppszSortie, int32_t* pnSortie,
                            int32_t nPageCode) {
  *ppszSortie = nullptr;
  *pnSortie = 0;
  if (pszTexte == nullptr) return false;
  if (n < 0) n = static_cast<int32_t>(std::wcslen(pszTexte));
  const int32_t nOctets = n > 0 ? nWideCharToMultiByte(nPageCode, 0, pszTexte, n, nullptr, 0, nullptr, nullptr) : 0;
  if (nOctets <= 0) return false;
  auto* psz = static_cast<char*>(std::malloc(static_cast<size_t>(nOctets) + 1));
  if (psz == nullptr) return false;
  const int32_t nEcrits = nWideCharToMultiByte(nPageCode, 0, pszTexte, n, psz, nOctets, nullptr, nullptr);
  if (nEcrits <= 0) {
    std::free(psz);
    return false;
  }
  psz[nEcrits] = 0;
  *ppszSortie = psz;
  *pnSortie = nEcrits;
  return true;
}

bool nConvertitAVersWAlloue(const char* pszTexte, int32_t n, int32_t nPageCode, wchar_t** ppszSortie,
                            int32_t* pnSortie, uint32_t dwDrapeaux) {
  *ppszSortie = nullptr;
  *pnSortie = 0;
  if (pszTexte == nullptr) return false;
  if (nPageCode != kPageUTF8) dwDrapeaux |= 1;
  if (n < 0) n = static_cast<int32_t>(std::strlen(pszTexte));
  const int32_t nCaracteres = n > 0 ? nMultiByteToWideChar(nPageCode, dwDrapeaux, pszTexte, n, nullptr, 0) : 0;
  if (nCaracteres <= 0) return false;
  auto* psz = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(nCaracteres) + 1) * sizeof(wchar_t)));
  if (psz == nullptr) return false;
  const int32_t nEcrits = nMultiByteToWideChar(nPageCode, dwDrapeaux, pszTexte, n, psz, nCaracteres);
  if (nEcrits <= 0) {
    std::free(psz);
    return false;
  }
  psz[nEcrits] = 0;
  *ppszSortie = psz;
  *pnSortie = nEcrits;
  return true;
}

bool bQueDesChiffres(const wchar_t* pszTexte) {
  for (const wchar_t* p = pszTexte; p != nullptr && *p != 0; ++p) {
    if (*p < L'0' || *p > L'9') return false;
  }
  return true;
}

int nSnprintfTronque(char* pszTampon, size_t nTaille, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = std::vsnprintf(pszTampon, nTaille + 1, pszFormat, args);
  va_end(args);
  pszTampon[nTaille] = 0;
  return n < 0 || static_cast<size_t>(n) > nTaille ? -1 : n;
}

int nSnwprintfTronque(wchar_t* pszTampon, size_t nTaille, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int n = nFormateTexteV(pszTampon, nTaille + 1, pszFormat, args);
  va_end(args);
  pszTampon[nTaille] = 0;
  return n;
}

char* pszUI64ToA(uint64_t nValeur, char* pszDestination, int nBase) {
  if (nBase < 2 || nBase > 36) nBase = 10;
  char ac[65];
  size_t n = 0;
  do {
    const auto nChiffre = static_cast<int>(nValeur % static_cast<uint64_t>(nBase));
    ac[n++] = static_cast<char>(nChiffre < 10 ? '0' + nChiffre : 'a' + nChiffre - 10);
    nValeur /= static_cast<uint64_t>(nBase);
  } while (nValeur != 0);
  for (size_t i = 0; i < n; ++i) pszDestination[i] = ac[n - 1 - i];
  pszDestination[n] = 0;
  return pszDestination;
}

char* pszULToA(uint64_t nValeur, char* pszDestination, int nBase) { return pszUI64ToA(nValeur, pszDestination, nBase); }

char* pszI64ToA(int64_t nValeur, char* pszDestination, int nBase) {
  if (nValeur >= 0) return pszUI64ToA(static_cast<uint64_t>(nValeur), pszDestination, nBase);
  pszDestination[0] = '-';
  pszUI64ToA(0 - static_cast<uint64_t>(nValeur), pszDestination + 1, nBase);
  return pszDestination;
}

size_t nLongueurWN(const wchar_t* pszTexte, size_t n) {
  size_t i = 0;
  while (pszTexte != nullptr && i < n && pszTexte[i] != 0) ++i;
  return i;
}

int32_t nTime32(int32_t* pnTemps) {
  const std::time_t t = std::time(nullptr);
  const int32_t n = t > 0x7FFFFFFF || t < 0 ? -1 : static_cast<int32_t>(t);
  if (pnTemps != nullptr) *pnTemps = n;
  return n;
}

void RemplaceAntislashParSlash(wchar_t* pszTexte) {
  for (wchar_t* p = pszTexte; p != nullptr && *p != 0; ++p) {
    if (*p == L'\\') *p = L'/';
  }
}

std::wstring sFormeSouple(const std::wstring& sTexte) {
  const size_t nDebut = sTexte.find_first_not_of(L" \t\r\n");
  if (nDebut == std::wstring::npos) return {};
  const std::wstring s = sTexte.substr(nDebut, sTexte.find_last_not_of(L" \t\r\n") - nDebut + 1);
  std::wstring sSortie(s.size() * 2 + 1, L'\0');
  const int32_t n = nConvertitChaineLocaleW(kMapSansCasseNiAccent, sSortie.data(), static_cast<int32_t>(sSortie.size()),
                                            s.c_str(), static_cast<int32_t>(s.size()));
  sSortie.resize(n > 0 ? static_cast<size_t>(n) : 0);
  while (!sSortie.empty() && sSortie.back() == 0) sSortie.pop_back();
  return sSortie;
}
