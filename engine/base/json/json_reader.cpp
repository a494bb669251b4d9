#include "engine/base/json/json_reader.h"

#include <locale.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/json/pool_blocs.h"

static_assert(std::endian::native == std::endian::little, "nodes are written in native order");

namespace {

// Message of each error kind; kind 17 is never raised and has none.
constexpr uint32_t kMessagesErreur[] = {9802, 9803, 9804, 9805, 9806, 9807, 9808, 9823, 9809, 9810,
                                        9811, 9812, 9813, 9814, 9815, 9816, 9820, 0,    9822};

enum ErrorKind : int32_t {
  kOnlyBlanks = 0,
  kTrailingText = 1,
  kUnexpectedCharacter = 2,
  kLoneHighSurrogate = 3,
  kUnknownEscape = 4,
  kEndInString = 5,
  kInvalidUtf8 = 6,
  kControlCharacter = 7,
  kMemberEnd = 8,
  kMemberNameExpected = 9,
  kColonExpected = 10,
  kElementEnd = 11,
  kFractionDigitExpected = 12,
  kExponentDigitExpected = 13,
  kHexDigitExpected = 14,
  kExponentTooLarge = 15,
  kTooDeep = 16,
  kLeadingZero = 18,
};

// The 200th nested container is refused.
constexpr uint32_t kProfondeurMax = 200;
// Exponent digits stop accumulating past this bound, far beyond any
// meaningful exponent yet small enough that no arithmetic on it overflows.
constexpr int64_t kExposantSature = 100'000'000'000'000'000;

constexpr uint32_t kTailleCle = 12;
constexpr uint32_t kOffsetSuivant = 1;
constexpr uint32_t kOffsetContenu = 9;
constexpr uint32_t kOffsetNombre = 17;

bool bChiffre(unsigned char c) { return c >= '0' && c <= '9'; }

bool bHexa(unsigned char c) { return bChiffre(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// 10^n as the product of the powers chosen by the bits of n: infinite from
// 10^309 on, like the values it scales.
double Puissance10(int64_t n) {
  static constexpr double kPuissances[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
  if (n >= 512) return HUGE_VAL;
  double dResultat = 1;
  for (int i = 0; n != 0; ++i, n >>= 1) {
    if (n & 1) dResultat *= kPuissances[i];
  }
  return dResultat;
}

// Correctly rounded value of a number's text, whatever the process locale:
// infinite when it overflows, 0 when it underflows.
double RelitNombre(const char* pTexte, size_t nLongueur) {
  double d = 0;
  if (std::from_chars(pTexte, pTexte + nLongueur, d).ec != std::errc::result_out_of_range) return d;
  static locale_t const s_locC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string sTexte(pTexte, nLongueur);
  return strtod_l(sTexte.c_str(), nullptr, s_locC);
}

// Sink of the checking-only parse: the grammar runs, nothing is built.
struct JsonChecker {
  void Null() {}
  void Booleen(bool) {}
  void Chaine(const char*, uint32_t) {}
  void Cle(const char*, uint32_t) {}
  void Entier(uint8_t, uint64_t) {}
  void Reel(double, const char*, uint32_t) {}
  void Ouvre(uint8_t) {}
  void Ferme() {}
};

// Sink that builds the node tree into the pool. Only the open container is
// ever written, so a node is final once its container closes.
class JsonTreeBuilder {
 public:
  explicit JsonTreeBuilder(CPoolBlocs& pool) : m_pool(pool) {}

  const uint8_t* pRacine() const { return m_pRacine; }

  void Null() { pNoeud(kJsonNull, 0); }
  void Booleen(bool b) { pNoeud(kJsonBoolean, 1)[0] = b ? 1 : 0; }
  void Chaine(const char* p, uint32_t n) {
    uint8_t* pContenu = pNoeud(kJsonString, 12);
    memcpy(pContenu, &p, 8);
    memcpy(pContenu + 8, &n, 4);
  }
  void Cle(const char* p, uint32_t n) {
    m_etat.pCle = p;
    m_etat.nCle = n;
  }
  void Entier(uint8_t nKind, uint64_t nValeur) {
    const uint32_t nTaille = 1u << ((nKind - kJsonInt8) & 3);
    memcpy(pNoeud(nKind, nTaille), &nValeur, nTaille);
  }
  void Reel(double d, const char* p, uint32_t n) {
    uint8_t* pContenu = pNoeud(kJsonReal, 20);
    memcpy(pContenu, &d, 8);
    memcpy(pContenu + 8, &p, 8);
    memcpy(pContenu + 16, &n, 4);
  }
  void Ouvre(uint8_t nKind) {
    uint8_t* pContenu = pNoeud(nKind, nKind == kJsonArray ? 16 : 8);
    memset(pContenu, 0, nKind == kJsonArray ? 16 : 8);
    if (m_pile.size() == m_pile.capacity()) m_pile.reserve(m_pile.size() + kCroissancePile + 1);
    m_pile.push_back(m_etat);
    m_etat = Etat{};
    (nKind == kJsonArray ? m_etat.pTableau : m_etat.pObjet) = pContenu - kOffsetContenu;
  }
  void Ferme() {
    m_etat = m_pile.back();
    m_pile.pop_back();
  }

 private:
  static constexpr size_t kCroissancePile = 40;

  struct Etat {
    uint8_t* pTableau = nullptr;
    uint8_t* pDernierElement = nullptr;
    uint8_t* pObjet = nullptr;
    uint8_t* pDernierMembre = nullptr;
    const char* pCle = nullptr;
    uint32_t nCle = 0;
  };

  static void Lie(uint8_t* pPrecedent, uint8_t* pConteneur, uint8_t* pNouveau) {
    uint8_t* pLien = pPrecedent != nullptr ? pPrecedent + kOffsetSuivant : pConteneur + kOffsetContenu;
    memcpy(pLien, &pNouveau, 8);
  }

  // A new node linked into the open container; answers its payload.
  uint8_t* pNoeud(uint8_t nKind, uint32_t nTailleContenu) {
    const uint32_t nTaille = kOffsetContenu + nTailleContenu;
    uint8_t* p;
    if (m_etat.pObjet != nullptr) {
      uint8_t* pCle = m_pool.pAlloue(kTailleCle + nTaille);
      memcpy(pCle, &m_etat.pCle, 8);
      memcpy(pCle + 8, &m_etat.nCle, 4);
      p = pCle + kTailleCle;
      Lie(m_etat.pDernierMembre, m_etat.pObjet, p);
      m_etat.pDernierMembre = p;
    } else {
      p = m_pool.pAlloue(nTaille);
      if (m_etat.pTableau != nullptr) {
        Lie(m_etat.pDernierElement, m_etat.pTableau, p);
        m_etat.pDernierElement = p;
        const uint64_t nElements = JsonArrayCount(m_etat.pTableau) + 1;
        memcpy(m_etat.pTableau + kOffsetNombre, &nElements, 8);
      } else {
        m_pRacine = p;
      }
    }
    p[0] = nKind;
    memset(p + kOffsetSuivant, 0, 8);
    return p + kOffsetContenu;
  }

  CPoolBlocs& m_pool;
  Etat m_etat;
  std::vector<Etat> m_pile;
  uint8_t* m_pRacine = nullptr;
};

// One pass over the text, recursive by container (at most 199 deep).
template <class Sink>
class JsonParser {
 public:
  JsonParser(Sink& sink, const char* pszTexte)
      : m_sink(sink), m_p(reinterpret_cast<const unsigned char*>(pszTexte)), m_pDebutLigne(m_p) {}

  bool bAnalyse(JsonSyntaxError& error) {
    const bool bValide = bAnalyseTexte();
    if (!bValide) SignaleErreurJSON(error, m_nErreur, m_nLigne, nColonneErreur());
    return bValide;
  }

 private:
  bool bAnalyseTexte() {
    if (!bSauteBlancs()) return false;
    if (*m_p == 0) return bErreur(kOnlyBlanks, m_p);
    if (!bAnalyseValeur() || !bSauteBlancs()) return false;
    return *m_p == 0 || bErreur(kTrailingText, m_p);
  }

  bool bErreur(int32_t nKind, const unsigned char* p) {
    m_nErreur = nKind;
    m_pErreur = p;
    return false;
  }

  uint32_t nColonneErreur() const {
    uint32_t nColonne = 1;
    for (const unsigned char* p = m_pDebutLigne; p < m_pErreur && *p != 0; ++p) {
      if ((*p & 0xC0) != 0x80) ++nColonne;
    }
    return nColonne;
  }

  void NouvelleLigne(const unsigned char* pApres) {
    ++m_nLigne;
    m_pDebutLigne = pApres;
  }

  bool bSauteBlancs() {
    for (;;) {
      switch (*m_p) {
        case ' ':
        case '\t':
        case '\r':
          ++m_p;
          break;
        case '\n':
          NouvelleLigne(++m_p);
          break;
        case '/':
          if (m_p[1] == '*') {
            for (m_p += 2; !(m_p[0] == '*' && m_p[1] == '/'); ++m_p) {
              if (*m_p == 0) return bErreur(kUnexpectedCharacter, m_p);
              if (*m_p == '\n') NouvelleLigne(m_p + 1);
            }
            m_p += 2;
          } else if (m_p[1] == '/') {
            for (m_p += 2; *m_p != '\n'; ++m_p) {
              if (*m_p == 0) return bErreur(kUnexpectedCharacter, m_p);
            }
            NouvelleLigne(++m_p);
          } else {
            return bErreur(kUnexpectedCharacter, m_p + 1);
          }
          break;
        default:
          return true;
      }
    }
  }

  bool bAnalyseValeur() {
    switch (*m_p) {
      case '"':
      case '\'':
        return bAnalyseChaine(false);
      case '[':
      case '{': {
        if (m_nProfondeur >= kProfondeurMax) return bErreur(kTooDeep, m_p);
        ++m_nProfondeur;
        const bool bTableau = *m_p++ == '[';
        m_sink.Ouvre(bTableau ? kJsonArray : kJsonObject);
        if (!(bTableau ? bAnalyseTableau() : bAnalyseObjet())) return false;
        --m_nProfondeur;
        m_sink.Ferme();
        return true;
      }
      case 't':
        if (!bLitMot("true")) return false;
        m_sink.Booleen(true);
        return true;
      case 'f':
        if (!bLitMot("false")) return false;
        m_sink.Booleen(false);
        return true;
      case 'n':
        if (!bLitMot("null")) return false;
        m_sink.Null();
        return true;
      default:
        return bAnalyseNombre();
    }
  }

  bool bLitMot(const char* pszMot) {
    for (; *pszMot != 0; ++pszMot, ++m_p) {
      if (*m_p != static_cast<unsigned char>(*pszMot)) return bErreur(kUnexpectedCharacter, m_p);
    }
    return true;
  }

  bool bSauteSeparateur() {
    ++m_p;
    return bSauteBlancs();
  }

  bool bAnalyseTableau() {
    if (!bSauteBlancs()) return false;
    if (*m_p == ']') {
      ++m_p;
      return true;
    }
    for (;;) {
      if (!bAnalyseValeur() || !bSauteBlancs()) return false;
      if (*m_p == ']') {
        ++m_p;
        return true;
      }
      if (*m_p != ',') return bErreur(kElementEnd, m_p);
      if (!bSauteSeparateur()) return false;
    }
  }

  bool bAnalyseObjet() {
    if (!bSauteBlancs()) return false;
    if (*m_p == '}') {
      ++m_p;
      return true;
    }
    for (;;) {
      if (*m_p != '"' && *m_p != '\'') return bErreur(kMemberNameExpected, m_p);
      if (!bAnalyseChaine(true) || !bSauteBlancs()) return false;
      if (*m_p != ':') return bErreur(kColonExpected, m_p);
      if (!bSauteSeparateur() || !bAnalyseValeur() || !bSauteBlancs()) return false;
      if (*m_p == '}') {
        ++m_p;
        return true;
      }
      if (*m_p != ',') return bErreur(kMemberEnd, m_p);
      if (!bSauteSeparateur()) return false;
    }
  }

  // Four hexadecimal digits at m_p, consumed.
  bool bLitHexa(uint32_t& nValeur) {
    for (int i = 0; i < 4; ++i) {
      if (!bHexa(m_p[i])) return bErreur(kHexDigitExpected, m_p + i);
    }
    nValeur = nLitHexa4(reinterpret_cast<const char*>(m_p));
    m_p += 4;
    return true;
  }

  // After "\u" at m_p: the digits, and the low half of a surrogate pair.
  bool bAnalyseEchappementU() {
    uint32_t nCode;
    if (!bLitHexa(nCode)) return false;
    if (nCode < 0xD800 || nCode > 0xDBFF) return true;
    if (m_p[0] != '\\') return bErreur(kLoneHighSurrogate, m_p);
    if (m_p[1] != 'u') return bErreur(kLoneHighSurrogate, m_p + 1);
    m_p += 2;
    const unsigned char* pChiffres = m_p;
    if (!bLitHexa(nCode)) return false;
    return (nCode >= 0xDC00 && nCode <= 0xDFFF) || bErreur(kLoneHighSurrogate, pChiffres);
  }

  bool bAnalyseChaine(bool bCle) {
    const unsigned char cQuote = *m_p++;
    const unsigned char* pDebut = m_p;
    for (;;) {
      // A run of characters that stand for themselves, the common case, on a
      // local pointer that stays in a register.
      const unsigned char* p = m_p;
      while (*p >= 0x20 && *p < 0x80 && *p != cQuote && *p != '\\') ++p;
      m_p = p;
      const unsigned char c = *m_p;
      if (c == cQuote) break;
      if (c == '\\') {
        switch (m_p[1]) {
          case '"':
          case '\'':
          case '/':
          case '\\':
          case 'b':
          case 'f':
          case 'n':
          case 'r':
          case 't':
            m_p += 2;
            break;
          case 'u':
            m_p += 2;
            if (!bAnalyseEchappementU()) return false;
            break;
          default:
            return bErreur(kUnknownEscape, m_p + 1);
        }
      } else if (c >= 0x20 && c < 0x80) {
        ++m_p;
      } else if (c == 0) {
        return bErreur(kEndInString, m_p);
      } else if (c < 0x20) {
        return bErreur(kControlCharacter, m_p);
      } else if (c < 0xC0) {
        return bErreur(kInvalidUtf8, m_p + 1);
      } else {
        const int nSuite = c < 0xE0 ? 1 : c < 0xF0 ? 2 : c < 0xF8 ? 3 : c < 0xFC ? 4 : 5;
        ++m_p;
        for (int i = 0; i < nSuite; ++i, ++m_p) {
          if ((*m_p & 0xC0) != 0x80) return bErreur(kInvalidUtf8, m_p + 1);
        }
      }
    }
    const char* pTexte = reinterpret_cast<const char*>(pDebut);
    const auto nLongueur = static_cast<uint32_t>(m_p - pDebut);
    ++m_p;
    if (bCle) {
      m_sink.Cle(pTexte, nLongueur);
    } else {
      m_sink.Chaine(pTexte, nLongueur);
    }
    return true;
  }

  bool bAnalyseNombre() {
    const unsigned char* pDebut = m_p;
    const bool bNegatif = *m_p == '-';
    if (bNegatif) ++m_p;
    if (*m_p == '0') {
      if (bChiffre(m_p[1])) return bErreur(kLeadingZero, m_p + 1);
    } else if (*m_p < '1' || *m_p > '9') {
      return bErreur(kUnexpectedCharacter, m_p);
    }

    // The digits, fraction included, gather in an integer as long as it
    // holds them; a longer mantissa is read from the text below.
    uint64_t nValeur = 0;
    bool bReel = false;
    bool bMantisseLongue = false;
    const unsigned char* p = m_p;
    for (; bChiffre(*p); ++p) {
      const unsigned nChiffre = *p - '0';
      if (bReel) continue;
      if (nValeur < 1844674407370955161u || (nValeur == 1844674407370955161u && nChiffre <= 5)) {
        nValeur = nValeur * 10 + nChiffre;
      } else {
        bReel = bMantisseLongue = true;
      }
    }

    int64_t nDecimales = 0;
    if (*p == '.') {
      if (!bChiffre(*++p)) return bErreur(kFractionDigitExpected, p);
      bReel = true;
      for (; bChiffre(*p); ++p) {
        if (bMantisseLongue || nValeur >= 1'000'000'000'000'000'000u) {
          bMantisseLongue = true;
        } else {
          nValeur = nValeur * 10 + static_cast<unsigned>(*p - '0');
          ++nDecimales;
        }
      }
    }
    m_p = p;

    int64_t nExposant = 0;
    if (*m_p == 'e' || *m_p == 'E') {
      const bool bExposantNegatif = *++m_p == '-';
      if (*m_p == '-' || *m_p == '+') ++m_p;
      if (!bChiffre(*m_p)) return bErreur(kExponentDigitExpected, m_p);
      bReel = true;
      for (; bChiffre(*m_p); ++m_p) {
        if (nExposant < kExposantSature) nExposant = nExposant * 10 + (*m_p - '0');
      }
      if (bExposantNegatif) nExposant = -nExposant;
    }

    if (!bReel) {
      if (!bNegatif) {
        m_sink.Entier(nValeur <= 0xFF         ? kJsonUInt8
                      : nValeur <= 0xFFFF     ? kJsonUInt16
                      : nValeur <= 0xFFFFFFFF ? kJsonUInt32
                                              : kJsonUInt64,
                      nValeur);
        return true;
      }
      if (nValeur <= 0x8000000000000000u) {
        const uint64_t nNegatif = 0 - nValeur;
        m_sink.Entier(nValeur <= 0x80          ? kJsonInt8
                      : nValeur <= 0x8000      ? kJsonInt16
                      : nValeur <= 0x80000000u ? kJsonInt32
                                               : kJsonInt64,
                      nNegatif);
        return true;
      }
    }

    const int64_t nAjuste = nExposant - nDecimales;
    if (nAjuste > 308) return bErreur(kExponentTooLarge, m_p);
    const char* pTexte = reinterpret_cast<const char*>(pDebut);
    const auto nLongueur = static_cast<size_t>(m_p - pDebut);
    // A mantissa below 2^53 and a power of ten up to 10^22 are both exact,
    // so one multiplication or division rounds the value correctly. Any other
    // real is read from its text, correctly rounded too: scaling by a
    // product of inexact powers would give a neighbouring double
    // (1.23e47 read as 1.2300000000000002e47) that differs from what any
    // other reader, and a writer of the value, would see.
    double dReel;
    if (!bMantisseLongue && nValeur <= (uint64_t{1} << 53) && nAjuste >= -22 && nAjuste <= 22) {
      const auto dValeur = static_cast<double>(nValeur);
      dReel = nAjuste < 0 ? dValeur / Puissance10(-nAjuste) : dValeur * Puissance10(nAjuste);
      if (bNegatif) dReel = -dReel;
    } else {
      dReel = RelitNombre(pTexte, nLongueur);
    }
    // A value beyond the largest double is refused like an exponent beyond
    // 308: no reader or writer of JSON has a form for infinity.
    if (!std::isfinite(dReel)) return bErreur(kExponentTooLarge, m_p);
    m_sink.Reel(dReel, pTexte, static_cast<uint32_t>(nLongueur));
    return true;
  }

  Sink& m_sink;
  const unsigned char* m_p;
  uint32_t m_nLigne = 1;
  const unsigned char* m_pDebutLigne;
  uint32_t m_nProfondeur = 1;
  int32_t m_nErreur = -1;
  const unsigned char* m_pErreur = nullptr;
};

}  // namespace

void SignaleErreurJSON(JsonSyntaxError& error, int32_t nKind, uint32_t nLine, uint32_t nColumn) {
  error.nKind = nKind;
  error.nMessage = nKind >= 0 && nKind <= 18 ? kMessagesErreur[nKind] : 0;
  error.nLine = nLine;
  error.nColumn = nColumn;
}

const uint8_t* pAnalyseJSON(const char* pszTexte, JsonSyntaxError& error, CPoolBlocs& pool) {
  JsonTreeBuilder builder(pool);
  JsonParser<JsonTreeBuilder> parser(builder, pszTexte);
  return parser.bAnalyse(error) ? builder.pRacine() : nullptr;
}

bool bCheckJsonText(const char* pszTexte, JsonSyntaxError& error) {
  JsonChecker checker;
  return JsonParser<JsonChecker>(checker, pszTexte).bAnalyse(error);
}

const uint8_t* pMembreJSON(const uint8_t* pObjet, const char* pszNom) {
  for (const uint8_t* pMembre = JsonFirstChild(pObjet); pMembre != nullptr; pMembre = JsonNext(pMembre)) {
    uint32_t nLongueur;
    const char* pCle = JsonMemberKey(pMembre, nLongueur);
    if (bEgalNomJSON(pCle, nLongueur, pszNom)) return pMembre;
  }
  return nullptr;
}
