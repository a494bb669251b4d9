#include "xml/json/contenu_json.h"

#include <cstring>
#include <cwchar>

#include "xml/dom/erreurs_xml.h"
#include "xml/json/analyse_json.h"

int32_t CGenerateurDirectJSON::vbEcritValeur(const CAny& clValeur) {
  if (bEcritValeur(clValeur)) return 1;
  LeveErreurXML(m_pclErreur, kErreurTypeJSON);
  return 0;
}

void CGenerateurDirectJSON::vEcritNomA(const char* psz) {
  const CXYString<wchar_t> s = sChaineUnicodeDepuisUTF8N(psz != nullptr ? psz : "", psz != nullptr ? static_cast<int32_t>(std::strlen(psz)) : 0);
  EcritNom(s.pszGet(), s.nLongueur());
}

void CGenerateurDirectJSON::vEcritNomW(const wchar_t* psz) {
  EcritNom(psz != nullptr ? psz : L"", psz != nullptr ? static_cast<int32_t>(std::wcslen(psz)) : 0);
}

void CGenerateurDirectJSON::vEcritNomXYA(const CXYString<char>& s) {
  const CXYString<wchar_t> sW = sChaineUnicodeDepuisUTF8N(s.pszGet(), s.nLongueur());
  EcritNom(sW.pszGet(), sW.nLongueur());
}

void CGenerateurDirectJSON::vEcritChaineA(const char* psz) {
  EcritChaineUTF8(psz != nullptr ? psz : "", psz != nullptr ? static_cast<int32_t>(std::strlen(psz)) : 0);
}

void CGenerateurDirectJSON::vEcritChaineW(const wchar_t* psz) {
  EcritChaineW(psz != nullptr ? psz : L"", psz != nullptr ? static_cast<int32_t>(std::wcslen(psz)) : 0);
}

IElementJSON* CContenuJSON::vpiAnalyse(const char* pszTexte, CXError* pclErreur) {
  CElementJSON* p = pclAnalyseJSON(pszTexte);
  if (p == nullptr) LeveErreurXML(pclErreur, kErreurAnalyseJSON);
  return p;
}

bool CContenuJSON::vbReformate(const char* pszTexte, CXYString<char>& sSortie) {
  CElementJSON* p = pclAnalyseJSON(pszTexte);
  if (p == nullptr) return false;
  const bool b = bEcritElementJSON(*p, COptionsJSON{true, false, 0}, sSortie);
  p->nRelease();
  return b;
}
