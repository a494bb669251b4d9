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

namespace {

// The nearest byte of the other page for each upper byte (0x80-0xFF) that
// has no exact equivalent there: the base letter of an accented one, "+",
// "-" or "|" for box drawing, else "?"; never a control byte. Exact
// equivalents are the same in both tables. docs/zip_format.md lists them.
constexpr unsigned char kaOemVersAnsi[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x50, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAC, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x3F, 0x3F, 0x3F, 0x7C, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x7C, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B,
    0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0x2B,
    0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x61, 0xDF, 0x47, 0x70, 0x53, 0x73, 0xB5, 0x74, 0x46, 0x54, 0x4F, 0x64, 0x38, 0x66, 0x65, 0x6E,
    0x3D, 0xB1, 0x3E, 0x3C, 0x7C, 0x7C, 0xF7, 0x7E, 0xB0, 0xB7, 0xB7, 0x76, 0x6E, 0xB2, 0x3F, 0xA0,
};
constexpr unsigned char kaAnsiVersOem[128] = {
    0x3F, 0x3F, 0x2C, 0x9F, 0x22, 0x2E, 0x2B, 0x2B, 0x5E, 0x25, 0x53, 0x3C, 0x4F, 0x3F, 0x5A, 0x3F,
    0x3F, 0x27, 0x27, 0x22, 0x22, 0xFA, 0x2D, 0x2D, 0x7E, 0x54, 0x73, 0x3E, 0x6F, 0x3F, 0x7A, 0x59,
    0xFF, 0xAD, 0x9B, 0x9C, 0x3F, 0x9D, 0x7C, 0x3F, 0x22, 0x63, 0xA6, 0xAE, 0xAA, 0x2D, 0x72, 0x2D,
    0xF8, 0xF1, 0xFD, 0x33, 0x27, 0xE6, 0x3F, 0xFA, 0x2C, 0x31, 0xA7, 0xAF, 0xAC, 0xAB, 0x3F, 0xA8,
    0x41, 0x41, 0x41, 0x41, 0x8E, 0x8F, 0x92, 0x80, 0x45, 0x90, 0x45, 0x45, 0x49, 0x49, 0x49, 0x49,
    0x44, 0xA5, 0x4F, 0x4F, 0x4F, 0x4F, 0x99, 0x78, 0x4F, 0x55, 0x55, 0x55, 0x9A, 0x59, 0x3F, 0xE1,
    0x85, 0xA0, 0x83, 0x61, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0x64, 0xA4, 0x95, 0xA2, 0x93, 0x6F, 0x94, 0xF6, 0x6F, 0x97, 0xA3, 0x96, 0x81, 0x79, 0x3F, 0x98,
};

// Byte by byte through the shared characters, the table for the others;
// pnApproches, when given, receives the count of bytes that had no exact
// equivalent.
std::string sConvertitPage(const std::string& s, const stPage& source, const stPage& cible,
                           const unsigned char (&aProches)[128], size_t* pnApproches) {
  std::string r(s.size(), '\0');
  size_t nApproches = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned char cCible = c;
    if (c >= 0x80) {
      cCible = cible.cOctet(source.cCaractere(c));
      if (cCible == 0) {
        cCible = aProches[c - 0x80];
        ++nApproches;
      }
    }
    r[i] = static_cast<char>(cCible);
  }
  if (pnApproches != nullptr) *pnApproches = nApproches;
  return r;
}

}  // namespace

std::string sAnsiVersOem(const std::string& s, size_t* pnApproches) {
  return sConvertitPage(s, Page1252(), Page437(), kaAnsiVersOem, pnApproches);
}

std::string sOemVersAnsi(const std::string& s, size_t* pnApproches) {
  return sConvertitPage(s, Page437(), Page1252(), kaOemVersAnsi, pnApproches);
}

std::string sVersNomOem(const std::wstring& s, bool* pbPerte) {
  bool bPerte = false;
  const std::string sAnsi = sVersCp1252(s, &bPerte);
  size_t nApproches = 0;
  std::string r = sAnsiVersOem(sAnsi, &nApproches);
  size_t nEuros = 0;
  for (size_t i = 0; i < sAnsi.size(); ++i) {
    if (static_cast<unsigned char>(sAnsi[i]) == 0x80) {
      r[i] = static_cast<char>(0x80);
      ++nEuros;
    }
  }
  // A character of code page 1252 that code page 437 lacks (the euro sign
  // aside, kept as 0x80) would only come back as its nearest form.
  if (nApproches > nEuros) bPerte = true;
  if (pbPerte != nullptr) *pbPerte = bPerte;
  return r;
}
