#include "base/text/utf.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/text/code_page.h"

int32_t nLongueurSequenceUTF8(uint8_t nPremierOctet) {
  if (nPremierOctet < 0x80) return 1;
  if (nPremierOctet < 0xC0) return 0;
  if (nPremierOctet < 0xE0) return 2;
  if (nPremierOctet < 0xF0) return 3;
  if (nPremierOctet < 0xF8) return 4;
  if (nPremierOctet < 0xFC) return 5;
  return 6;
}

namespace {

constexpr uint32_t kMaxUnicode = 0x10FFFF;
constexpr char kRemplacement = '?';
constexpr int32_t kTailleMaxTexte = 0x7FFFFEFF;

int32_t nLongueurEffectiveW(const wchar_t* psz, int32_t n) {
  if (n >= 0) return psz == nullptr ? 0 : n;
  return psz == nullptr ? 0 : static_cast<int32_t>(std::wcslen(psz)) + 1;
}
int32_t nLongueurEffectiveA(const char* psz, int32_t n) {
  if (n >= 0) return psz == nullptr ? 0 : n;
  return psz == nullptr ? 0 : static_cast<int32_t>(std::strlen(psz)) + 1;
}
int32_t nLongueurEffective16(const char16_t* psz, int32_t n) {
  if (n >= 0) return psz == nullptr ? 0 : n;
  if (psz == nullptr) return 0;
  int32_t i = 0;
  while (psz[i] != 0) ++i;
  return i + 1;
}

int32_t nTailleCaractereUTF8(uint32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return c <= kMaxUnicode ? 4 : 1;
}

// Decodes one sequence within n bytes (n >= 1): *pnConsomme receives the
// bytes used; a sequence longer than n answers "?" with nothing consumed
// (*pnConsomme = 0).
uint32_t nDecode(const uint8_t* p, int64_t n, int32_t* pnConsomme) {
  const int32_t nSeq = nLongueurSequenceUTF8(p[0]);
  if (nSeq == 1) {
    *pnConsomme = 1;
    return p[0];
  }
  if (nSeq == 0) {
    *pnConsomme = 1;
    return kRemplacement;
  }
  // A zero byte ends the sequence early: stop before it.
  int32_t nDisponible = 1;
  while (nDisponible < nSeq && nDisponible < n && p[nDisponible] != 0) ++nDisponible;
  if (nDisponible < nSeq && nDisponible == n) {
    *pnConsomme = 0;
    return kRemplacement;
  }
  uint32_t c = p[0] & (0x7Fu >> nSeq);
  for (int32_t i = 1; i < nDisponible; ++i) c = (c << 6) | (p[i] & 0x3Fu);
  *pnConsomme = nDisponible;
  return c;
}

// UTF-16 reading over units fetched by a callable (which may swap bytes or
// read unaligned storage).
template <class FnUnite>
int32_t nDecodeUTF16(int32_t nUnites, FnUnite fnUnite, wchar_t* pszDestination, int32_t nCapacite) {
  int32_t nEcrits = 0;
  for (int32_t i = 0; i < nUnites;) {
    uint32_t c = fnUnite(i++);
    if (c >= 0xD800 && c <= 0xDBFF && i < nUnites) {
      const uint32_t b = fnUnite(i);
      if (b >= 0xDC00 && b <= 0xDFFF) {
        c = c * 1024 + b - 0x35FDC00;
        ++i;
      }
    }
    if (nCapacite > 0) {
      if (nEcrits >= nCapacite) break;
      pszDestination[nEcrits] = static_cast<wchar_t>(c);
    }
    ++nEcrits;
  }
  return nEcrits;
}

// UTF-16 writing through a callable; a pair is written only when it fits
// whole. Values without a UTF-16 form (above 0x10FFFF) become "?".
template <class FnEcrit>
int32_t nEncodeUTF16(const wchar_t* pszSource, int32_t nLongueur, int32_t nCapacite, FnEcrit fnEcrit) {
  int32_t nUnites = 0;
  for (int32_t i = 0; i < nLongueur; ++i) {
    uint32_t c = static_cast<uint32_t>(pszSource[i]);
    if (c > kMaxUnicode) c = kRemplacement;
    const int32_t nTaille = c >= 0x10000 ? 2 : 1;
    if (nCapacite > 0) {
      if (nUnites + nTaille > nCapacite) break;
      if (nTaille == 2) {
        fnEcrit(nUnites, static_cast<char16_t>(0xD7C0 + (c >> 10)));
        fnEcrit(nUnites + 1, static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      } else {
        fnEcrit(nUnites, static_cast<char16_t>(c));
      }
    }
    nUnites += nTaille;
  }
  return nUnites;
}

uint16_t nInverse16(uint16_t n) { return static_cast<uint16_t>((n >> 8) | (n << 8)); }
uint32_t nInverse32(uint32_t n) { return __builtin_bswap32(n); }

bool bAligne(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 3) == 0; }

template <class C>
bool bEstLettre(C c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
template <class C>
bool bEstBlanc(C c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

double dLit(const char* psz, char** ppszFin) { return std::strtod(psz, ppszFin); }
double dLit(const wchar_t* psz, wchar_t** ppszFin) { return std::wcstod(psz, ppszFin); }

template <class C>
double dTexteVersReelT(const C* pszTexte, const C** ppszFin) {
  if (ppszFin != nullptr) *ppszFin = pszTexte;
  if (pszTexte == nullptr) return 0;
  const C* p = pszTexte;
  while (bEstBlanc(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  if (*p == 0 || bEstLettre(*p) || (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) return 0;
  const C* pD = p;
  while (*pD != 0 && *pD != 'D' && *pD != 'd') ++pD;
  C* pszFin = nullptr;
  double d;
  if (*pD == 0) {
    d = dLit(pszTexte, &pszFin);
    if (ppszFin != nullptr) *ppszFin = pszFin;
    return d;
  }
  // Read from a copy in which the exponent letter is "E"; only the part up to
  // the letter and what can follow it matters, but the copy keeps the whole
  // text so that the end pointer maps back one to one.
  constexpr size_t kLocal = 30;
  const size_t n = static_cast<size_t>(pD - pszTexte);
  size_t nTotal = n;
  while (pszTexte[nTotal] != 0) ++nTotal;
  C aLocal[kLocal];
  C* pCopie = nTotal < kLocal ? aLocal : static_cast<C*>(std::malloc((nTotal + 1) * sizeof(C)));
  if (pCopie == nullptr) return 0;
  std::memcpy(pCopie, pszTexte, (nTotal + 1) * sizeof(C));
  pCopie[n] = 'E';
  d = dLit(pCopie, &pszFin);
  if (ppszFin != nullptr) *ppszFin = pszTexte + (pszFin - pCopie);
  if (pCopie != aLocal) std::free(pCopie);
  return d;
}

}  // namespace

int32_t nEncodeCaractereUTF8(uint32_t c, char* pszSortie) {
  auto* p = reinterpret_cast<uint8_t*>(pszSortie);
  int32_t n;
  if (c < 0x80) {
    p[0] = static_cast<uint8_t>(c);
    n = 1;
  } else if (c < 0x800) {
    p[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
    p[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    n = 2;
  } else if (c < 0x10000) {
    p[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    p[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    p[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    n = 3;
  } else if (c <= kMaxUnicode) {
    p[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
    p[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
    p[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    p[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    n = 4;
  } else {
    p[0] = kRemplacement;
    n = 1;
  }
  p[n] = 0;
  return n;
}

uint32_t nDecodeCaractereUTF8(const char*& pszCurseur) {
  // The zero byte stops any sequence, so the text's terminator bounds it.
  int32_t nConsomme;
  const uint32_t c = nDecode(reinterpret_cast<const uint8_t*>(pszCurseur), 6, &nConsomme);
  pszCurseur += nConsomme;
  return c;
}

uint32_t nDecodeCaractereUTF8N(const char*& pszCurseur, int64_t& nRestant) {
  if (nRestant <= 0) {
    nRestant = 0;
    return kRemplacement;
  }
  int32_t nConsomme;
  const uint32_t c = nDecode(reinterpret_cast<const uint8_t*>(pszCurseur), nRestant, &nConsomme);
  if (nConsomme == 0) {
    nRestant = 0;
    return c;
  }
  pszCurseur += nConsomme;
  nRestant -= nConsomme;
  return c;
}

int32_t nUTF32VersUTF8(char* pszDestination, int32_t nTaille, const wchar_t* pszSource, int32_t nLongueur) {
  if (nTaille < 1 || pszSource == nullptr || pszDestination == nullptr) return 0;
  nLongueur = nLongueurEffectiveW(pszSource, nLongueur);
  int32_t nEcrits = 0;
  char aSequence[5];
  for (int32_t i = 0; i < nLongueur; ++i) {
    const uint32_t c = static_cast<uint32_t>(pszSource[i]);
    const int32_t n = nTailleCaractereUTF8(c);
    if (n > nTaille - nEcrits) break;
    if (n == 1) {
      pszDestination[nEcrits] = c < 0x80 ? static_cast<char>(c) : kRemplacement;
    } else {
      nEncodeCaractereUTF8(c, aSequence);
      std::memcpy(pszDestination + nEcrits, aSequence, static_cast<size_t>(n));
    }
    nEcrits += n;
  }
  return nEcrits;
}

int32_t nTailleUTF8(const wchar_t* pszSource, int32_t nLongueur) {
  nLongueur = nLongueurEffectiveW(pszSource, nLongueur);
  int64_t nTotal = 0;
  for (int32_t i = 0; i < nLongueur; ++i) nTotal += nTailleCaractereUTF8(static_cast<uint32_t>(pszSource[i]));
  return nTotal > kTailleMaxTexte ? kTailleMaxTexte : static_cast<int32_t>(nTotal);
}

int32_t nUTF8VersUTF32(wchar_t* pszDestination, int32_t nCapacite, const char* pszSource, int32_t nLongueur) {
  if (nCapacite < 1 || pszDestination == nullptr) return 0;
  int64_t nRestant = nLongueurEffectiveA(pszSource, nLongueur);
  const char* p = pszSource;
  int32_t nEcrits = 0;
  while (nRestant > 0 && nEcrits < nCapacite) {
    pszDestination[nEcrits++] = static_cast<wchar_t>(nDecodeCaractereUTF8N(p, nRestant));
  }
  return nEcrits;
}

int32_t nTailleUTF32DepuisUTF8(const char* pszSource, int32_t nLongueur) {
  int64_t nRestant = nLongueurEffectiveA(pszSource, nLongueur);
  const char* p = pszSource;
  int32_t n = 0;
  while (nRestant > 0) {
    nDecodeCaractereUTF8N(p, nRestant);
    ++n;
  }
  return n;
}

int32_t nNbCaracteresUTF8(const char* pszSource, int32_t nLongueur) {
  nLongueur = nLongueurEffectiveA(pszSource, nLongueur);
  int32_t n = 0;
  for (int32_t i = 0; i < nLongueur; ++i) {
    const auto b = static_cast<uint8_t>(pszSource[i]);
    if (b < 0x80 || b > 0xBF) ++n;
  }
  return n;
}

int32_t nUTF32VersUTF16(const wchar_t* pszSource, int32_t nLongueur, char16_t* pszDestination, int32_t nCapacite) {
  nLongueur = nLongueurEffectiveW(pszSource, nLongueur);
  if (pszDestination == nullptr) nCapacite = 0;
  return nEncodeUTF16(pszSource, nLongueur, nCapacite, [&](int32_t i, char16_t u) { pszDestination[i] = u; });
}

int32_t nUTF16VersUTF32(const char16_t* pszSource, int32_t nLongueur, wchar_t* pszDestination, int32_t nCapacite) {
  nLongueur = nLongueurEffective16(pszSource, nLongueur);
  if (pszDestination == nullptr) nCapacite = 0;
  return nDecodeUTF16(nLongueur, [&](int32_t i) -> uint32_t { return pszSource[i]; }, pszDestination, nCapacite);
}

int32_t nTailleUTF16DepuisUTF8(const char* pszSource, int32_t nLongueur) {
  int64_t nRestant = nLongueurEffectiveA(pszSource, nLongueur);
  const char* p = pszSource;
  int32_t n = 0;
  while (nRestant > 0) {
    const uint32_t c = nDecodeCaractereUTF8N(p, nRestant);
    n += c >= 0x10000 && c <= kMaxUnicode ? 2 : 1;
  }
  return n;
}

int32_t UTF8VersUTF16(char16_t* pszDestination, int32_t nCapacite, const char* pszSource, int32_t nLongueur) {
  if (pszDestination == nullptr || nCapacite < 1) return 0;
  int64_t nRestant = nLongueurEffectiveA(pszSource, nLongueur);
  const char* p = pszSource;
  int32_t nEcrits = 0;
  while (nRestant > 0 && nCapacite - nEcrits >= 2) {
    const char* pAvant = p;
    const int64_t nAvant = nRestant;
    uint32_t c = nDecodeCaractereUTF8N(p, nRestant);
    if (c > kMaxUnicode) c = kRemplacement;
    if (c >= 0x10000) {
      if (nCapacite - nEcrits < 3) {
        p = pAvant;
        nRestant = nAvant;
        break;
      }
      pszDestination[nEcrits++] = static_cast<char16_t>(0xD7C0 + (c >> 10));
      pszDestination[nEcrits++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      pszDestination[nEcrits++] = static_cast<char16_t>(c);
    }
  }
  pszDestination[nEcrits] = 0;
  return nEcrits;
}

int32_t nUTF16VersUTF8(const char16_t* pszSource, int32_t nLongueur, char* pszDestination, int32_t nTaille) {
  nLongueur = nLongueurEffective16(pszSource, nLongueur);
  const bool bCompte = pszDestination == nullptr || nTaille <= 0;
  int64_t nOctets = 0;
  char aSequence[5];
  for (int32_t i = 0; i < nLongueur;) {
    uint32_t c = pszSource[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < nLongueur && pszSource[i] >= 0xDC00 && pszSource[i] <= 0xDFFF) {
      c = c * 1024 + pszSource[i++] - 0x35FDC00;
    }
    const int32_t n = nTailleCaractereUTF8(c);
    if (!bCompte) {
      // A character that does not fit whole ends the conversion.
      if (n > nTaille - nOctets) break;
      nEncodeCaractereUTF8(c, aSequence);
      std::memcpy(pszDestination + nOctets, aSequence, static_cast<size_t>(n));
    }
    nOctets += n;
  }
  return nOctets > kTailleMaxTexte ? kTailleMaxTexte : static_cast<int32_t>(nOctets);
}

int32_t nWideCharToMultiByteEx(int32_t nPageCode, uint32_t dwFlags, const wchar_t* pszSource, int32_t nLongueur,
                               char* pDestination, int32_t nTaille, const char* pszDefaut, bool* pbDefautUtilise) {
  if (nPageCode == 12000 || nPageCode == 12001) {
    nLongueur = nLongueurEffectiveW(pszSource, nLongueur);
    if (nTaille < 4 || pDestination == nullptr) return nLongueur * 4;
    const int32_t n = nLongueur < nTaille / 4 ? nLongueur : nTaille / 4;
    for (int32_t i = 0; i < n; ++i) {
      uint32_t c = static_cast<uint32_t>(pszSource[i]);
      if (nPageCode == 12001) c = nInverse32(c);
      std::memcpy(pDestination + 4 * static_cast<size_t>(i), &c, 4);
    }
    return n * 4;
  }
  if (nPageCode == 1200 || nPageCode == 1201) {
    if (nLongueur < 0) nLongueur = pszSource == nullptr ? 1 : static_cast<int32_t>(std::wcslen(pszSource)) + 1;
    static const wchar_t kVide[1] = {0};
    if (pszSource == nullptr) pszSource = kVide;
    const int32_t nCapacite = pDestination == nullptr || nTaille <= 1 ? 0 : nTaille / 2;
    const bool bInverse = nPageCode == 1201;
    const int32_t n = nEncodeUTF16(pszSource, nLongueur, nCapacite, [&](int32_t i, char16_t u) {
      uint16_t v = bInverse ? nInverse16(u) : u;
      std::memcpy(pDestination + 2 * static_cast<size_t>(i), &v, 2);
    });
    return n * 2;
  }
  return nWideCharToMultiByte(nPageCode, dwFlags, pszSource, nLongueur, pDestination, nTaille, pszDefaut,
                              pbDefautUtilise);
}

int32_t nMultiByteToWideCharEx(int32_t nPageCode, uint32_t dwFlags, const char* pSource, int32_t nLongueur,
                               wchar_t* pszDestination, int32_t nCapacite) {
  const bool b32 = nPageCode == 12000 || nPageCode == 12001;
  if (b32 || nPageCode == 1200 || nPageCode == 1201) {
    // The units are read one by one from the bytes (any alignment), so no
    // private copy of the source is needed.
    if (nLongueur <= 0 || nLongueur > kTailleMaxTexte || pSource == nullptr) nLongueur = 0;
    if (pszDestination == nullptr) nCapacite = 0;
    if (b32) {
      const int32_t nNombre = nLongueur / 4;
      if (nCapacite == 0) return nNombre;
      const int32_t n = nNombre < nCapacite ? nNombre : nCapacite;
      for (int32_t i = 0; i < n; ++i) {
        uint32_t c;
        std::memcpy(&c, pSource + 4 * static_cast<size_t>(i), 4);
        pszDestination[i] = static_cast<wchar_t>(nPageCode == 12001 ? nInverse32(c) : c);
      }
      return n;
    }
    const bool bInverse = nPageCode == 1201;
    auto fnUnite = [&](int32_t i) -> uint32_t {
      uint16_t u;
      std::memcpy(&u, pSource + 2 * static_cast<size_t>(i), 2);
      return bInverse ? nInverse16(u) : u;
    };
    return nDecodeUTF16(nLongueur / 2, fnUnite, pszDestination, nCapacite);
  }
  return nMultiByteToWideChar(nPageCode, dwFlags, pSource, nLongueur, pszDestination, nCapacite);
}

wchar_t* pszMultiVersWideAlloue(const char* pszTexte, int32_t nLongueur, int32_t nPageCode) {
  if (pszTexte == nullptr) nLongueur = 0;
  if (nLongueur < 0) nLongueur = static_cast<int32_t>(std::strlen(pszTexte));
  auto* psz = static_cast<wchar_t*>(std::malloc((static_cast<size_t>(nLongueur) + 1) * sizeof(wchar_t)));
  if (psz == nullptr) return nullptr;
  const int32_t n = nLongueur == 0 ? 0 : nMultiByteToWideChar(nPageCode, 0, pszTexte, nLongueur, psz, nLongueur);
  psz[n] = 0;
  return psz;
}

int32_t nLongueurW(const wchar_t* psz) {
  if (psz == nullptr) return 0;
  if (bAligne(psz)) return static_cast<int32_t>(std::wcslen(psz));
  const char* p = reinterpret_cast<const char*>(psz);
  int32_t n = 0;
  for (wchar_t c;; ++n) {
    std::memcpy(&c, p + sizeof(wchar_t) * static_cast<size_t>(n), sizeof c);
    if (c == 0) return n;
  }
}

wchar_t* pszCopieW(wchar_t* pszDestination, const wchar_t* pszSource) {
  if (bAligne(pszDestination) && bAligne(pszSource)) return std::wcscpy(pszDestination, pszSource);
  std::memmove(pszDestination, pszSource, (static_cast<size_t>(nLongueurW(pszSource)) + 1) * sizeof(wchar_t));
  return pszDestination;
}

wchar_t* pszCopieNW(wchar_t* pszDestination, const wchar_t* pszSource, int32_t n) {
  if (n <= 0) return pszDestination;
  if (bAligne(pszDestination) && bAligne(pszSource)) {
    return std::wcsncpy(pszDestination, pszSource, static_cast<size_t>(n));
  }
  const char* pSource = reinterpret_cast<const char*>(pszSource);
  char* pDestination = reinterpret_cast<char*>(pszDestination);
  bool bFin = false;
  for (int32_t i = 0; i < n; ++i) {
    wchar_t c = 0;
    if (!bFin) std::memcpy(&c, pSource + sizeof(wchar_t) * static_cast<size_t>(i), sizeof c);
    bFin = bFin || c == 0;
    std::memcpy(pDestination + sizeof(wchar_t) * static_cast<size_t>(i), &c, sizeof c);
  }
  return pszDestination;
}

double dTexteVersReel(const wchar_t* pszTexte, const wchar_t** ppszFin) { return dTexteVersReelT(pszTexte, ppszFin); }
double dTexteVersReelA(const char* pszTexte, const char** ppszFin) { return dTexteVersReelT(pszTexte, ppszFin); }
