#include "xml/json/nombre_json.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "base/value/any.h"
#include "base/value/currency.h"

namespace {

// Long fixed-point texts of at most 6 decimals are exact as currency.
bool bMonnaie(const char* p, size_t n, CAny& cl) {
  const std::string_view s(p, n);
  const size_t nPoint = s.find('.');
  if (nPoint == std::string_view::npos || n - nPoint - 1 > 6) return false;
  __int128 v = 0;
  size_t nDecimales = 0;
  for (size_t i = s[0] == '-' ? 1 : 0; i < n; ++i) {
    if (i == nPoint) continue;
    v = v * 10 + (s[i] - '0');
    if (i > nPoint) ++nDecimales;
    if (v > kMonnaieMax) return false;
  }
  for (; nDecimales < 6; ++nDecimales) v *= 10;
  if (v > kMonnaieMax) return false;
  stMONNAIE st;
  SetValeurMonnaie(st, s[0] == '-' ? -v : v);
  cl.ChangeType(10);
  EcritMonnaie(st, cl.Noyau().pGetZone());
  return true;
}

}  // namespace

bool bTypeNombre(const char* p, size_t n, eNOMBRE eForme, CAny& cl) {
  const char* pFin = p + n;
  if (eForme == eNOMBRE::Entier) {
    if (n < 10) {
      int32_t v = 0;
      std::from_chars(p, pFin, v);
      cl.ChangeType(8);
      cl.Noyau().Ecrit(v);
      return true;
    }
    int64_t v = 0;
    if (n < 20 && std::from_chars(p, pFin, v).ec == std::errc()) {
      cl.ChangeType(9);
      cl.Noyau().Ecrit(v);
      return true;
    }
    // Beyond the signed 64-bit range (even with 19 characters): a decimal,
    // exact, never clamped.
    const std::wstring s(p, pFin);
    cl.ChangeType(16);
    cl.Noyau().vSetChaineW(s.c_str());
    return cl.nConvertit(13, nullptr, 0) <= 99 && cl.nGetCode() == 13;
  }
  if (eForme == eNOMBRE::Fraction && n > 10 && bMonnaie(p, n, cl)) return true;
  double r = 0;
  if (std::from_chars(p, pFin, r).ec != std::errc()) return false;  // out of range
  cl.ChangeType(12);
  cl.Noyau().Ecrit(r);
  return true;
}
