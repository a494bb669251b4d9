#include "richtext/conversion_texte.h"

#include <limits>

#include "base/text/utf.h"
#include "base/value/any_kernel.h"

int32_t nPageCodeHote() { return nPageCodeEffective(kPageCodeCourante); }

std::string sOctetsDepuisTexte(std::wstring_view sTexte, int32_t nPageCode) {
  if (nPageCode == -1) nPageCode = nPageCodeHote();
  if (sTexte.empty() || sTexte.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 4)) return {};
  const auto n = static_cast<int32_t>(sTexte.size());
  const int32_t nTaille = nWideCharToMultiByteEx(nPageCode, 0, sTexte.data(), n, nullptr, 0, nullptr, nullptr);
  if (nTaille <= 0) return {};
  std::string s(static_cast<size_t>(nTaille), '\0');
  const int32_t nEcrits = nWideCharToMultiByteEx(nPageCode, 0, sTexte.data(), n, s.data(), nTaille, nullptr, nullptr);
  s.resize(nEcrits > 0 ? static_cast<size_t>(nEcrits) : 0);
  return s;
}

std::wstring sTexteDepuisOctets(std::string_view sOctets, int32_t nPageCode) {
  if (nPageCode == -1) nPageCode = nPageCodeHote();
  if (sOctets.empty() || sOctets.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return {};
  const auto n = static_cast<int32_t>(sOctets.size());
  const int32_t nTaille = nMultiByteToWideCharEx(nPageCode, 0, sOctets.data(), n, nullptr, 0);
  if (nTaille <= 0) return {};
  std::wstring s(static_cast<size_t>(nTaille), L'\0');
  const int32_t nEcrits = nMultiByteToWideCharEx(nPageCode, 0, sOctets.data(), n, s.data(), nTaille);
  s.resize(nEcrits > 0 ? static_cast<size_t>(nEcrits) : 0);
  return s;
}
