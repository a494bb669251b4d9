// JSON string literals and values appended to UTF-8 text. Pieces gather in a
// small local block that goes to the output in one append: one size check
// and at most one growth per block rather than per character.
#include "engine/base/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <type_traits>

#include "base/error/result_codes.h"
#include "base/string/xystring.h"
#include "base/text/cp1252.h"
#include "base/value/any.h"

namespace {

constexpr uint32_t kMaxUnicode = 0x10FFFF;
constexpr uint32_t kRemplacement = 0xFFFD;

bool bSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool bSuite(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence of 2 to 4 bytes at p (shortest
// form, no surrogate, at most U+10FFFF) within nDispo bytes; 0 for none.
size_t nSequenceValide(const unsigned char* p, size_t nDispo) {
  const unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) return nDispo >= 2 && bSuite(p[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (nDispo < 3 || !bSuite(p[1]) || !bSuite(p[2])) return 0;
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (nDispo < 4 || !bSuite(p[1]) || !bSuite(p[2]) || !bSuite(p[3])) return 0;
    if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

// Bytes of a sequence that is not well formed that one U+FFFD stands for:
// the whole sequence its first byte announces when all its continuation bytes
// are there (the engine's reader takes it as one character), else that byte.
size_t nSequenceInvalide(const unsigned char* p, size_t nDispo) {
  const unsigned char c = p[0];
  if (c < 0xC0) return 1;
  const size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : c < 0xFC ? 5 : 6;
  if (n > nDispo) return 1;
  for (size_t i = 1; i < n; ++i) {
    if (!bSuite(p[i])) return 1;
  }
  return n;
}

// Appends to the output through a local block. A failed append stops
// everything and puts the output back to its length before the token.
class CSortieJSON {
 public:
  explicit CSortieJSON(CXYString<char>& s) : m_s(s), m_nLongueurAvant(s.nLongueur()) {}
  CSortieJSON(const CSortieJSON&) = delete;
  CSortieJSON& operator=(const CSortieJSON&) = delete;

  void Ajoute(const char* p, size_t n) {
    if (m_nBloc + n > sizeof m_acBloc) Vide();
    if (n > sizeof m_acBloc) {
      Pousse(p, n);
      return;
    }
    std::memcpy(m_acBloc + m_nBloc, p, n);
    m_nBloc += n;
  }
  void Ajoute(char c) {
    if (m_nBloc == sizeof m_acBloc) Vide();
    m_acBloc[m_nBloc++] = c;
  }
  // "\u" and four lower-case hexadecimal digits.
  void AjouteEchappementU(uint32_t nUnite) {
    static constexpr char kHexa[] = "0123456789abcdef";
    const char ac[6] = {'\\', 'u', kHexa[(nUnite >> 12) & 15], kHexa[(nUnite >> 8) & 15], kHexa[(nUnite >> 4) & 15],
                        kHexa[nUnite & 15]};
    Ajoute(ac, sizeof ac);
  }
  // The short escapes and the \u escapes of the control characters (U+0000
  // included); false for a character that needs neither.
  bool bAjouteEchappement(uint32_t c) {
    const char* psz = nullptr;
    switch (c) {
      case 8: psz = "\\b"; break;
      case 9: psz = "\\t"; break;
      case 10: psz = "\\n"; break;
      case 12: psz = "\\f"; break;
      case 13: psz = "\\r"; break;
      case '"': psz = "\\\""; break;
      case '/': psz = "\\/"; break;
      case '\\': psz = "\\\\"; break;
      default:
        if (c >= 32) return false;
        AjouteEchappementU(c);
        return true;
    }
    Ajoute(psz, 2);
    return true;
  }
  void AjouteUTF8(uint32_t c) {
    char ac[4];
    size_t n;
    if (c < 0x80) {
      ac[0] = static_cast<char>(c), n = 1;
    } else if (c < 0x800) {
      ac[0] = static_cast<char>(0xC0 | (c >> 6)), ac[1] = static_cast<char>(0x80 | (c & 0x3F)), n = 2;
    } else if (c < 0x10000) {
      ac[0] = static_cast<char>(0xE0 | (c >> 12)), ac[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      ac[2] = static_cast<char>(0x80 | (c & 0x3F)), n = 3;
    } else {
      ac[0] = static_cast<char>(0xF0 | (c >> 18)), ac[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      ac[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)), ac[3] = static_cast<char>(0x80 | (c & 0x3F)), n = 4;
    }
    Ajoute(ac, n);
  }
  int32_t nTermine() {
    Vide();
    if (m_nCode != 0) m_s.Tronque(m_nLongueurAvant);
    return m_nCode;
  }

 private:
  void Vide() {
    if (m_nBloc != 0) Pousse(m_acBloc, m_nBloc);
    m_nBloc = 0;
  }
  void Pousse(const char* p, size_t n) {
    if (m_nCode != 0) return;
    const int64_t nMax = kTailleMaxChaine - m_s.nGetLongueurOctets();
    const int32_t nCode = n > static_cast<size_t>(nMax) ? kCodeTropLong : m_s.nAjoute(p, static_cast<int32_t>(n));
    if (nCode == kCodeSansMemoire) {
      m_s.Tronque(m_nLongueurAvant);
      throw std::bad_alloc();
    }
    if (nCode > 99) m_nCode = nCode;
  }

  CXYString<char>& m_s;
  int32_t m_nLongueurAvant;
  int32_t m_nCode = 0;
  size_t m_nBloc = 0;
  char m_acBloc[256];
};

template <class T>
size_t nUnites(const T* p, int32_t n) {
  if (p == nullptr) return 0;
  return n >= 0 ? static_cast<size_t>(n) : std::char_traits<T>::length(p);
}

// A literal of the characters that fCaractere writes, one input unit at a
// time.
template <class T, class F>
int32_t nLitteral(CXYString<char>& s, const T* p, int32_t n, F fCaractere) {
  CSortieJSON sortie(s);
  sortie.Ajoute('"');
  const size_t nTotal = nUnites(p, n);
  for (size_t i = 0; i < nTotal; ++i) {
    const auto c = static_cast<std::make_unsigned_t<T>>(p[i]);
    if (!sortie.bAjouteEchappement(c)) fCaractere(sortie, c);
  }
  sortie.Ajoute('"');
  return sortie.nTermine();
}

// Writes the decimal text of an integer or the shortest text of a finite
// real that reads back to the same double.
template <class T>
int32_t nAjouteNombre(CXYString<char>& s, T t) {
  char ac[32];
  const auto res = std::to_chars(ac, ac + sizeof ac, t);
  const auto n = static_cast<int32_t>(res.ptr - ac);
  if (n > kTailleMaxChaine - s.nGetLongueurOctets()) return kCodeTropLong;
  const int32_t nCode = s.nAjoute(ac, n);
  if (nCode == kCodeSansMemoire) throw std::bad_alloc();
  return nCode > 99 ? nCode : 0;
}

}  // namespace

int32_t AjouteChaineJSONW(CXYString<char>& s, const wchar_t* psz, int32_t n) {
  return nLitteral(s, psz, n, [](CSortieJSON& sortie, uint32_t c) {
    if (c <= kMaxUnicode) sortie.AjouteUTF8(bSurrogate(c) ? kRemplacement : c);
  });
}

int32_t AjouteChaineJSONUTF8(CXYString<char>& s, const char* psz, int32_t n) {
  CSortieJSON sortie(s);
  sortie.Ajoute('"');
  const auto* p = reinterpret_cast<const unsigned char*>(psz);
  const size_t nTotal = nUnites(psz, n);
  for (size_t i = 0; i < nTotal;) {
    // A run of characters that stand for themselves goes in one piece.
    size_t j = i;
    while (j < nTotal && p[j] >= 0x20 && p[j] < 0x80 && p[j] != '"' && p[j] != '\\' && p[j] != '/') ++j;
    if (j > i) {
      sortie.Ajoute(psz + i, j - i);
      i = j;
      continue;
    }
    if (p[i] < 0x80) {
      sortie.bAjouteEchappement(p[i++]);
      continue;
    }
    if (const size_t nValide = nSequenceValide(p + i, nTotal - i); nValide != 0) {
      sortie.Ajoute(psz + i, nValide);
      i += nValide;
    } else {
      sortie.AjouteUTF8(kRemplacement);
      i += nSequenceInvalide(p + i, nTotal - i);
    }
  }
  sortie.Ajoute('"');
  return sortie.nTermine();
}

int32_t AjouteChaineJSON1252(CXYString<char>& s, const char* psz, int32_t n) {
  return nLitteral(s, psz, n, [](CSortieJSON& sortie, uint32_t c) {
    sortie.AjouteUTF8(c < 0x80 ? c : static_cast<uint32_t>(cCP1252VersUnicode(static_cast<uint8_t>(c))));
  });
}

int32_t AjouteChaineJSONAscii(CXYString<char>& s, const wchar_t* psz, int32_t n) {
  return nLitteral(s, psz, n, [](CSortieJSON& sortie, uint32_t c) {
    if (c < 128) {
      sortie.Ajoute(static_cast<char>(c));
    } else if (c > 0xFFFF) {
      sortie.AjouteEchappementU(0xD800 + (((c - 0x10000) >> 10) & 0x3FF));
      sortie.AjouteEchappementU(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      sortie.AjouteEchappementU(bSurrogate(c) ? kRemplacement : c);
    }
  });
}

int32_t AjouteChaineJSONA(CXYString<char>& s, const char* psz, int32_t nPageCode, int32_t n) {
  if (nPageCode == 1252) return AjouteChaineJSON1252(s, psz, n);
  if (nPageCode == 65001) return AjouteChaineJSONUTF8(s, psz, n);
  CXYString<wchar_t> sLarge;
  const size_t nOctets = nUnites(psz, n);
  const int32_t nCode =
      nOctets > 0 ? sLarge.nConvertitDepuisA(psz, static_cast<int32_t>(nOctets), 0, nPageCode, nPageCode) : 0;
  if (nCode == kCodeSansMemoire) throw std::bad_alloc();
  // A conversion that yields nothing writes the empty literal.
  if (nCode > 99) return AjouteChaineJSONW(s, L"", 0);
  return AjouteChaineJSONW(s, sLarge.pGetTexte(), sLarge.nLongueur());
}

int32_t AjouteValeurChaineJSON(CXYString<char>& s, CAny& cl, int32_t nPageCode) {
  const uint8_t nCode = cl.nGetCode();
  // A counted text is written whole, characters U+0000 included.
  int32_t nLongueur = -1;
  if ((nCode == 16 || nCode == 19) && cl.Noyau().vnGetLongueur(nLongueur) > 99) nLongueur = -1;
  switch (nCode) {
    case 16: case 24: case 25: case 81: case 110: {
      const wchar_t* psz = nullptr;
      cl.Noyau().vnGetChaineW(psz);
      return AjouteChaineJSONW(s, psz, psz != nullptr ? nLongueur : 0);
    }
    case 17: case 18: case 19: {
      const char* psz = nullptr;
      cl.Noyau().vnGetChaineA(psz);
      return AjouteChaineJSONA(s, psz, nPageCode, psz != nullptr ? nLongueur : 0);
    }
    default: {
      const char* psz = nullptr;
      const int32_t nConversion = cl.nGetChaineAConvertie(&psz, nullptr);
      if (nConversion == kCodeSansMemoire) throw std::bad_alloc();
      return AjouteChaineJSON1252(s, nConversion > 99 ? nullptr : psz);
    }
  }
}

int32_t AjouteValeurJSON(CXYString<char>& s, CAny& cl, int32_t nPageCode) {
  const auto AjouteBrut = [&s](const char* p, int32_t n) {
    if (n > kTailleMaxChaine - s.nGetLongueurOctets()) return kCodeTropLong;
    const int32_t nCode = s.nAjoute(p, n);
    if (nCode == kCodeSansMemoire) throw std::bad_alloc();
    return nCode > 99 ? nCode : 0;
  };
  if (cl.bNull()) return AjouteBrut("null", 4);
  const uint8_t nCode = cl.nGetCode();
  const CAny_Intern& k = cl.Noyau();
  switch (nCode) {
    case 2: return nAjouteNombre(s, k.tLit<uint8_t>());
    case 3: return nAjouteNombre(s, k.tLit<uint16_t>());
    case 4: return nAjouteNombre(s, k.tLit<uint32_t>());
    case 5: case 14: return nAjouteNombre(s, k.tLit<uint64_t>());
    case 6: return nAjouteNombre(s, k.tLit<int8_t>());
    case 7: return nAjouteNombre(s, k.tLit<int16_t>());
    case 8: return nAjouteNombre(s, k.tLit<int32_t>());
    case 9: case 15: return nAjouteNombre(s, k.tLit<int64_t>());
    case 11:
      if (!std::isfinite(k.tLit<float>())) return kCodeFormeInvalide;
      break;
    case 12: {
      const double d = k.tLit<double>();
      return std::isfinite(d) ? nAjouteNombre(s, d) : kCodeFormeInvalide;
    }
    default:
      break;
  }
  if ((nCode & 0xFE) >= 2 && (nCode & 0xFE) <= 14) {
    // Currency, decimals and 32-bit reals take the value conversions' text.
    CXYString<char> sNombre;
    const int32_t nConversion = cl.nGetChaineA(sNombre, nullptr);
    if (nConversion == kCodeSansMemoire) throw std::bad_alloc();
    if (nConversion > 99) return nConversion;
    if (s.bVide()) {
      s = sNombre;
      return 0;
    }
    return AjouteBrut(sNombre.pGetTexte(), sNombre.nLongueur());
  }
  if (nCode == 1) {
    int32_t nValeur = 0;
    const bool bVrai = cl.nGetType() == 1 && cl.Noyau().vnGetValeur(&nValeur) == 0 && nValeur != 0;
    return bVrai ? AjouteBrut("true", 4) : AjouteBrut("false", 5);
  }
  return AjouteValeurChaineJSON(s, cl, nPageCode);
}
