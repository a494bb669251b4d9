// Test helper: checks the message inserts of a resource text, so that a
// typing slip in a data file ("%1!d" without its closing mark, an unknown
// conversion, one insert read with two conversions) fails a test instead of
// reading the wrong argument when the error is raised.
#pragma once

#include <cwctype>
#include <map>
#include <string>

// An empty text when every insert is well formed, else what is wrong.
inline std::string sErreurInserts(const std::wstring& sTexte) {
  static const wchar_t* const kapszConversions[] = {L"d", L"u", L"lld", L"llu", L"S", L"s"};
  std::map<int, std::wstring> conversions;
  for (size_t i = 0; i < sTexte.size(); ++i) {
    if (sTexte[i] != L'%') continue;
    if (i + 1 < sTexte.size() && sTexte[i + 1] == L'%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    int nInsert = 0;
    while (j < sTexte.size() && std::iswdigit(sTexte[j]) && nInsert < 100) nInsert = nInsert * 10 + (sTexte[j++] - L'0');
    if (nInsert < 1 || nInsert > 99) return "a lone % at " + std::to_string(i);
    std::wstring sConversion = L"s";
    if (j < sTexte.size() && sTexte[j] == L'!') {
      const size_t nFin = sTexte.find(L'!', j + 1);
      if (nFin == std::wstring::npos) return "insert " + std::to_string(nInsert) + " has no closing !";
      sConversion = sTexte.substr(j + 1, nFin - j - 1);
      bool bConnue = false;
      for (const wchar_t* psz : kapszConversions) bConnue = bConnue || sConversion == psz;
      if (!bConnue) return "insert " + std::to_string(nInsert) + " has an unknown conversion";
      j = nFin + 1;
    }
    auto [it, bNouveau] = conversions.emplace(nInsert, sConversion);
    if (!bNouveau && it->second != sConversion) return "insert " + std::to_string(nInsert) + " has two conversions";
    i = j - 1;
  }
  return {};
}
