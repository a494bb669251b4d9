// Text encodings of zip names and comments: UTF-8, code page 437 (the zip
// format's 8-bit default) and code page 1252 (the system's default 8-bit
// code page). Decoding never fails: bytes that are not valid UTF-8 become
// U+FFFD. Encoding to an 8-bit page writes "?" for a character the page lacks.
#pragma once

#include <cstddef>
#include <string>

std::wstring sDepuisUtf8(const char* p, size_t n);
std::wstring sDepuisCp437(const char* p, size_t n);
std::wstring sDepuisCp1252(const char* p, size_t n);
std::string sVersUtf8(const std::wstring& s);
// pbPerte, when given, tells whether some character had no equivalent.
std::string sVersCp1252(const std::wstring& s, bool* pbPerte = nullptr);
// Code page 1252 text to code page 437 and back, byte by byte: through the
// characters both pages share, a character the other page lacks taking its
// nearest form there (base letter, "+", "-" or "|" for box drawing, else
// "?"). pnApproches, when given, receives how many bytes took a nearest
// form rather than an exact one, for callers that must not lose any.
std::string sAnsiVersOem(const std::string& s, size_t* pnApproches = nullptr);
std::string sOemVersAnsi(const std::string& s, size_t* pnApproches = nullptr);
// The 8-bit form of a zip name or comment: code page 1252, then 437; a byte
// that was 0x80 (the euro sign) in code page 1252 stays 0x80. pbPerte, when
// given, tells whether some character had no place in the 8-bit form.
std::string sVersNomOem(const std::wstring& s, bool* pbPerte = nullptr);
