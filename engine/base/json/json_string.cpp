// Decoding and comparison of the escaped slices that JSON nodes point to.
// Slices made by the reader are valid; any other slice is read safely, never
// past its length.
#include "engine/base/json/json_reader.h"

namespace {

int nValeurHexa(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The character of a one-letter escape, or -1.
int32_t nEchappementCourt(unsigned char c) {
  switch (c) {
    case '"':
    case '\'':
    case '/':
    case '\\':
      return c;
    case 'b':
      return 8;
    case 'f':
      return 12;
    case 'n':
      return 10;
    case 'r':
      return 13;
    case 't':
      return 9;
    default:
      return -1;
  }
}

constexpr size_t kUtf8Max = 6;

// The bytes a character or escape starting at p announces.
size_t nLongueurAnnoncee(const unsigned char* p, size_t nDispo) {
  if (p[0] == '\\') return nDispo >= 2 && p[1] == 'u' ? 6 : 2;
  if (p[0] < 0xC0) return 1;
  return p[0] < 0xE0 ? 2 : p[0] < 0xF0 ? 3 : p[0] < 0xF8 ? 4 : p[0] < 0xFC ? 5 : 6;
}

// One UTF-8 character of up to 6 bytes among the `nDispo` at p: its code
// point and length, or 0 when it is cut off or not well formed.
size_t nLitUtf8(const unsigned char* p, size_t nDispo, uint32_t& nCode) {
  const unsigned char c = p[0];
  if (c < 0x80) {
    nCode = c;
    return 1;
  }
  if (c < 0xC0) return 0;
  const size_t nSuite = nLongueurAnnoncee(p, nDispo) - 1;
  if (nSuite >= nDispo) return 0;
  nCode = c & (0x3Fu >> nSuite);
  for (size_t i = 1; i <= nSuite; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    nCode = (nCode << 6) | (p[i] & 0x3F);
  }
  return nSuite + 1;
}

// A "\u" escape at p (and the low half of a pair after it) among `nDispo`
// bytes: its code point and length, or 0 when it is cut off.
size_t nLitEchappementU(const unsigned char* p, size_t nDispo, uint32_t& nCode) {
  if (nDispo < 6) return 0;
  nCode = nLitHexa4(reinterpret_cast<const char*>(p + 2));
  if (nCode >= 0xD800 && nCode <= 0xDBFF && nDispo >= 12 && p[6] == '\\' && p[7] == 'u') {
    const uint32_t nBas = nLitHexa4(reinterpret_cast<const char*>(p + 8));
    if (nBas >= 0xDC00 && nBas <= 0xDFFF) {
      nCode = 0x10000 + (nCode - 0xD800) * 1024 + (nBas - 0xDC00);
      return 12;
    }
  }
  return 6;
}

// The next character of an escaped slice: its code point and length in the
// slice, or 0 for a stray or cut-off byte sequence or escape.
size_t nLitCaractere(const unsigned char* p, size_t nDispo, uint32_t& nCode) {
  if (p[0] != '\\') return nLitUtf8(p, nDispo, nCode);
  if (nDispo < 2) return 0;
  if (p[1] == 'u') return nLitEchappementU(p, nDispo, nCode);
  const int32_t nCourt = nEchappementCourt(p[1]);
  if (nCourt < 0) return 0;
  nCode = static_cast<uint32_t>(nCourt);
  return 2;
}

}  // namespace

uint32_t nLitHexa4(const char* p) {
  uint32_t nValeur = 0;
  for (int i = 0; i < 4; ++i) {
    const int nChiffre = nValeurHexa(static_cast<unsigned char>(p[i]));
    nValeur = nValeur * 16 + static_cast<uint32_t>(nChiffre < 0 ? 0 : nChiffre);
  }
  return nValeur;
}

size_t DecodeChaineJSON(const char* pTexte, uint32_t nLongueur, wchar_t* pszSortie) {
  const auto* p = reinterpret_cast<const unsigned char*>(pTexte);
  const unsigned char* pFin = p + nLongueur;
  size_t nSortie = 0;
  while (p < pFin) {
    const auto nDispo = static_cast<size_t>(pFin - p);
    uint32_t nCode;
    const size_t nLu = nLitCaractere(p, nDispo, nCode);
    if (nLu != 0) {
      pszSortie[nSortie++] = static_cast<wchar_t>(nCode);
      p += nLu;
      continue;
    }
    // A stray byte is replaced and skipped; a sequence cut off by the end of
    // the slice is replaced and ends it.
    pszSortie[nSortie++] = L'?';
    if (nLongueurAnnoncee(p, nDispo) > nDispo) break;
    ++p;
  }
  return nSortie;
}

bool bEgalNomJSON(const char* pTexte, uint32_t nLongueur, const char* pszNom) {
  const auto* p = reinterpret_cast<const unsigned char*>(pTexte);
  const unsigned char* pFin = p + nLongueur;
  const auto* pNom = reinterpret_cast<const unsigned char*>(pszNom);
  while (p < pFin) {
    if (*pNom == 0) return false;
    if (*p != '\\') {
      if (*p++ != *pNom++) return false;
      continue;
    }
    const bool bUnicode = p + 1 < pFin && p[1] == 'u';
    uint32_t nCode;
    const size_t nLu = nLitCaractere(p, static_cast<size_t>(pFin - p), nCode);
    if (nLu == 0) return false;
    p += nLu;
    // A "\u" escape stands for a whole character of the name, a short escape
    // for one byte.
    uint32_t nCodeNom = *pNom;
    const size_t nLuNom = bUnicode ? nLitUtf8(pNom, kUtf8Max, nCodeNom) : 1;
    if (nLuNom == 0 || nCodeNom != nCode) return false;
    pNom += nLuNom;
  }
  return *pNom == 0;
}
