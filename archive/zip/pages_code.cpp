#include "archive/zip/pages_code.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Upper halves of the two code pages, taken once from the C library's
// converters. A byte a page leaves undefined maps to the same code point,
// so that decoding and re-encoding give the byte back.
struct stPage {
  std::array<wchar_t, 128> haut{};
  std::vector<std::pair<wchar_t, unsigned char>> inverse;  // sorted by character

  explicit stPage(const char* pszNom) {
    iconv_t cd = iconv_open("WCHAR_T", pszNom);
    for (int i = 0; i < 128; ++i) {
      char cOctet = static_cast<char>(0x80 + i);
      wchar_t c = static_cast<wchar_t>(0x80 + i);
      if (cd != reinterpret_cast<iconv_t>(-1)) {
        char* pEntree = &cOctet;
        size_t nEntree = 1;
        wchar_t cSortie = 0;
        char* pSortie = reinterpret_cast<char*>(&cSortie);
        size_t nSortie = sizeof cSortie;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &pEntree, &nEntree, &pSortie, &nSortie) != static_cast<size_t>(-1) && nSortie == 0) c = cSortie;
      }
      haut[i] = c;
      inverse.emplace_back(c, static_cast<unsigned char>(0x80 + i));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    std::sort(inverse.begin(), inverse.end());
  }

  wchar_t cCaractere(unsigned char c) const { return c < 0x80 ? static_cast<wchar_t>(c) : haut[c - 0x80]; }

  // The byte of a character, or 0 when the page lacks it.
  unsigned char cOctet(wchar_t c) const {
    if (c >= 0 && c < 0x80) return static_cast<unsigned char>(c);
    const auto it = std::lower_bound(inverse.begin(), inverse.end(), std::make_pair(c, static_cast<unsigned char>(0)));
    return it != inverse.end() && it->first == c ? it->second : 0;
  }
};

const stPage& Page437() {
  static const stPage page("IBM437");
  return page;
}

const stPage& Page1252() {
  static const stPage page("CP1252");
  return page;
}

std::wstring sDepuisPage(const stPage& page, const char* p, size_t n) {
  std::wstring s(n, L'\0');
  for (size_t i = 0; i < n; ++i) s[i] = page.cCaractere(static_cast<unsigned char>(p[i]));
  return s;
}

std::string sVersPage(const stPage& page, const std::wstring& s, bool* pbPerte) {
  std::string r(s.size(), '\0');
  bool bPerte = false;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i] == 0 ? 0 : page.cOctet(s[i]);
    if (c == 0 && s[i] != 0) {
      c = '?';
      bPerte = true;
    }
    r[i] = static_cast<char>(c);
  }
  if (pbPerte) *pbPerte = bPerte;
  return r;
}

}  // namespace

std::wstring sDepuisUtf8(const char* p, size_t n) {
  std::wstring s;
  s.reserve(n);
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = u[i];
    int nSuite = 0;
    wchar_t cCode = 0;
    wchar_t cMin = 0;
    if (c < 0x80) {
      s.push_back(c);
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      nSuite = 1, cCode = c & 0x1F, cMin = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      nSuite = 2, cCode = c & 0x0F, cMin = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      nSuite = 3, cCode = c & 0x07, cMin = 0x10000;
    } else {
      s.push_back(0xFFFD);
      ++i;
      continue;
    }
    int k = 1;
    for (; k <= nSuite && i + k < n && (u[i + k] & 0xC0) == 0x80; ++k) cCode = (cCode << 6) | (u[i + k] & 0x3F);
    if (k <= nSuite || cCode < cMin || cCode > 0x10FFFF || (cCode >= 0xD800 && cCode <= 0xDFFF)) {
      s.push_back(0xFFFD);
      i += k;
      continue;
    }
    s.push_back(cCode);
    i += k;
  }
  return s;
}

std::string sVersUtf8(const std::wstring& s) {
  std::string r;
  r.reserve(s.size());
  for (wchar_t c : s) {
    auto u = static_cast<uint32_t>(c);
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = 0xFFFD;
    if (u < 0x80) {
      r.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      r.push_back(static_cast<char>(0xC0 | (u >> 6)));
      r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
      r.push_back(static_cast<char>(0xE0 | (u >> 12)));
      r.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      r.push_back(static_cast<char>(0xF0 | (u >> 18)));
      r.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return r;
}

std::wstring sDepuisCp437(const char* p, size_t n) { return sDepuisPage(Page437(), p, n); }

std::wstring sDepuisCp1252(const char* p, size_t n) { return sDepuisPage(Page1252(), p, n); }

std::string sVersCp1252(const std::wstring& s, bool* pbPerte) { return sVersPage(Page1252(), s, pbPerte); }

std::string sAnsiVersOem(const std::string& s) {
  const stPage& ansi = Page1252();
  const stPage& oem = Page437();
  std::string r(s.size(), '\0');
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const unsigned char cOem = c < 0x80 ? c : oem.cOctet(ansi.cCaractere(c));
    r[i] = static_cast<char>(cOem ? cOem : '?');
  }
  return r;
}

std::string sVersNomOem(const std::wstring& s, bool* pbPerte) {
  bool bPerte = false;
  const std::string sAnsi = sVersCp1252(s, &bPerte);
  std::string r = sAnsiVersOem(sAnsi);
  for (size_t i = 0; i < sAnsi.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sAnsi[i]);
    if (c == 0x80) {
      r[i] = static_cast<char>(0x80);
    } else if (c > 0x80 && r[i] == '?') {
      bPerte = true;  // in code page 1252 but not in 437
    }
  }
  if (pbPerte != nullptr) *pbPerte = bPerte;
  return r;
}
