#include "xml/base/date_mail.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kapszMois[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                         L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

struct stZONE {
  const wchar_t* pszNom;
  int32_t nHeures;
};
constexpr stZONE kastZones[] = {
    {L"UT", 0},   {L"GMT", 0},  {L"Z", 0},    {L"A", -1},   {L"B", -2},   {L"C", -3},    {L"D", -4},
    {L"E", -5},   {L"F", -6},   {L"G", -7},   {L"H", -8},   {L"J", -9},   {L"K", -10},   {L"L", -11},
    {L"M", -12},  {L"N", 1},    {L"O", 2},    {L"P", 3},    {L"Q", 4},    {L"R", 5},     {L"S", 6},
    {L"T", 7},    {L"U", 8},    {L"V", 9},    {L"W", 10},   {L"X", 11},   {L"Y", 12},    {L"EST", -5},
    {L"EDT", -4}, {L"CST", -6}, {L"CDT", -5}, {L"MST", -7}, {L"MDT", -6}, {L"PST", -8},  {L"PDT", -7},
    {L"CET", 1},  {L"MET", 1},  {L"CEST", 2}, {L"MEST", 2}, {L"MEDST", 2}};

// A run of 1 to n decimal digits, the whole token.
bool bEntier(const std::wstring& s, size_t nMax, int32_t& n) {
  if (s.empty() || s.size() > nMax) return false;
  n = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return false;
    n = n * 10 + (c - L'0');
  }
  return true;
}

int32_t nMois(const std::wstring& s) {
  if (s.size() < 3) return 0;
  for (int32_t i = 0; i < 12; ++i) {
    bool b = true;
    for (size_t j = 0; j < 3; ++j) b = b && std::towlower(s[j]) == std::towlower(kapszMois[i][j]);
    if (b) return i + 1;
  }
  return 0;
}

// "hh:mm" or "hh:mm:ss".
bool bHeure(const std::wstring& s, int32_t& h, int32_t& m, int32_t& sec) {
  const size_t a = s.find(L':');
  if (a == std::wstring::npos) return false;
  const size_t b = s.find(L':', a + 1);
  sec = 0;
  return bEntier(s.substr(0, a), 2, h) && bEntier(s.substr(a + 1, b == std::wstring::npos ? b : b - a - 1), 2, m) &&
         (b == std::wstring::npos || bEntier(s.substr(b + 1), 2, sec));
}

// The zone's offset east of universal time in minutes; false when unknown.
bool bZone(const std::wstring& s, int32_t& nMinutes) {
  if (!s.empty() && (s[0] == L'+' || s[0] == L'-')) {
    int32_t n = 0;
    if (!bEntier(s.substr(1), 4, n) || s.size() != 5) return false;
    nMinutes = (n / 100) * 60 + n % 100;
    if (s[0] == L'-') nMinutes = -nMinutes;
    return true;
  }
  for (const stZONE& st : kastZones) {
    if (s == st.pszNom) {
      nMinutes = st.nHeures * 60;
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t nSetDepuisDateMail(CDateTime& dt, const wchar_t* pszTexte) {
  dt.Vide();
  if (pszTexte == nullptr) return kDateMailInvalide;
  const wchar_t* p = std::wcschr(pszTexte, L',');
  p = p != nullptr ? p + 1 : pszTexte;
  std::vector<std::wstring> as;
  while (*p != 0) {
    while (*p != 0 && std::iswspace(static_cast<wint_t>(*p))) ++p;
    const wchar_t* q = p;
    while (*q != 0 && !std::iswspace(static_cast<wint_t>(*q))) ++q;
    if (q > p) as.emplace_back(p, q);
    p = q;
  }
  int32_t nJour = 0, nAnnee = 0, h = 0, m = 0, s = 0, nDecalage = 0;
  const int32_t nMoisLu = as.size() >= 4 ? nMois(as[1]) : 0;
  if (as.size() < 4 || as.size() > 5 || !bEntier(as[0], 2, nJour) || nMoisLu == 0 || !bEntier(as[2], 4, nAnnee) ||
      !bHeure(as[3], h, m, s)) {
    return kDateMailInvalide;
  }
  // Obsolete short years, as mail readers take them.
  if (as[2].size() == 2) nAnnee += nAnnee < 50 ? 2000 : 1900;
  if (as[2].size() == 3) nAnnee += 1900;
  dt.bSetAnnee(nAnnee);
  dt.bSetMois(nMoisLu);
  dt.bSetJour(nJour);
  dt.bSetHeureComplete(h, m, s, 0);
  // An unknown zone name leaves the time as written.
  if (as.size() == 5 && bZone(as[4], nDecalage)) dt.bAjouteMillisecondes(-int64_t{nDecalage} * 60000);
  return 0;
}

int32_t nFormateDateMail(const CDateTime& dt, CXYString<wchar_t>& sSortie) {
  const int32_t nMois = dt.nGetMois();
  const wchar_t* pszMois = kapszMois[nMois < 1 ? 0 : nMois > 12 ? 11 : nMois - 1];
  const uint32_t t = dt.nGetTemps() / 1000;
  wchar_t ac[64];
  std::swprintf(ac, 64, L"%d %ls %04d %02u:%02u:%02u Z", dt.nGetJour(), pszMois, dt.nGetAnnee(), t / 3600,
                (t / 60) % 60, t % 60);
  sSortie = ac;
  return 0;
}
