#include "xml/json_schema/format_schema.h"

#include <cctype>
#include <string>

#include <unicode/uidna.h>

#include "xml/json_schema/expression_schema.h"

namespace zvschema {

namespace {

bool bChiffres(std::string_view s, size_t n) {
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!isdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

int nNombre(std::string_view s) {
  int n = 0;
  for (const char c : s) n = n * 10 + (c - '0');
  return n;
}

bool bDate(std::string_view s) {
  if (s.size() != 10 || !bChiffres(s, 4) || s[4] != '-' || !bChiffres(s.substr(5), 2) || s[7] != '-' ||
      !bChiffres(s.substr(8), 2)) {
    return false;
  }
  const int a = nNombre(s.substr(0, 4)), m = nNombre(s.substr(5, 2)), j = nNombre(s.substr(8, 2));
  static const int kJours[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || j < 1 || j > kJours[m - 1]) return false;
  const bool bBissextile = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return m != 2 || j <= 28 || bBissextile;
}

bool bHeure(std::string_view s) {
  if (s.size() < 9 || !bChiffres(s, 2) || s[2] != ':' || !bChiffres(s.substr(3), 2) || s[5] != ':' ||
      !bChiffres(s.substr(6), 2)) {
    return false;
  }
  const int h = nNombre(s.substr(0, 2)), mi = nNombre(s.substr(3, 2)), se = nNombre(s.substr(6, 2));
  size_t i = 8;
  if (i < s.size() && s[i] == '.') {
    const size_t d = ++i;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == d) return false;
  }
  if (i >= s.size()) return false;
  int hz = 0, mz = 0, signe = 0;
  if (s[i] == 'Z' || s[i] == 'z') {
    if (i + 1 != s.size()) return false;
  } else if (s[i] == '+' || s[i] == '-') {
    const std::string_view z = s.substr(i + 1);
    if (z.size() != 5 || !bChiffres(z, 2) || z[2] != ':' || !bChiffres(z.substr(3), 2)) return false;
    hz = nNombre(z.substr(0, 2));
    mz = nNombre(z.substr(3, 2));
    if (hz > 23 || mz > 59) return false;
    signe = s[i] == '+' ? 1 : -1;
  } else {
    return false;
  }
  if (h > 23 || mi > 59 || se > 60) return false;
  if (se == 60) {
    // A leap second is only ever the last second of a UTC day.
    int nMinutes = h * 60 + mi - signe * (hz * 60 + mz);
    nMinutes = ((nMinutes % 1440) + 1440) % 1440;
    return nMinutes == 23 * 60 + 59;
  }
  return true;
}

bool bNomHote(std::string_view s) {
  if (s.empty() || s.size() > 253) return false;
  size_t n = 0;
  while (n <= s.size()) {
    size_t f = s.find('.', n);
    if (f == std::string_view::npos) f = s.size();
    const std::string_view l = s.substr(n, f - n);
    if (l.empty() || l.size() > 63 || l.front() == '-' || l.back() == '-') return false;
    for (const char c : l) {
      if (!isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    n = f + 1;
  }
  return true;
}

bool bIPv4(std::string_view s) {
  int nParties = 0;
  size_t n = 0;
  while (true) {
    size_t f = s.find('.', n);
    if (f == std::string_view::npos) f = s.size();
    const std::string_view p = s.substr(n, f - n);
    if (p.empty() || p.size() > 3 || !bChiffres(p, p.size()) || (p.size() > 1 && p[0] == '0') || nNombre(p) > 255) {
      return false;
    }
    ++nParties;
    if (f == s.size()) break;
    n = f + 1;
  }
  return nParties == 4;
}

bool bIPv6(std::string_view s) {
  if (s.empty()) return false;
  int nGroupes = 0;
  bool bDouble = false;
  size_t i = 0;
  if (s.substr(0, 2) == "::") {
    bDouble = true;
    i = 2;
    if (i == s.size()) return true;
  } else if (s[0] == ':') {
    return false;
  }
  while (i < s.size()) {
    size_t f = s.find(':', i);
    const std::string_view g = s.substr(i, f == std::string_view::npos ? std::string_view::npos : f - i);
    if (g.find('.') != std::string_view::npos) {
      if (f != std::string_view::npos || !bIPv4(g)) return false;
      nGroupes += 2;
      break;
    }
    if (g.empty() || g.size() > 4) return false;
    for (const char c : g) {
      if (!isxdigit(static_cast<unsigned char>(c))) return false;
    }
    ++nGroupes;
    if (f == std::string_view::npos) break;
    if (f + 1 < s.size() && s[f + 1] == ':') {
      if (bDouble) return false;
      bDouble = true;
      i = f + 2;
      if (i == s.size()) break;
    } else {
      i = f + 1;
      if (i == s.size()) return false;
    }
  }
  return bDouble ? nGroupes < 8 : nGroupes == 8;
}

bool bCaractereURI(char c, bool bIRI) {
  if (bIRI && (static_cast<unsigned char>(c) & 0x80) != 0) return true;
  return isalnum(static_cast<unsigned char>(c)) || std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// The authority of an absolute URI: a port after the host is digits only
// (an IPv6 host is written in brackets).
bool bAutorite(std::string_view s) {
  const size_t n = s.find("://");
  if (n == std::string_view::npos) return true;
  std::string_view a = s.substr(n + 3);
  a = a.substr(0, a.find_first_of("/?#"));
  const size_t nArobase = a.rfind('@');
  if (nArobase != std::string_view::npos) a = a.substr(nArobase + 1);
  if (!a.empty() && a[0] == '[') {
    const size_t f = a.find(']');
    if (f == std::string_view::npos) return false;
    a = a.substr(f + 1);
    return a.empty() || (a[0] == ':' && a.find_first_not_of("0123456789", 1) == std::string_view::npos);
  }
  const size_t nDeux = a.find(':');
  return nDeux == std::string_view::npos || a.find_first_not_of("0123456789", nDeux + 1) == std::string_view::npos;
}

bool bReferenceURI(std::string_view s, bool bIRI = false) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (!bCaractereURI(c, bIRI)) return false;
    if (c == '%' && (i + 2 >= s.size() || !isxdigit(static_cast<unsigned char>(s[i + 1])) ||
                     !isxdigit(static_cast<unsigned char>(s[i + 2])))) {
      return false;
    }
  }
  return s.find('#') == std::string_view::npos || s.find('#') == s.rfind('#');
}

bool bURI(std::string_view s, bool bIRI = false) {
  const size_t n = s.find(':');
  if (n == std::string_view::npos || n == 0 || !isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (size_t i = 1; i < n; ++i) {
    const char c = s[i];
    if (!isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return bReferenceURI(s, bIRI) && bAutorite(s);
}

bool bGabaritURI(std::string_view s) {
  bool bOuvert = false;
  for (const char c : s) {
    if (c == '{') {
      if (bOuvert) return false;
      bOuvert = true;
    } else if (c == '}') {
      if (!bOuvert) return false;
      bOuvert = false;
    }
  }
  return !bOuvert;
}

// Internationalised host names through ICU's UTS 46 processing; the Hangul
// tone marks are disallowed in names.
bool bNomHoteIDN(std::string_view s) {
  if (s.find("\xe3\x80\xae") != std::string_view::npos || s.find("\xe3\x80\xaf") != std::string_view::npos) return false;
  UErrorCode e = U_ZERO_ERROR;
  UIDNA* p = uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII, &e);
  if (U_FAILURE(e)) return false;
  char sz[512];
  UIDNAInfo info = UIDNA_INFO_INITIALIZER;
  const int32_t n = uidna_nameToASCII_UTF8(p, s.data(), static_cast<int32_t>(s.size()), sz, sizeof sz, &info, &e);
  uidna_close(p);
  return U_SUCCESS(e) && info.errors == 0 && bNomHote(std::string_view(sz, static_cast<size_t>(n)));
}

bool bPointeurJSON(std::string_view s) {
  if (!s.empty() && s[0] != '/') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '~' && (i + 1 >= s.size() || (s[i + 1] != '0' && s[i + 1] != '1'))) return false;
  }
  return true;
}

bool bPointeurRelatif(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == 0 || (i > 1 && s[0] == '0')) return false;
  const std::string_view r = s.substr(i);
  return r == "#" || bPointeurJSON(r);
}

bool bCourriel(std::string_view s, bool bIDN = false) {
  const size_t n = s.rfind('@');
  if (n == std::string_view::npos || n == 0 || n + 1 == s.size()) return false;
  const std::string_view l = s.substr(0, n);
  if (l.front() == '.' || l.back() == '.' || l.find("..") != std::string_view::npos) return false;
  for (const char c : l) {
    if (!isalnum(static_cast<unsigned char>(c)) && std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) == std::string_view::npos &&
        !(bIDN && (static_cast<unsigned char>(c) & 0x80) != 0)) {
      return false;
    }
  }
  return bIDN ? bNomHoteIDN(s.substr(n + 1)) : bNomHote(s.substr(n + 1));
}

bool bUUID(std::string_view s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (s[i] != '-') return false;
    } else if (!isxdigit(static_cast<unsigned char>(s[i]))) {
      return false;
    }
  }
  return true;
}

bool bDuree(std::string_view s) {
  if (s.size() < 2 || s[0] != 'P') return false;
  size_t i = 1;
  bool bTemps = false, bUnite = false;
  std::string_view unites = "YMWD";
  while (i < s.size()) {
    if (s[i] == 'T') {
      if (bTemps) return false;
      bTemps = true;
      unites = "HMS";
      ++i;
      if (i == s.size()) return false;
      continue;
    }
    const size_t d = i;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == d || i == s.size()) return false;
    const size_t u = unites.find(s[i]);
    if (u == std::string_view::npos) return false;
    unites = unites.substr(u + 1);
    bUnite = true;
    ++i;
  }
  return bUnite;
}

}  // namespace

bool bFormatValide(std::string_view format, std::string_view texte) {
  if (format == "date-time") {
    const size_t n = texte.find_first_of("Tt");
    return n == 10 && bDate(texte.substr(0, 10)) && bHeure(texte.substr(11));
  }
  if (format == "date") return bDate(texte);
  if (format == "time") return bHeure(texte);
  if (format == "email") return bCourriel(texte);
  if (format == "idn-email") return bCourriel(texte, true);
  if (format == "idn-hostname") return bNomHoteIDN(texte);
  if (format == "iri") return bURI(texte, true);
  if (format == "iri-reference") return bReferenceURI(texte, true);
  if (format == "uri-template") return bGabaritURI(texte);
  if (format == "hostname") return bNomHote(texte);
  if (format == "ipv4") return bIPv4(texte);
  if (format == "ipv6") return bIPv6(texte);
  if (format == "uri") return bURI(texte);
  if (format == "uri-reference") return bReferenceURI(texte);
  if (format == "json-pointer") return bPointeurJSON(texte);
  if (format == "relative-json-pointer") return bPointeurRelatif(texte);
  if (format == "uuid") return bUUID(texte);
  if (format == "duration") return bDuree(texte);
  if (format == "regex") {
    std::string sErreur;
    return CExpressionSchema::pCompile(texte, sErreur) != nullptr;
  }
  return true;
}

}  // namespace zvschema
