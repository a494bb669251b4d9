// JSON string literals and values appended to UTF-8 text. Pieces gather in a
// small local block that goes to the output in one append: one size check
// and at most one growth per block rather than per character.
#include "engine/base/json/json_writer.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "base/error/result_codes.h"
#include "base/string/xystring.h"
#include "base/text/cp1252.h"
#include "base/value/any.h"

namespace {

constexpr uint32_t kMaxUnicode = 0x10FFFF;

// Appends to the output through a local block. A failed append stops
// everything and puts the output back to its length before the token.
class CSortieJSON {
 public:
  explicit CSortieJSON(CXYString<char>& s) : m_s(s), m_nLongueurAvant(s.nLongueur()) {}
  CSortieJSON(const CSortieJSON&) = delete;
  CSortieJSON& operator=(const CSortieJSON&) = delete;

  void Ajoute(const char* p, size_t n) {
    if (m_nCode != 0) return;
    if (m_nBloc + n > sizeof m_acBloc) Vide();
    if (n > sizeof m_acBloc) {
      Pousse(p, n);
      return;
    }
    std::memcpy(m_acBloc + m_nBloc, p, n);
    m_nBloc += n;
  }
  void Ajoute(char c) { Ajoute(&c, 1); }
  // "\u" and four lower-case hexadecimal digits.
  void AjouteEchappementU(uint32_t nUnite) {
    static constexpr char kHexa[] = "0123456789abcdef";
    const char ac[6] = {'\\', 'u', kHexa[(nUnite >> 12) & 15], kHexa[(nUnite >> 8) & 15], kHexa[(nUnite >> 4) & 15],
                        kHexa[nUnite & 15]};
    Ajoute(ac, sizeof ac);
  }
  // The short escapes and the \u escapes of the control characters; false
  // for a character that needs neither.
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

// A literal of the characters that fCaractere writes, one input unit at a
// time until the terminator.
template <class T, class F>
int32_t nLitteral(CXYString<char>& s, const T* psz, F fCaractere) {
  CSortieJSON sortie(s);
  sortie.Ajoute('"');
  for (; psz != nullptr && *psz != 0; ++psz) {
    const auto c = static_cast<std::make_unsigned_t<T>>(*psz);
    if (!sortie.bAjouteEchappement(c)) fCaractere(sortie, c);
  }
  sortie.Ajoute('"');
  return sortie.nTermine();
}

}  // namespace

int32_t AjouteChaineJSONW(CXYString<char>& s, const wchar_t* psz) {
  return nLitteral(s, psz, [](CSortieJSON& sortie, uint32_t c) {
    if (c <= kMaxUnicode) sortie.AjouteUTF8(c);
  });
}

int32_t AjouteChaineJSONUTF8(CXYString<char>& s, const char* psz) {
  return nLitteral(s, psz, [](CSortieJSON& sortie, uint32_t c) { sortie.Ajoute(static_cast<char>(c)); });
}

int32_t AjouteChaineJSON1252(CXYString<char>& s, const char* psz) {
  return nLitteral(s, psz, [](CSortieJSON& sortie, uint32_t c) {
    sortie.AjouteUTF8(c < 0x80 ? c : static_cast<uint32_t>(cCP1252VersUnicode(static_cast<uint8_t>(c))));
  });
}

int32_t AjouteChaineJSONAscii(CXYString<char>& s, const wchar_t* psz) {
  return nLitteral(s, psz, [](CSortieJSON& sortie, uint32_t c) {
    if (c < 128) {
      sortie.Ajoute(static_cast<char>(c));
    } else if (c > 0xFFFF) {
      sortie.AjouteEchappementU(0xD800 + (((c - 0x10000) >> 10) & 0x3FF));
      sortie.AjouteEchappementU(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      sortie.AjouteEchappementU(c);
    }
  });
}

int32_t AjouteChaineJSONA(CXYString<char>& s, const char* psz, int32_t nPageCode) {
  if (nPageCode == 1252) return AjouteChaineJSON1252(s, psz);
  if (nPageCode == 65001) return AjouteChaineJSONUTF8(s, psz);
  CXYString<wchar_t> sLarge;
  const int32_t nCode = psz != nullptr ? sLarge.nConvertitDepuisA(psz, -1, 0, nPageCode, nPageCode) : 0;
  if (nCode == kCodeSansMemoire) throw std::bad_alloc();
  // A conversion that yields nothing writes the empty literal.
  return AjouteChaineJSONW(s, nCode > 99 ? L"" : sLarge.pszGet());
}

int32_t AjouteValeurChaineJSON(CXYString<char>& s, CAny& cl, int32_t nPageCode) {
  switch (cl.nGetCode()) {
    case 16: case 24: case 25: case 81: case 110: {
      const wchar_t* psz = nullptr;
      cl.Noyau().vnGetChaineW(psz);
      return AjouteChaineJSONW(s, psz);
    }
    case 17: case 18: case 19: {
      const char* psz = nullptr;
      cl.Noyau().vnGetChaineA(psz);
      return AjouteChaineJSONA(s, psz, nPageCode);
    }
    default: {
      const char* psz = nullptr;
      const int32_t nCode = cl.nGetChaineAConvertie(&psz, nullptr);
      if (nCode == kCodeSansMemoire) throw std::bad_alloc();
      return AjouteChaineJSON1252(s, nCode > 99 ? nullptr : psz);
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
  if ((nCode & 0xFE) >= 2 && (nCode & 0xFE) <= 14) {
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
