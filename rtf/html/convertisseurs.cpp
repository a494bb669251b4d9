#include "rtf/html/convertisseurs.h"

#include <cwchar>
#include <memory>

#include "base/string/xystring.h"
#include "base/text/code_page.h"
#include "richtext/conversion_texte.h"
#include "richtext/prod_html.h"
#include "rtf/html/entites_html.h"
#include "rtf/html/html_parseur.h"
#include "rtf/html/html_rtf.h"
#include "rtf/reader/parseur_rtf.h"

namespace {

void Affecte(CXYString<wchar_t>* ps, const std::wstring& s) {
  if (ps == nullptr) return;
  *ps = CXYString<wchar_t>();
  if (!s.empty()) ps->nAffecte(s.c_str(), static_cast<int32_t>(s.size()));
}

bool bVide(const wchar_t* psz) { return psz == nullptr || *psz == 0; }

}  // namespace

int32_t nJeuHote() {
  // The host's page is an 8-bit one: the pages of no character set of
  // their own count as the Latin one.
  const int32_t n = nJeuCaracteresPageCode(nPageCodeHote());
  return n == 1 || n == 255 || n == 130 || n == 65001 ? 0 : n;
}

std::wstring sRtfEnHtml(const wchar_t* pszRtf, bool bCorps) {
  if (bVide(pszRtf)) return {};
  CProdHTMLEx prod;
  prod.SetBaliseCorps(bCorps);
  prod.ReserveSortie(std::wcslen(pszRtf));
  CLecteurRTFEx lecteur;
  lecteur.AjouteTraitement(&prod);
  lecteur.vSetTexte(pszRtf);
  lecteur.bLit();
  return prod.sPrendResultat();
}

void CConvertisseurHtmlRtf::ConvertitHtmlVersRtf(const wchar_t* pszHtml, int32_t nPageCode,
                                                 CXYString<wchar_t>* psResultat) {
  Affecte(psResultat, {});
  if (bVide(pszHtml)) return;
  const std::string sOctets = sOctetsDepuisTexte(pszHtml, -1);
  auto pParseur = std::make_unique<CHtmlParseur>(0);
  if (!pParseur->bAnalyse(sOctets.data(), sOctets.size(), nPageCode)) return;
  std::string sRtf;
  pParseur->GenereRTF(sRtf, -1, L"\t");
  Affecte(psResultat, sTexteDepuisOctets(sRtf, -1));
}

void CConvertisseurHtmlRtf::ConvertitRtfVersHtml(const wchar_t* pszRtf, CXYString<wchar_t>* psResultat) {
  Affecte(psResultat, sRtfEnHtml(pszRtf, true));
}

void CConvertisseurHtmlRtf::ConvertitHtmlVersTexte(const wchar_t* pszHtml, int32_t nPageCode, int32_t nOptions,
                                                   CXYString<wchar_t>* psResultat) {
  Affecte(psResultat, {});
  if (bVide(pszHtml)) return;
  const std::string sOctets = sOctetsDepuisTexte(pszHtml, nPageCode);
  auto pParseur = std::make_unique<CHtmlParseur>(0);
  if (!pParseur->bAnalyse(sOctets.data(), sOctets.size(), nPageCode)) return;
  std::wstring s;
  pParseur->GenereTexte(s, -1, L"\t", nOptions);
  Affecte(psResultat, s);
}

void CConvertisseurHtmlRtf::ConvertitRtfVersTexte(const wchar_t* pszRtf, CXYString<wchar_t>* psResultat) {
  Affecte(psResultat, {});
  if (bVide(pszRtf)) return;
  CParseurRTF clParseur(sOctetsDepuisTexte(pszRtf, -1));
  std::wstring s;
  if (clParseur.bGetTexte(s)) Affecte(psResultat, s);
}

void CConvertisseurHtmlRtf::CopieChaineA(const char* pszTexte, CXYString<char>* psResultat) {
  if (psResultat != nullptr) psResultat->nAffecte(pszTexte != nullptr ? pszTexte : "", -1);
}

void CConvertisseurHtmlRtf::ConvertitTexteVersHtml(CXYString<wchar_t>* psResultat, const wchar_t* pszTexte,
                                                   int32_t nCharset) {
  Affecte(psResultat, {});
  if (bVide(pszTexte)) return;
  if (nCharset == -1) nCharset = nJeuHote();
  int32_t nPageCode = nCodePageDepuisCharset(nCharset);
  if (nPageCode == 0) nPageCode = 1252;
  std::string sHtml;
  if (nCharset == 0) {
    EchappeTexteHtml(sHtml, sOctetsDepuisTexte(pszTexte, -1));
    Affecte(psResultat, sTexteDepuisOctets(sHtml, -1));
    return;
  }
  const std::string s = sOctetsDepuisTexte(pszTexte, nPageCode);
  size_t nDebut = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || static_cast<uint8_t>(s[i]) >= 128) {
      EchappeTexteHtml(sHtml, std::string_view(s).substr(nDebut, i - nDebut));
      if (i < s.size()) sHtml += s[i];
      nDebut = i + 1;
    }
  }
  Affecte(psResultat, sTexteDepuisOctets(sHtml, nPageCode));
}

bool CConvertisseurRtf2DocTT::bConvertit(IParseurRtf2DocTT* pParseur, IDocumentTexteMDL* pDocument,
                                         CXError* pclErreur) {
  return pParseur != nullptr && pParseur->bAnalyse(pclErreur) && pParseur->bRemplitDocument(pDocument, pclErreur);
}
