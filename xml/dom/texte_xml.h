// Text conversions at the boundary between libxml2 (UTF-8) and the
// language (wide text, one code point per character).
#pragma once

#include <string>

// UTF-8 form of a wide text; null gives the empty text.
std::string sVersUTF8(const wchar_t* pszTexte);
std::string sVersUTF8(const std::wstring& sTexte);
// Wide form of UTF-8 bytes; null gives the empty text.
std::wstring sDepuisUTF8(const char* pszTexte);
std::wstring sDepuisUTF8(const char* pTexte, size_t nOctets);
// Wide form of Windows-1252 text (libxml2's messages, declared names).
std::wstring sDepuis1252(const char* pszTexte);
