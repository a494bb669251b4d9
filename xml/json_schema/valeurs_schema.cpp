// Value comparisons of the keywords: numbers across integer, real and decimal
// forms, compared exactly, and a total order of values.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "xml/json_schema/noeud_schema.h"

namespace zvschema {

namespace {

bool bEstDecimal(const Json& j) {
  return j.is_binary() && j.get_binary().has_subtype() && j.get_binary().subtype() == kSousTypeDecimal;
}

std::string_view TexteDecimal(const Json& j) {
  const auto& b = j.get_binary();
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// A number as sign, significant digits and the power of ten of the last one.
struct CDecimalExact {
  bool bNegatif = false;
  std::string sChiffres;  // no leading or trailing zeros; empty for zero
  int64_t nExposant = 0;
};

// From a decimal text: [-]digits[.digits][e[+-]digits].
bool bLitDecimal(std::string_view s, CDecimalExact& d) {
  size_t i = 0;
  d = {};
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.bNegatif = s[i++] == '-';
  int64_t nFraction = 0;
  bool bPoint = false, bChiffre = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      bChiffre = true;
      d.sChiffres.push_back(c);
      if (bPoint) ++nFraction;
    } else if (c == '.' && !bPoint) {
      bPoint = true;
    } else {
      break;
    }
  }
  if (!bChiffre) return false;
  int64_t nExposant = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool bMoins = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) bMoins = s[i++] == '-';
    if (i == s.size()) return false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (nExposant < 100000000) nExposant = nExposant * 10 + (s[i] - '0');
    }
    if (bMoins) nExposant = -nExposant;
  }
  if (i != s.size()) return false;
  d.nExposant = nExposant - nFraction;
  const size_t nDebut = d.sChiffres.find_first_not_of('0');
  if (nDebut == std::string::npos) {
    d.sChiffres.clear();
    d.nExposant = 0;
    d.bNegatif = false;
    return true;
  }
  d.sChiffres.erase(0, nDebut);
  const size_t nFin = d.sChiffres.find_last_not_of('0');
  d.nExposant += static_cast<int64_t>(d.sChiffres.size() - nFin - 1);
  d.sChiffres.resize(nFin + 1);
  return true;
}

// The shortest decimal text that reads back as the same double: the number
// the schema's author wrote.
CDecimalExact DecimalDe(const Json& j) {
  CDecimalExact d;
  char sz[64];
  if (bEstDecimal(j)) {
    bLitDecimal(TexteDecimal(j), d);
  } else if (j.is_number_unsigned()) {
    const auto r = std::to_chars(sz, sz + sizeof sz, j.get<uint64_t>());
    bLitDecimal(std::string_view(sz, static_cast<size_t>(r.ptr - sz)), d);
  } else if (j.is_number_integer()) {
    const auto r = std::to_chars(sz, sz + sizeof sz, j.get<int64_t>());
    bLitDecimal(std::string_view(sz, static_cast<size_t>(r.ptr - sz)), d);
  } else {
    const auto r = std::to_chars(sz, sz + sizeof sz, j.get<double>());
    bLitDecimal(std::string_view(sz, static_cast<size_t>(r.ptr - sz)), d);
  }
  return d;
}

int nCompareAbsolus(const CDecimalExact& a, const CDecimalExact& b) {
  if (a.sChiffres.empty() || b.sChiffres.empty()) {
    return a.sChiffres.empty() ? (b.sChiffres.empty() ? 0 : -1) : 1;
  }
  // The power of ten of the leading digit decides first.
  const int64_t na = a.nExposant + static_cast<int64_t>(a.sChiffres.size());
  const int64_t nb = b.nExposant + static_cast<int64_t>(b.sChiffres.size());
  if (na != nb) return na < nb ? -1 : 1;
  const int c = a.sChiffres.compare(b.sChiffres);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int nCompareDecimaux(const CDecimalExact& a, const CDecimalExact& b) {
  const bool bna = a.bNegatif && !a.sChiffres.empty(), bnb = b.bNegatif && !b.sChiffres.empty();
  if (bna != bnb) return bna ? -1 : 1;
  const int c = nCompareAbsolus(a, b);
  return bna ? -c : c;
}

double dReel(const Json& j) {
  if (bEstDecimal(j)) return std::strtod(std::string(TexteDecimal(j)).c_str(), nullptr);
  return j.get<double>();
}

int nRang(const Json& j) {
  if (bEstNombre(j)) return 2;
  switch (j.type()) {
    case Json::value_t::null: return 0;
    case Json::value_t::boolean: return 1;
    case Json::value_t::string: return 3;
    case Json::value_t::array: return 4;
    case Json::value_t::object: return 5;
    default: return 6;
  }
}

}  // namespace

bool bEstNombre(const Json& j) { return j.is_number() || bEstDecimal(j); }

bool bEstEntier(const Json& j) {
  if (j.is_number_integer()) return true;
  if (j.is_number_float()) {
    const double d = j.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
  }
  if (bEstDecimal(j)) {
    const CDecimalExact d = DecimalDe(j);
    return d.nExposant >= 0;
  }
  return false;
}

int nCompareNombres(const Json& a, const Json& b) {
  if (bEstDecimal(a) || bEstDecimal(b)) return nCompareDecimaux(DecimalDe(a), DecimalDe(b));
  if (a.is_number_float() || b.is_number_float()) {
    // long double holds every 64-bit integer and every double exactly.
    const long double x = a.is_number_unsigned() ? static_cast<long double>(a.get<uint64_t>())
                          : a.is_number_integer() ? static_cast<long double>(a.get<int64_t>())
                                                  : static_cast<long double>(a.get<double>());
    const long double y = b.is_number_unsigned() ? static_cast<long double>(b.get<uint64_t>())
                          : b.is_number_integer() ? static_cast<long double>(b.get<int64_t>())
                                                  : static_cast<long double>(b.get<double>());
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.is_number_unsigned() && b.is_number_unsigned()) {
    const uint64_t x = a.get<uint64_t>(), y = b.get<uint64_t>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (a.is_number_unsigned()) {
    const int64_t y = b.get<int64_t>();
    return y < 0 ? 1 : (a.get<uint64_t>() < static_cast<uint64_t>(y) ? -1 : (a.get<uint64_t>() > static_cast<uint64_t>(y) ? 1 : 0));
  }
  if (b.is_number_unsigned()) return -nCompareNombres(b, a);
  const int64_t x = a.get<int64_t>(), y = b.get<int64_t>();
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool bMultipleDe(const Json& x, const Json& diviseur) {
  if (x.is_number_integer() && diviseur.is_number_integer()) {
    if (diviseur.is_number_unsigned() || x.is_number_unsigned()) {
      const uint64_t d = diviseur.is_number_unsigned() ? diviseur.get<uint64_t>()
                                                       : static_cast<uint64_t>(std::llabs(diviseur.get<int64_t>()));
      const int64_t nx = x.is_number_unsigned() ? 0 : x.get<int64_t>();
      const uint64_t ux = x.is_number_unsigned() ? x.get<uint64_t>()
                          : nx < 0 ? 0 - static_cast<uint64_t>(nx) : static_cast<uint64_t>(nx);
      return d != 0 && ux % d == 0;
    }
    const int64_t d = diviseur.get<int64_t>();
    if (d == 0) return false;
    if (d == -1) return true;
    return x.get<int64_t>() % d == 0;
  }
  // Exactly on the decimal forms when they fit 128 bits, as written.
  const CDecimalExact a = DecimalDe(x), b = DecimalDe(diviseur);
  if (b.sChiffres.empty()) return false;
  if (a.sChiffres.empty()) return true;
  const int64_t nDecalage = a.nExposant - b.nExposant;
  if (a.sChiffres.size() <= 18 && b.sChiffres.size() <= 18 && nDecalage >= 0 && nDecalage <= 18) {
    __int128 na = std::stoll(a.sChiffres), nb = std::stoll(b.sChiffres);
    for (int64_t i = 0; i < nDecalage; ++i) na *= 10;
    return na % nb == 0;
  }
  if (nDecalage < 0 && a.sChiffres.size() <= 18 && b.sChiffres.size() <= 18 && nDecalage >= -18) {
    // The quotient has fewer tens than the divisor's digits: a fraction unless
    // the divisor's digits divide the instance's with room.
    __int128 na = std::stoll(a.sChiffres), nb = std::stoll(b.sChiffres);
    __int128 p = 1;
    for (int64_t i = 0; i < -nDecalage; ++i) p *= 10;
    return na % (nb * p) == 0;
  }
  const double q = dReel(x) / dReel(diviseur);
  return std::isfinite(q) && std::floor(q) == q;
}

int nCompareValeurs(const Json& a, const Json& b) {
  const int ra = nRang(a), rb = nRang(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case 0: return 0;
    case 1: return a.get<bool>() == b.get<bool>() ? 0 : (a.get<bool>() ? 1 : -1);
    case 2: return nCompareNombres(a, b);
    case 3: {
      const int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case 4: {
      const size_t n = std::min(a.size(), b.size());
      for (size_t i = 0; i < n; ++i) {
        const int c = nCompareValeurs(a[i], b[i]);
        if (c != 0) return c;
      }
      return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    case 5: {
      auto ia = a.begin(), ib = b.begin();
      for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
        const int k = ia.key().compare(ib.key());
        if (k != 0) return k < 0 ? -1 : 1;
        const int c = nCompareValeurs(ia.value(), ib.value());
        if (c != 0) return c;
      }
      return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    default: return a == b ? 0 : (a < b ? -1 : 1);
  }
}

int64_t nCaracteres(std::string_view s) {
  int64_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace zvschema
