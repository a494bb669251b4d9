#include "xml/xsd/valeurs_xsd.h"

#include <libxml/xmlschemastypes.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/base64/base64.h"
#include "base/error/xerror.h"
#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/base/codecs_xml.h"
#include "xml/dom/erreurs_xml.h"

namespace zvxsd {

namespace {

constexpr const char* kapszNoms[] = {
    nullptr,        "string",          "normalizedString", "decimal",       "time",          "gDay",
    "gMonth",       "gMonthDay",       "gYear",            "gYearMonth",    "date",          "dateTime",
    "duration",     "float",           "double",           "boolean",       "token",         "language",
    "NMTOKEN",      "NMTOKENS",        "Name",             "QName",         "NCName",        "ID",
    "IDREF",        "IDREFS",          "ENTITY",           "ENTITIES",      "NOTATION",      "anyURI",
    "integer",      "nonPositiveInteger", "negativeInteger", "nonNegativeInteger", "positiveInteger", "int",
    "unsignedInt",  "long",            "unsignedLong",     "short",         "unsignedShort", "byte",
    "unsignedByte", "hexBinary",       "base64Binary",     "anyType",       "anySimpleType"};

constexpr int32_t kanLangage[45] = {0,  16, 16, 13, 25, 0,  0,  0,  8,  16, 24, 26, 27, 11, 12,
                                    1,  16, 16, 16, 0,  16, 0,  16, 16, 16, 0,  16, 0,  16, 16,
                                    8,  8,  8,  8,  8,  8,  4,  9,  5,  7,  3,  6,  2,  28, 28};

void SetTexte(CAny& cl, std::string_view s) {
  const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8N(s.data(), static_cast<int32_t>(s.size()));
  cl.ChangeType(16);
  cl.Noyau().vSetChaineWTaille(w.pszGet() != nullptr ? w.pszGet() : L"", w.nLongueur());
}

std::wstring Large(std::string_view s) {
  const CXYString<wchar_t> w = sChaineUnicodeDepuisUTF8N(s.data(), static_cast<int32_t>(s.size()));
  return std::wstring(w.pszGet() != nullptr ? w.pszGet() : L"", static_cast<size_t>(w.nLongueur()));
}

template <class T>
void SetBrut(CAny& cl, uint16_t nType, T t) {
  cl.ChangeType(nType);
  cl.Noyau().vSetDonneeTaille(&t, sizeof t);
}

std::string_view Rogne(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A date and clock time as written, zone dropped.
struct CMoment {
  int64_t nAnnee = 0;
  int nMois = 1, nJour = 1, nHeure = 0, nMinute = 0, nSeconde = 0, nMilli = 0;
};

int nJoursDuMois(int64_t a, int m) {
  static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool b = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return m == 2 && b ? 29 : k[m - 1];
}

size_t nLitEntier(std::string_view s, size_t i, int64_t& n) {
  n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  return i;
}

size_t nLitDate(std::string_view s, size_t i, CMoment& m) {
  const bool bMoins = i < s.size() && s[i] == '-';
  if (bMoins) ++i;
  int64_t n = 0;
  i = nLitEntier(s, i, n);
  m.nAnnee = bMoins ? -n : n;
  i = nLitEntier(s, i + 1, n);
  m.nMois = static_cast<int>(n);
  i = nLitEntier(s, i + 1, n);
  m.nJour = static_cast<int>(n);
  return i;
}

// HH:MM:SS[.fraction]; the milliseconds are rounded half up from the
// fraction's digits, and a carry is reported.
bool bLitHeure(std::string_view s, size_t i, CMoment& m) {
  int64_t n = 0;
  i = nLitEntier(s, i, n);
  m.nHeure = static_cast<int>(n);
  i = nLitEntier(s, i + 1, n);
  m.nMinute = static_cast<int>(n);
  i = nLitEntier(s, i + 1, n);
  m.nSeconde = static_cast<int>(n);
  m.nMilli = 0;
  if (i < s.size() && s[i] == '.') {
    int nChiffres = 0;
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++nChiffres) {
      if (nChiffres < 3) {
        m.nMilli = m.nMilli * 10 + (s[i] - '0');
      } else if (nChiffres == 3 && s[i] >= '5') {
        ++m.nMilli;
      }
    }
    for (; nChiffres < 3; ++nChiffres) m.nMilli *= 10;
  }
  if (m.nMilli < 1000) return false;
  m.nMilli -= 1000;
  return true;
}

// One second more, carried as far as it goes; a time alone wraps at midnight.
void AjouteSeconde(CMoment& m, bool bAvecDate) {
  if (++m.nSeconde < 60) return;
  m.nSeconde = 0;
  if (++m.nMinute < 60) return;
  m.nMinute = 0;
  if (++m.nHeure < 24) return;
  m.nHeure = 0;
  if (!bAvecDate) return;
  if (++m.nJour <= nJoursDuMois(m.nAnnee, m.nMois)) return;
  m.nJour = 1;
  if (++m.nMois <= 12) return;
  m.nMois = 1;
  ++m.nAnnee;
}

// The 8-byte date-time value: day, month, year (16 bits), milliseconds since
// midnight (32 bits), little-endian.
void SetDateHeure(CAny& cl, const CMoment& m) {
  uint8_t ab[8];
  const auto nAnnee = static_cast<uint16_t>(std::clamp<int64_t>(m.nAnnee, 0, 9999));
  const auto nMillis = static_cast<uint32_t>(((m.nHeure * 60 + m.nMinute) * 60 + m.nSeconde) * 1000 + m.nMilli);
  ab[0] = static_cast<uint8_t>(m.nJour);
  ab[1] = static_cast<uint8_t>(m.nMois);
  ab[2] = static_cast<uint8_t>(nAnnee);
  ab[3] = static_cast<uint8_t>(nAnnee >> 8);
  for (int i = 0; i < 4; ++i) ab[4 + i] = static_cast<uint8_t>(nMillis >> (8 * i));
  cl.ChangeType(26);
  cl.Noyau().vSetDonneeTaille(ab, sizeof ab);
}

CMoment MomentDe(const CAny& cl) {
  uint8_t ab[8];
  std::memcpy(ab, cl.Noyau().pGetZone(), sizeof ab);
  CMoment m;
  m.nJour = ab[0];
  m.nMois = ab[1];
  m.nAnnee = ab[2] | (ab[3] << 8);
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(ab[4 + i]) << (8 * i);
  m.nMilli = static_cast<int>(n % 1000);
  m.nSeconde = static_cast<int>(n / 1000 % 60);
  m.nMinute = static_cast<int>(n / 60000 % 60);
  m.nHeure = static_cast<int>(n / 3600000);
  return m;
}

void SetChiffres(CAny& cl, uint16_t nType, const char* psz) {
  cl.ChangeType(nType);
  cl.Noyau().vSetChaineA(psz);
}

// Duration text to signed milliseconds: months count 30 days.
int64_t nDureeMillis(std::string_view s) {
  bool bNegatif = false;
  size_t i = 0;
  if (i < s.size() && s[i] == '-') {
    bNegatif = true;
    ++i;
  }
  ++i;  // P
  int64_t nMois = 0, nJours = 0, nMillis = 0;
  bool bTemps = false;
  while (i < s.size()) {
    if (s[i] == 'T') {
      bTemps = true;
      ++i;
      continue;
    }
    int64_t n = 0;
    i = nLitEntier(s, i, n);
    int64_t nFraction = 0;
    if (i < s.size() && s[i] == '.') {
      int nChiffres = 0;
      for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++nChiffres) {
        if (nChiffres < 3) nFraction = nFraction * 10 + (s[i] - '0');
      }
      for (; nChiffres < 3; ++nChiffres) nFraction *= 10;
    }
    if (i >= s.size()) break;
    const char u = s[i++];
    if (!bTemps && u == 'Y') nMois += 12 * n;
    if (!bTemps && u == 'M') nMois += n;
    if (!bTemps && u == 'D') nJours += n;
    if (bTemps && u == 'H') nMillis += n * 3600000;
    if (bTemps && u == 'M') nMillis += n * 60000;
    if (bTemps && u == 'S') nMillis += n * 1000 + nFraction;
  }
  const int64_t n = (30 * nMois + nJours) * 86400000 + nMillis;
  return bNegatif ? -n : n;
}

// The digits of an integer text: sign kept only when negative, leading zeros
// and '+' dropped.
std::string ChiffresEntier(std::string_view s) {
  std::string r;
  size_t i = 0;
  bool bMoins = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) bMoins = s[i++] == '-';
  while (i + 1 < s.size() && s[i] == '0') ++i;
  const std::string_view c = s.substr(i);
  if (bMoins && c != "0") r.push_back('-');
  r.append(c);
  return r;
}

// The decimal's text with its fraction digits as written: 7 gives 7.0,
// 1.50 stays 1.50, zero is 0.0.
std::string TexteDecimal(std::string_view s) {
  size_t i = 0;
  bool bMoins = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) bMoins = s[i++] == '-';
  std::string_view entier = s.substr(i), fraction;
  const size_t nPoint = entier.find('.');
  if (nPoint != std::string_view::npos) {
    fraction = entier.substr(nPoint + 1);
    entier = entier.substr(0, nPoint);
  }
  while (entier.size() > 1 && entier[0] == '0') entier.remove_prefix(1);
  if (entier.empty()) entier = "0";
  const bool bZero = entier == "0" && fraction.find_first_not_of('0') == std::string_view::npos;
  if (bZero) return "0.0";
  std::string r = bMoins ? "-" : "";
  r.append(entier).push_back('.');
  r.append(fraction.empty() ? std::string_view("0") : fraction);
  return r;
}

void LeveTexte(CXError* pclErreur, uint32_t nErreur, const std::wstring& s) {
  LeveErreurXML(pclErreur, nErreur, s.c_str());
}

bool bEstTexte(uint8_t nCode) {
  return (nCode >= 16 && nCode <= 23) || nCode == 81 || nCode == 110 || nCode == 134;
}

// The digits a date, time or date-time value holds (YYYYMMDD, HHMMSSmmm).
std::string ChiffresValeur(const CAny& clValeur) {
  CAny& cl = const_cast<CAny&>(clValeur);
  const wchar_t* pszW = nullptr;
  const char* pszA = nullptr;
  std::string s;
  if (cl.Noyau().vnGetChaineW(pszW) <= 99 && pszW != nullptr) {
    for (; *pszW != 0; ++pszW) s.push_back(static_cast<char>(*pszW < 0x80 ? *pszW : '?'));
  } else if (cl.Noyau().vnGetChaineA(pszA) <= 99 && pszA != nullptr) {
    s = pszA;
  }
  return s;
}

int nChamp(const std::string& s, size_t i, size_t n) {
  int r = 0;
  for (size_t k = i; k < i + n; ++k) r = r * 10 + (k < s.size() && s[k] >= '0' && s[k] <= '9' ? s[k] - '0' : 0);
  return r;
}

std::string TexteDuree(int64_t nMillis) {
  const bool bNegatif = nMillis < 0;
  const uint64_t u = bNegatif ? 0 - static_cast<uint64_t>(nMillis) : static_cast<uint64_t>(nMillis);
  uint64_t nJours = u / 86400000;
  const uint64_t nReste = u % 86400000;
  const uint64_t nAnnees = nJours / 360;
  const uint64_t nMois = nJours / 30 - nAnnees * 12;
  nJours %= 30;
  char sz[160];
  std::snprintf(sz, sizeof sz, "%sP%" PRIu64 "Y%" PRIu64 "M%" PRIu64 "DT%" PRIu64 "H%" PRIu64 "M%.14gS", bNegatif ? "-" : "",
                nAnnees, nMois, nJours, nReste / 3600000, nReste / 60000 % 60, static_cast<double>(nReste % 60000) / 1000.0);
  return sz;
}

int64_t nEntierDe(const CAny& cl) {
  const CAny_Intern& k = cl.Noyau();
  switch (cl.nGetCode()) {
    case 2: return k.tLit<uint8_t>();
    case 3: return k.tLit<uint16_t>();
    case 4: return k.tLit<uint32_t>();
    case 5: case 14: return static_cast<int64_t>(k.tLit<uint64_t>());
    case 6: return k.tLit<int8_t>();
    case 7: return k.tLit<int16_t>();
    case 8: return k.tLit<int32_t>();
    default: return k.tLit<int64_t>();
  }
}

bool bTexteLangage(const CAny& clValeur, std::string& s) {
  CXYString<wchar_t> w;
  if (const_cast<CAny&>(clValeur).nGetChaine(w, nullptr) > 99) return false;
  const CXYString<char> a = sUTF8DepuisChaineW(w);
  s.assign(a.pszGet() != nullptr ? a.pszGet() : "", static_cast<size_t>(a.nLongueur()));
  return true;
}

}  // namespace

int32_t nTypeLangage(int32_t nCodeXSD) { return nCodeXSD >= 1 && nCodeXSD <= 44 ? kanLangage[nCodeXSD] : 0; }

const char* pszNomTypePredefini(int32_t nCodeXSD) { return nCodeXSD >= 1 && nCodeXSD <= 46 ? kapszNoms[nCodeXSD] : nullptr; }

bool bTexteValidePredefini(int32_t nCodeXSD, const char* pszTexte, xmlNodePtr pNoeud) {
  xmlSchemaInitTypes();
  xmlSchemaTypePtr p = xmlSchemaGetBuiltInType(static_cast<xmlSchemaValType>(nCodeXSD));
  if (p == nullptr || pszTexte == nullptr) return false;
  // Only names with prefixes need the node; an ID given the node would be
  // declared in its document.
  const bool bNoeud = nCodeXSD == 21 || nCodeXSD == 28;
  const int n = xmlSchemaValPredefTypeNode(p, reinterpret_cast<const xmlChar*>(pszTexte), nullptr, bNoeud ? pNoeud : nullptr);
  return n == 0 || (n == 2 && nCodeXSD == kXsdID);
}

bool bTexteVersValeurSimple(int32_t nCodeXSD, const char* pszTexte, xmlNodePtr pNoeud, CAny& clValeur, CXError* pclErreur) {
  const std::string_view sBrut = pszTexte != nullptr ? std::string_view(pszTexte) : std::string_view();
  if (nCodeXSD == kXsdString || nCodeXSD == kXsdID || nCodeXSD == kXsdAnyType || nCodeXSD == kXsdAnySimpleType) {
    SetTexte(clValeur, sBrut);
    return true;
  }
  if (!bTexteValidePredefini(nCodeXSD, pszTexte != nullptr ? pszTexte : "", pNoeud)) {
    SetTexte(clValeur, sBrut);
    LeveTexte(pclErreur, kErreurTexteInvalide, Large(sBrut));
    return false;
  }
  const std::string_view s = Rogne(sBrut);
  const std::string sTexte(s);
  switch (nCodeXSD) {
    case 2: case 16: case 17: case 18: case 20: case 22: case 24: case 26: case 28: case 29:
      SetTexte(clValeur, sBrut);
      return true;
    case 3: {
      SetTexte(clValeur, TexteDecimal(s));
      // Exact through the language's decimal; left as its text without one.
      CAny cl = clValeur;
      if (cl.nConvertit(13, nullptr, 0) <= 99) clValeur = cl;
      return true;
    }
    case 30: case 31: case 32: case 33: case 34: case 35: {
      // Beyond 32 bits the value goes into a wider type rather than wrap.
      const std::string c = ChiffresEntier(s);
      errno = 0;
      const long long n = std::strtoll(c.c_str(), nullptr, 10);
      if (errno == 0 && n >= INT32_MIN && n <= INT32_MAX) {
        SetBrut(clValeur, 8, static_cast<int32_t>(n));
      } else if (errno == 0) {
        SetBrut(clValeur, 9, static_cast<int64_t>(n));
      } else {
        SetTexte(clValeur, c + ".0");
        CAny cl = clValeur;
        if (cl.nConvertit(13, nullptr, 0) <= 99) clValeur = cl;
      }
      return true;
    }
    case 36: SetBrut(clValeur, 4, static_cast<uint32_t>(std::strtoull(sTexte.c_str(), nullptr, 10))); return true;
    case 37: SetBrut(clValeur, 9, static_cast<int64_t>(std::strtoll(sTexte.c_str(), nullptr, 10))); return true;
    case 38: SetBrut(clValeur, 5, static_cast<uint64_t>(std::strtoull(sTexte.c_str(), nullptr, 10))); return true;
    case 39: SetBrut(clValeur, 7, static_cast<int16_t>(std::strtol(sTexte.c_str(), nullptr, 10))); return true;
    case 40: SetBrut(clValeur, 3, static_cast<uint16_t>(std::strtoul(sTexte.c_str(), nullptr, 10))); return true;
    case 41: SetBrut(clValeur, 6, static_cast<int8_t>(std::strtol(sTexte.c_str(), nullptr, 10))); return true;
    case 42: SetBrut(clValeur, 2, static_cast<uint8_t>(std::strtoul(sTexte.c_str(), nullptr, 10))); return true;
    case 13: case 14: {
      double d;
      if (s == "INF") {
        d = HUGE_VAL;
      } else if (s == "-INF") {
        d = -HUGE_VAL;
      } else if (s == "NaN") {
        d = std::nan("");
      } else {
        d = std::strtod(sTexte.c_str(), nullptr);
      }
      if (nCodeXSD == 13) {
        SetBrut(clValeur, 11, static_cast<float>(d));
      } else {
        SetBrut(clValeur, 12, d);
      }
      return true;
    }
    case 15: SetBrut(clValeur, 1, static_cast<int32_t>(s == "true" || s == "1")); return true;
    case kXsdDate: {
      CMoment m;
      nLitDate(s, 0, m);
      char sz[32];
      std::snprintf(sz, sizeof sz, "%04" PRId64 "%02u%02u", m.nAnnee, static_cast<unsigned>(m.nMois), static_cast<unsigned>(m.nJour));
      SetChiffres(clValeur, 24, sz);
      return true;
    }
    case kXsdTime: {
      CMoment m;
      if (bLitHeure(s, 0, m)) AjouteSeconde(m, false);
      char sz[32];
      std::snprintf(sz, sizeof sz, "%02u%02u%02u%03u", static_cast<unsigned>(m.nHeure), static_cast<unsigned>(m.nMinute),
                    static_cast<unsigned>(m.nSeconde), static_cast<unsigned>(m.nMilli));
      SetChiffres(clValeur, 25, sz);
      return true;
    }
    case kXsdDateTime: {
      CMoment m;
      const size_t nT = nLitDate(s, 0, m);
      if (bLitHeure(s, nT + 1, m)) AjouteSeconde(m, true);
      SetDateHeure(clValeur, m);
      return true;
    }
    case 8: {
      int64_t n = 0;
      const bool bMoins = !s.empty() && s[0] == '-';
      nLitEntier(s, bMoins ? 1 : 0, n);
      SetBrut(clValeur, 8, static_cast<int32_t>(bMoins ? -n : n));
      return true;
    }
    case kXsdGYearMonth: {
      CMoment m;
      const bool bMoins = !s.empty() && s[0] == '-';
      int64_t n = 0;
      const size_t i = nLitEntier(s, bMoins ? 1 : 0, n);
      int64_t nMois = 0;
      nLitEntier(s, i + 1, nMois);
      char sz[32];
      std::snprintf(sz, sizeof sz, "%04d-%02d", static_cast<int>(bMoins ? -n : n), static_cast<int>(nMois));
      SetTexte(clValeur, sz);
      return true;
    }
    case kXsdDuration: SetBrut(clValeur, 27, nDureeMillis(s)); return true;
    case kXsdHexBinary:
    case kXsdBase64Binary: {
      unsigned char* p = nullptr;
      size_t n = 0;
      const bool b = nCodeXSD == kXsdHexBinary ? DecodeHexaAlloue(s.data(), s.size(), &p, &n)
                                               : DecodeBase64Alloue(sTexte.c_str(), sTexte.size(), &p, &n);
      clValeur.ChangeType(28);
      clValeur.Noyau().vSetDonneeTaille(b ? p : nullptr, b ? n : 0);
      std::free(p);
      return true;
    }
    default: {
      SetTexte(clValeur, sBrut);
      LeveErreurXML(pclErreur, kErreurSansEquivalent, std::to_wstring(nCodeXSD).c_str(), Large(sBrut).c_str());
      return false;
    }
  }
}

bool bValeurVersTexteSimple(int32_t nCodeXSD, const CAny& clValeur, xmlNodePtr pNoeud, std::string& sTexte, CXError* pclErreur) {
  sTexte.clear();
  CAny cl = clValeur;
  uint8_t nCode = cl.nGetCode();
  const bool bDates = nCodeXSD == kXsdTime || nCodeXSD == kXsdDate || nCodeXSD == kXsdDateTime;
  if (bEstTexte(nCode) && (bDates || nCodeXSD == kXsdHexBinary || nCodeXSD == kXsdBase64Binary)) {
    std::string s;
    bTexteLangage(cl, s);
    if (bDates && !s.empty() && s.find_first_not_of("0123456789") == std::string::npos) {
      if (nCodeXSD == kXsdDateTime) {
        CMoment m;
        m.nAnnee = nChamp(s, 0, 4);
        m.nMois = nChamp(s, 4, 2);
        m.nJour = nChamp(s, 6, 2);
        m.nHeure = nChamp(s, 8, 2);
        m.nMinute = nChamp(s, 10, 2);
        m.nSeconde = nChamp(s, 12, 2);
        m.nMilli = nChamp(s, 14, 3);
        SetDateHeure(cl, m);
      } else {
        SetChiffres(cl, nCodeXSD == kXsdTime ? 25 : 24, s.c_str());
      }
    } else if (!bDates) {
      cl.ChangeType(28);
      cl.Noyau().vSetDonneeTaille(s.data(), s.size());
    }
    nCode = cl.nGetCode();
  }
  bool bTexte = false;
  if (nCode == 24 && nCodeXSD == kXsdGYearMonth) {
    const std::string c = ChiffresValeur(cl);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04d-%02d", nChamp(c, 0, 4), nChamp(c, 4, 2));
    sTexte = sz;
    bTexte = true;
  } else if (((nCode >= 2 && nCode <= 9) || nCode == 14) && nCodeXSD == kXsdDuration) {
    sTexte = TexteDuree(nEntierDe(cl));
    bTexte = true;
  } else if ((nCode >= 2 && nCode <= 15) || (nCodeXSD == kXsdString && !bEstTexte(nCode) && nCode != 0)) {
    bTexte = bTexteLangage(cl, sTexte);
  } else {
    char sz[64];
    switch (nCode) {
      case 1:
        sTexte = cl.Noyau().tLit<int32_t>() != 0 ? "true" : "false";
        bTexte = true;
        break;
      case 24: case 128: {
        const std::string c = ChiffresValeur(cl);
        std::snprintf(sz, sizeof sz, "%04d-%02u-%02u", nChamp(c, 0, 4), static_cast<unsigned>(nChamp(c, 4, 2)),
                      static_cast<unsigned>(nChamp(c, 6, 2)));
        sTexte = sz;
        bTexte = true;
        break;
      }
      case 25: case 129: {
        const std::string c = ChiffresValeur(cl);
        std::snprintf(sz, sizeof sz, "%02u:%02u:%02u.%03u", static_cast<unsigned>(nChamp(c, 0, 2)), static_cast<unsigned>(nChamp(c, 2, 2)),
                      static_cast<unsigned>(nChamp(c, 4, 2)), static_cast<unsigned>(nChamp(c, 6, 3)));
        sTexte = sz;
        bTexte = true;
        break;
      }
      case 26: {
        const CMoment m = MomentDe(cl);
        std::snprintf(sz, sizeof sz, "%04d-%02u-%02uT%02u:%02u:%02u.%03u", static_cast<int>(m.nAnnee), static_cast<unsigned>(m.nMois),
                      static_cast<unsigned>(m.nJour), static_cast<unsigned>(m.nHeure), static_cast<unsigned>(m.nMinute),
                      static_cast<unsigned>(m.nSeconde), static_cast<unsigned>(m.nMilli));
        sTexte = sz;
        bTexte = true;
        break;
      }
      case 27:
        sTexte = TexteDuree(cl.Noyau().tLit<int64_t>());
        bTexte = true;
        break;
      case 28: {
        const void* p = nullptr;
        size_t n = 0;
        if (cl.Noyau().vnGetAdresseDonnee(p) > 99 || cl.Noyau().vnGetTailleDonnee(n) > 99) break;
        if (nCodeXSD == kXsdHexBinary) {
          char* psz = nullptr;
          size_t nLongueur = 0;
          if (EncodeHexaAlloue(p, n, &psz, &nLongueur)) {
            sTexte.assign(psz, nLongueur);
            bTexte = true;
          }
          std::free(psz);
        } else if (nCodeXSD == kXsdBase64Binary) {
          sTexte.assign(nTailleBase64(n, true) + 1, '\0');
          EncodeBase64(p, n, sTexte.data(), true);
          sTexte.resize(std::strlen(sTexte.c_str()));
          bTexte = true;
        }
        break;
      }
      default:
        if (bEstTexte(nCode)) bTexte = bTexteLangage(cl, sTexte);
        break;
    }
  }
  if (!bTexte) {
    LeveErreurXML(pclErreur, kErreurValeurSansTexte, std::to_wstring(nCode).c_str());
    return false;
  }
  if (nCodeXSD != kXsdString && nCodeXSD != kXsdAnyType && nCodeXSD != kXsdAnySimpleType &&
      !bTexteValidePredefini(nCodeXSD, sTexte.c_str(), pNoeud)) {
    LeveErreurXML(pclErreur, kErreurTexteInvalide, Large(sTexte).c_str());
    sTexte.clear();
    return false;
  }
  return true;
}

}  // namespace zvxsd
