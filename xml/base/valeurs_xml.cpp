#include "xml/base/valeurs_xml.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "base/string/xystring.h"
#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "base/value/any.h"
#include "xml/json/nombre_json.h"

namespace {

constexpr uint16_t kTypeTexte8 = 19;
constexpr uint16_t kTypeReel = 12;
constexpr int32_t kCodeTypeInvalide = 105;

std::string sUTF8(const wchar_t* psz) {
  const CXYString<char> s = sUTF8DepuisTexteW(psz != nullptr ? psz : L"");
  return std::string(s.pszGet() != nullptr ? s.pszGet() : "", static_cast<size_t>(s.nGetLongueurOctets()));
}

}  // namespace

int32_t nGetEntierDirectDefaut(const CAny& clValeur, int32_t nDefaut) {
  switch (clValeur.nGetType()) {
    case 1: case 4: case 8: return clValeur.Noyau().tLit<int32_t>();
    default: return nDefaut;
  }
}

int64_t llGetEntierDirectDefaut(const CAny& clValeur, int64_t nDefaut) {
  const CAny_Intern& cl = clValeur.Noyau();
  switch (clValeur.nGetType()) {
    case 2: return cl.tLit<uint8_t>();
    case 3: return cl.tLit<uint16_t>();
    case 4: return cl.tLit<uint32_t>();
    case 6: return cl.tLit<int8_t>();
    case 7: return cl.tLit<int16_t>();
    case 8: return cl.tLit<int32_t>();
    case 5: case 9: return cl.tLit<int64_t>();
    default: return nDefaut;
  }
}

int32_t nGetEntier64Direct(const CAny& clValeur, int64_t& nValeur) {
  if (clValeur.nGetType() == 14) {
    nValeur = clValeur.Noyau().tLit<int64_t>();
    return 0;
  }
  constexpr int64_t kAbsent = INT64_MIN;
  nValeur = llGetEntierDirectDefaut(clValeur, kAbsent);
  if (nValeur != kAbsent || clValeur.nGetType() == 5 || clValeur.nGetType() == 9) return 0;
  nValeur = 0;
  return kCodeTypeInvalide;
}

int32_t nSetChaineADepuisW(CAny& clValeur, const wchar_t* pszTexte, int32_t n, const int32_t* pnPageCode) {
  const int32_t nPageCode = pnPageCode != nullptr ? *pnPageCode : 1252;
  if (pszTexte == nullptr) pszTexte = L"";
  if (n < 0) n = static_cast<int32_t>(std::wcslen(pszTexte));
  std::string s;
  if (n > 0) {
    const int32_t nOctets = nWideCharToMultiByte(nPageCode, 0, pszTexte, n, nullptr, 0, nullptr, nullptr);
    if (nOctets <= 0) return 108;
    s.resize(static_cast<size_t>(nOctets));
    nWideCharToMultiByte(nPageCode, 0, pszTexte, n, s.data(), nOctets, nullptr, nullptr);
  }
  clValeur.ChangeType(kTypeTexte8);
  clValeur.Noyau().vSetDonneeTaille(s.data(), s.size());
  return 0;
}

int32_t nSetEntierDepuisTexte(CAny& clValeur, const wchar_t* pszTexte) {
  const std::string s = sUTF8(pszTexte);
  if (!bTypeNombre(s.data(), s.size(), eNOMBRE::Entier, clValeur)) return 0;
  return clValeur.nGetCode();
}

int32_t nSetReelDepuisTexte(CAny& clValeur, const wchar_t* pszTexte) {
  const std::string s = sUTF8(pszTexte);
  if (!bTypeNombre(s.data(), s.size(), eNOMBRE::Fraction, clValeur)) return nSetR8DepuisTexte(clValeur, pszTexte);
  return clValeur.nGetCode();
}

int32_t nSetR8DepuisTexte(CAny& clValeur, const wchar_t* pszTexte) {
  const double r = dTexteVersReel(pszTexte != nullptr ? pszTexte : L"");
  clValeur.ChangeType(kTypeReel);
  clValeur.Noyau().Ecrit(r);
  return kTypeReel;
}
