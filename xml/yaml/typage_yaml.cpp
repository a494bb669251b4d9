#include "xml/yaml/typage_yaml.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "base/string/xystring.h"
#include "base/value/any.h"
#include "xml/base/codecs_xml.h"
#include "xml/json/nombre_json.h"

namespace {

bool bChiffre(char c) { return c >= '0' && c <= '9'; }

// Advances over exactly n digits.
bool bChiffres(std::string_view s, size_t& i, size_t n) {
  for (size_t k = 0; k < n; ++k, ++i)
    if (i >= s.size() || !bChiffre(s[i])) return false;
  return true;
}

// Advances over one or more digits.
bool bAuMoinsUnChiffre(std::string_view s, size_t& i) {
  const size_t nDebut = i;
  while (i < s.size() && bChiffre(s[i])) ++i;
  return i > nDebut;
}

bool bBlanc(char c) { return c == ' ' || c == '\t'; }

// An optional '-', then 0 or a digit 1-9 followed by digits.
bool bEntier(std::string_view s, size_t& i) {
  if (i < s.size() && s[i] == '-') ++i;
  if (i >= s.size() || !bChiffre(s[i])) return false;
  if (s[i++] == '0') return true;
  while (i < s.size() && bChiffre(s[i])) ++i;
  return true;
}

bool bDate(std::string_view s, size_t& i) {
  return bChiffres(s, i, 4) && i < s.size() && s[i++] == '-' && bChiffres(s, i, 2) && i < s.size() &&
         s[i++] == '-' && bChiffres(s, i, 2);
}

// HH:MM:SS with an optional '.' and exactly 3 digits.
bool bHeure(std::string_view s, size_t& i) {
  if (!(bChiffres(s, i, 2) && i < s.size() && s[i++] == ':' && bChiffres(s, i, 2) && i < s.size() &&
        s[i++] == ':' && bChiffres(s, i, 2)))
    return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    return bChiffres(s, i, 3);
  }
  return true;
}

// Blanks or 'Z', then a sign, 1 or 2 digits, optionally ':' and 1 or 2.
bool bZone(std::string_view s, size_t& i) {
  if (i < s.size() && s[i] == 'Z') {
    ++i;
  } else {
    const size_t nDebut = i;
    while (i < s.size() && bBlanc(s[i])) ++i;
    if (i == nDebut) return false;
  }
  if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return false;
  ++i;
  size_t nDebut = i;
  while (i < s.size() && i - nDebut < 2 && bChiffre(s[i])) ++i;
  if (i == nDebut) return false;
  if (i < s.size() && s[i] == ':') {
    ++i;
    nDebut = i;
    while (i < s.size() && i - nDebut < 2 && bChiffre(s[i])) ++i;
    if (i == nDebut) return false;
  }
  return true;
}

eSCALAIRE eNombre(std::string_view s) {
  size_t i = 0;
  if (!bEntier(s, i)) return eSCALAIRE::Chaine;
  if (i == s.size()) return eSCALAIRE::Entier;
  if (s[i] == '.') {
    ++i;
    if (!bAuMoinsUnChiffre(s, i)) return eSCALAIRE::Chaine;
    if (i == s.size()) return eSCALAIRE::Fraction;
  }
  if (s[i] != 'e' && s[i] != 'E') return eSCALAIRE::Chaine;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!bAuMoinsUnChiffre(s, i) || i != s.size()) return eSCALAIRE::Chaine;
  return eSCALAIRE::Exposant;
}

eSCALAIRE eDateHeure(std::string_view s) {
  size_t i = 0;
  if (bHeure(s, i) && i == s.size()) return eSCALAIRE::Heure;
  i = 0;
  if (!bDate(s, i)) return eSCALAIRE::Chaine;
  if (i == s.size()) return eSCALAIRE::Date;
  if (s[i] == 'T') {
    ++i;
  } else {
    const size_t nDebut = i;
    while (i < s.size() && bBlanc(s[i])) ++i;
    if (i == nDebut) return eSCALAIRE::Chaine;
  }
  if (!bHeure(s, i)) return eSCALAIRE::Chaine;
  if (i == s.size()) return eSCALAIRE::DateHeure;
  return bZone(s, i) && i == s.size() ? eSCALAIRE::DateHeure : eSCALAIRE::Chaine;
}

void SetChaine(CAny& cl, uint16_t nType, const wchar_t* psz, size_t n) {
  cl.ChangeType(nType);
  cl.Noyau().vSetChaineWTaille(psz, static_cast<int32_t>(n));
}

void SetTexteUTF8(CAny& cl, const char* p, size_t n) {
  const CXYString<wchar_t> s = sChaineUnicodeDepuisUTF8N(p, static_cast<int32_t>(n));
  SetChaine(cl, 16, s.pszGet(), static_cast<size_t>(s.nLongueur()));
}

}  // namespace

eSCALAIRE eFormeScalaire(const char* p, size_t n) {
  const std::string_view s(p, n);
  if (s == "null" || s == "Null" || s == "NULL") return eSCALAIRE::Null;
  if (s == "true" || s == "True" || s == "TRUE") return eSCALAIRE::Vrai;
  if (s == "false" || s == "False" || s == "FALSE") return eSCALAIRE::Faux;
  if (n >= 8 && bChiffre(s[0]) && bChiffre(s[1]) && (s[2] == ':' || s[4] == '-')) return eDateHeure(s);
  return eNombre(s);
}

void TypeScalaireYAML(const char* p, size_t n, bool bSimple, bool bBinaire, CAny& cl) {
  const eSCALAIRE e = bSimple ? eFormeScalaire(p, n) : eSCALAIRE::Chaine;
  switch (e) {
    case eSCALAIRE::Null:
      cl.ChangeType(19);
      cl.SetNull(true);
      return;
    case eSCALAIRE::Vrai: case eSCALAIRE::Faux:
      cl.ChangeType(1);
      cl.Noyau().Ecrit<int32_t>(e == eSCALAIRE::Vrai ? 1 : 0);
      return;
    case eSCALAIRE::Entier: case eSCALAIRE::Fraction: case eSCALAIRE::Exposant: {
      const eNOMBRE eForme = e == eSCALAIRE::Entier     ? eNOMBRE::Entier
                             : e == eSCALAIRE::Fraction ? eNOMBRE::Fraction
                                                        : eNOMBRE::Exposant;
      // A real out of range or a decimal without the machine's service:
      // the text is kept rather than lost.
      if (!bTypeNombre(p, n, eForme, cl)) SetTexteUTF8(cl, p, n);
      return;
    }
    case eSCALAIRE::Date: {
      const wchar_t a[8] = {wchar_t(p[0]), wchar_t(p[1]), wchar_t(p[2]), wchar_t(p[3]),
                            wchar_t(p[5]), wchar_t(p[6]), wchar_t(p[8]), wchar_t(p[9])};
      SetChaine(cl, 24, a, std::wstring_view(a, 8) == L"00000000" ? 0 : 8);
      return;
    }
    case eSCALAIRE::Heure: {
      wchar_t a[9] = {wchar_t(p[0]), wchar_t(p[1]), wchar_t(p[3]), wchar_t(p[4]), wchar_t(p[6]), wchar_t(p[7]),
                      L'0', L'0', L'0'};
      for (size_t i = 9; i < n && i < 12; ++i) a[i - 3] = wchar_t(p[i]);
      SetChaine(cl, 25, a, 9);
      return;
    }
    case eSCALAIRE::DateHeure:
      SetTexteUTF8(cl, p, n);
      // Left a string when the framework cannot convert it.
      if (cl.nConvertit(26, nullptr, 0) > 99) SetTexteUTF8(cl, p, n);
      return;
    case eSCALAIRE::Chaine: break;
  }
  if (bBinaire) {
    // Our own decoder, not the YAML library's, which reads out of its table
    // for bytes above 0x7F. A text it rejects gives empty bytes.
    unsigned char* pOctets = nullptr;
    size_t nOctets = 0;
    DecodeBase64Alloue(p, n, &pOctets, &nOctets);
    cl.ChangeType(28);
    cl.Noyau().vSetDonneeTaille(pOctets, nOctets);
    std::free(pOctets);
    return;
  }
  SetTexteUTF8(cl, p, n);
}
