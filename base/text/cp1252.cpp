#include "base/text/cp1252.h"

#include <cstring>
#include <cwchar>

namespace {

// The 0x80-0x9F row; the undefined bytes keep their own value.
constexpr char16_t kRangee80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool bCaractereVersCP1252(wchar_t c, uint8_t* pnOctet) {
  const auto n = static_cast<uint32_t>(c);
  if (n < 0x80 || (n >= 0xA0 && n <= 0xFF)) {
    *pnOctet = static_cast<uint8_t>(n);
    return true;
  }
  // U+0080-U+009F have no byte, including the five that decode from one.
  if (n < 0xA0 || n > 0xFFFF) return false;
  for (int i = 0; i < 32; ++i) {
    if (kRangee80[i] == n) {
      *pnOctet = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

wchar_t cCP1252VersUnicode(uint8_t nOctet) {
  return nOctet >= 0x80 && nOctet < 0xA0 ? static_cast<wchar_t>(kRangee80[nOctet - 0x80]) : static_cast<wchar_t>(nOctet);
}

int32_t nCP1252VersUnicode(const char* pOctets, int32_t n, wchar_t* pszDestination, int32_t nCapacite) {
  if (pOctets == nullptr) return 0;
  if (n < 0) n = static_cast<int32_t>(std::strlen(pOctets)) + 1;
  if (pszDestination == nullptr || nCapacite <= 0) return n;
  if (n > nCapacite) n = nCapacite;
  for (int32_t i = 0; i < n; ++i) pszDestination[i] = cCP1252VersUnicode(static_cast<uint8_t>(pOctets[i]));
  return n;
}

int32_t nUnicodeVersCP1252(const wchar_t* pszTexte, int32_t n, char* pDestination, int32_t nCapacite, char cDefaut,
                           bool* pbDefautUtilise) {
  if (pbDefautUtilise != nullptr) *pbDefautUtilise = false;
  if (pszTexte == nullptr) return 0;
  if (n < 0) n = static_cast<int32_t>(std::wcslen(pszTexte)) + 1;
  if (pDestination == nullptr || nCapacite <= 0) return n;
  if (n > nCapacite) n = nCapacite;
  if (cDefaut == 0) cDefaut = '?';
  for (int32_t i = 0; i < n; ++i) {
    uint8_t b;
    if (bCaractereVersCP1252(pszTexte[i], &b)) {
      pDestination[i] = static_cast<char>(b);
    } else {
      pDestination[i] = cDefaut;
      if (pbDefautUtilise != nullptr) *pbDefautUtilise = true;
    }
  }
  return n;
}
