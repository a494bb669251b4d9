// Lists exchanged with the language: items separated by CR LF.
#pragma once

#include <cwchar>
#include <string>

inline constexpr wchar_t kFinLigneListe[] = L"\r\n";

// Calls f on every CR LF separated item of the list, empty items included;
// a null list is one empty item.
template <class F>
void PourChaqueNom(const wchar_t* pszListe, F f) {
  const wchar_t* p = pszListe != nullptr ? pszListe : L"";
  for (;;) {
    const wchar_t* pszFin = std::wcsstr(p, kFinLigneListe);
    f(std::wstring(p, pszFin != nullptr ? static_cast<size_t>(pszFin - p) : std::wcslen(p)));
    if (pszFin == nullptr) return;
    p = pszFin + 2;
  }
}
