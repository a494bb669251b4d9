#include "xml/dom/texte_xml.h"

#include <cstring>

#include "base/text/code_page.h"
#include "base/text/utf.h"

std::string sVersUTF8(const wchar_t* pszTexte) {
  if (pszTexte == nullptr || *pszTexte == 0) return {};
  const int32_t nLongueur = nLongueurW(pszTexte);
  std::string s(static_cast<size_t>(nTailleUTF8(pszTexte, nLongueur)), '\0');
  const int32_t n = nUTF32VersUTF8(s.data(), static_cast<int32_t>(s.size()), pszTexte, nLongueur);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

std::string sVersUTF8(const std::wstring& sTexte) { return sVersUTF8(sTexte.c_str()); }

std::wstring sDepuisUTF8(const char* pTexte, size_t nOctets) {
  if (pTexte == nullptr || nOctets == 0) return {};
  const auto nLongueur = static_cast<int32_t>(nOctets);
  std::wstring s(static_cast<size_t>(nTailleUTF32DepuisUTF8(pTexte, nLongueur)), L'\0');
  const int32_t n = nUTF8VersUTF32(s.data(), static_cast<int32_t>(s.size()), pTexte, nLongueur);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

std::wstring sDepuisUTF8(const char* pszTexte) {
  return pszTexte == nullptr ? std::wstring() : sDepuisUTF8(pszTexte, std::strlen(pszTexte));
}

std::wstring sDepuis1252(const char* pszTexte) {
  if (pszTexte == nullptr || *pszTexte == 0) return {};
  const int32_t n = nMultiByteToWideChar(1252, 0, pszTexte, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring s(static_cast<size_t>(n), L'\0');
  nMultiByteToWideChar(1252, 0, pszTexte, -1, s.data(), n);
  s.resize(static_cast<size_t>(n - 1));
  return s;
}
