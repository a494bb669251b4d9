#include "xml/dom/noms_xml.h"

#include <libxml/chvalid.h>

#include "base/text/code_page.h"
#include "base/text/utf.h"
#include "xml/dom/texte_xml.h"

namespace {

constexpr char kRemplacement = '_';

bool bLettre(uint32_t c) { return xmlIsBaseChar(c) || xmlIsIdeographic(c); }
bool bPremier(uint32_t c) { return c == '_' || bLettre(c); }
bool bSuivant(uint32_t c) {
  return bPremier(c) || xmlIsDigit(c) || c == '.' || c == '-' || xmlIsCombining(c) || xmlIsExtender(c);
}

bool bAsciiPremier(char c) { return c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
bool bAsciiSuivant(char c) { return bAsciiPremier(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// The text is already a name made of ASCII name characters.
bool bCheminRapide(const std::string& s, bool bQualifie) {
  bool bDebut = true;
  bool bDeuxPoints = false;
  for (char c : s) {
    if (c == ':' && bQualifie && !bDeuxPoints && !bDebut) {
      bDeuxPoints = true;
      bDebut = true;
      continue;
    }
    if (bDebut ? !bAsciiPremier(c) : !bAsciiSuivant(c)) return false;
    bDebut = false;
  }
  return !bDebut;
}

void AjouteCaractere(std::string& s, uint32_t c) {
  char sz[5];
  s.append(sz, static_cast<size_t>(nEncodeCaractereUTF8(c, sz)));
}

void RegleUnicode(const std::string& sUTF8, std::string& sSortie, bool bQualifie) {
  if (bCheminRapide(sUTF8, bQualifie)) {
    sSortie += sUTF8;
    return;
  }
  const char* p = sUTF8.c_str();
  bool bDebut = true;
  bool bPremierCaractere = true;
  bool bDeuxPoints = false;
  while (*p != 0) {
    const uint32_t c = nDecodeCaractereUTF8(p);
    if (c == ':' && bQualifie && !bDeuxPoints && !bPremierCaractere) {
      bDeuxPoints = true;
      bDebut = true;
      sSortie += ':';
      continue;
    }
    if (bDebut ? bPremier(c) : bSuivant(c)) {
      AjouteCaractere(sSortie, c);
    } else {
      sSortie += kRemplacement;
    }
    bDebut = false;
    bPremierCaractere = false;
  }
}

void RegleAnsi(const wchar_t* pszTexte, std::string& sSortie, bool bBarre) {
  const int32_t n = nWideCharToMultiByte(1252, 0, pszTexte, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return;
  std::string s(static_cast<size_t>(n), '\0');
  nWideCharToMultiByte(1252, 0, pszTexte, -1, s.data(), n, nullptr, nullptr);
  s.resize(static_cast<size_t>(n - 1));
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<uint8_t>(s[i]);
    bool bValide = c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (bBarre && c == '/') ||
                   (c >= 192 && c != 215 && c != 247);
    if (i > 0) bValide = bValide || c == '-' || c == '.' || (c >= '0' && c <= '9');
    if (!bValide) s[i] = kRemplacement;
  }
  const int32_t nLarge = nMultiByteToWideChar(1252, 0, s.c_str(), -1, nullptr, 0);
  std::wstring sLarge(static_cast<size_t>(nLarge), L'\0');
  nMultiByteToWideChar(1252, 0, s.c_str(), -1, sLarge.data(), nLarge);
  sLarge.resize(static_cast<size_t>(nLarge - 1));
  sSortie += sVersUTF8(sLarge);
}

}  // namespace

void NomXMLValideChemin(const wchar_t* pszTexte, std::string& sSortie, int nMode, bool bChemin) {
  if (pszTexte == nullptr || *pszTexte == 0) return;
  if (nMode == kNomAnsi) {
    RegleAnsi(pszTexte, sSortie, bChemin);
    return;
  }
  const std::string sUTF8 = sVersUTF8(pszTexte);
  if (nMode == kNomQualifie || !bChemin || sUTF8.find('/') == std::string::npos) {
    RegleUnicode(sUTF8, sSortie, nMode == kNomQualifie);
    return;
  }
  sSortie.clear();
  size_t nDebut = 0;
  for (;;) {
    const size_t nFin = sUTF8.find('/', nDebut);
    const std::string sPartie = sUTF8.substr(nDebut, nFin == std::string::npos ? std::string::npos : nFin - nDebut);
    if (!sPartie.empty()) RegleUnicode(sPartie, sSortie, false);
    if (nFin == std::string::npos) break;
    sSortie += '/';
    nDebut = nFin + 1;
  }
}

bool bNomXMLValide(const std::string& sNom, bool bQualifie) {
  if (sNom.empty()) return false;
  std::string sConverti;
  RegleUnicode(sNom, sConverti, bQualifie);
  return sConverti == sNom;
}
