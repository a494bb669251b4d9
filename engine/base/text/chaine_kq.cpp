#include "engine/base/text/chaine_kq.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "base/component/execution.h"
#include "base/component/vm_interfaces.h"
#include "base/error/result_codes.h"
#include "base/text/code_page.h"
#include "engine/base/text/utf16.h"

namespace {

// The rule shared by the conversions: a non-empty source that gives an
// empty result is 105.
int32_t nResultatConversion(int32_t nCode, bool bSourceVide, const CXYStringBase& s) {
  nCode = nVerifieChaineKQ(nCode);
  if (bCodeSucces(nCode) && !bSourceVide && s.nGetLongueurOctets() == 0) return kCodeNonDisponible;
  return nCode;
}

int32_t nUnitesU16(const char16_t* p, int32_t n) {
  if (p == nullptr) return 0;
  return n >= 0 ? n : static_cast<int32_t>(::nLongueurU16(p));
}

}  // namespace

int32_t nVerifieChaineKQ(int32_t nCode) {
  if (nCode == kCodeSansMemoire) throw std::bad_alloc();
  return nCode;
}

int32_t nChaineWDepuisUTF8(CXYString<wchar_t>& s, const char* p, int32_t n) {
  return nChaineWDepuisA(s, p, n, kPageCodeUTF8);
}

int32_t nChaineUTF8DepuisW(CXYString<char>& s, const wchar_t* p, int32_t n) {
  return nChaineADepuisW(s, p, n, kPageCodeUTF8, 0);
}

int32_t nChaineWDepuisUTF16(CXYString<wchar_t>& s, const char16_t* p, int32_t n) {
  n = nUnitesU16(p, n);
  const CUTF16EnWide clLarge(p, n);
  return nResultatConversion(s.nAffecte(clLarge.pszTexte(), clLarge.nLongueur()), n == 0, s);
}

int32_t nChaineADepuisUTF16(CXYString<char>& s, const char16_t* p, int32_t n, int32_t nPageCode) {
  n = nUnitesU16(p, n);
  const CUTF16EnWide clLarge(p, n);
  return nChaineADepuisW(s, clLarge.pszTexte(), clLarge.nLongueur(), nPageCode, 0);
}

int32_t nChaineADepuisW(CXYString<char>& s, const wchar_t* p, int32_t n, int32_t nPageCode, uint32_t dwFlags) {
  s.Vide();
  if (p == nullptr) n = 0;
  if (n < 0) n = static_cast<int32_t>(std::wcslen(p));
  if (n == 0) return 0;
  const int32_t nOctets = nWideCharToMultiByte(nPageCode, dwFlags, p, n, nullptr, 0, nullptr, nullptr);
  if (nOctets <= 0) return kCodeNonDisponible;
  const int32_t nCode = nVerifieChaineKQ(s.nSetTaille(nOctets));
  if (!bCodeSucces(nCode)) return nCode;
  const int32_t nEcrits = nWideCharToMultiByte(nPageCode, dwFlags, p, n, s.pGetTampon(), nOctets, nullptr, nullptr);
  s.Tronque(nEcrits > 0 ? nEcrits : 0);
  return nEcrits > 0 ? 0 : kCodeNonDisponible;
}

int32_t nChaineWDepuisA(CXYString<wchar_t>& s, const char* p, int32_t n, int32_t nPageCode) {
  if (nPageCode == -1) {
    IInfoLocale* pcl = stGetServicesVM().pclInfoLocale;
    nPageCode = pcl != nullptr ? pcl->vnGetPageDeCodeCourante() : 1252;
  }
  const bool bVide = p == nullptr || n == 0 || (n < 0 && *p == 0);
  return nResultatConversion(s.nConvertitDepuisA(p, n, 0, kPageCodeAucune, nPageCode), bVide, s);
}

int32_t nRecodeUTF8(CXYString<char>& s, const char* p, int32_t n, int32_t nPageCode) {
  if (nPageCode == kPageCodeUTF8) return nVerifieChaineKQ(s.nAffecte(p, n));
  CXYStringKQ<wchar_t> sLarge;
  const int32_t nCode = nChaineWDepuisUTF8(sLarge, p, n);
  if (!bCodeSucces(nCode)) {
    s.Vide();
    return nCode;
  }
  return nChaineADepuisW(s, sLarge.pGetTexte(), sLarge.nLongueur(), nPageCode, 0);
}
