#include "rtf/binding/composante_rtf.h"

#include <cstring>
#include <cwchar>

#include "base/text/code_page.h"
#include "base/value/any_kernel.h"
#include "richtext/conversion_texte.h"
#include "richtext/prod_html.h"
#include "rtf/binding/rtf_binding.h"
#include "rtf/html/convertisseurs.h"
#include "rtf/html/html_parseur.h"

namespace {

constexpr uint16_t kTypeChaineW = 16;
constexpr uint16_t kTypeChaineA = 19;
constexpr uint16_t kTypeBinaire = 28;
constexpr uint32_t kErreurHtml = 50001;
constexpr int32_t kOptionsTexteRtf = 2;

CXYString<wchar_t> sChaineW(const std::wstring& s) {
  CXYString<wchar_t> r;
  if (!s.empty()) r.nAffecte(s.c_str(), static_cast<int32_t>(s.size()));
  return r;
}

CXYString<char> sChaineA(const std::string& s) {
  CXYString<char> r;
  if (!s.empty()) r.nAffecte(s.c_str(), static_cast<int32_t>(s.size()));
  return r;
}

}  // namespace

bool bExtraitOctetsValeur(CAny_Intern& clValeur, std::string& sOctets, int32_t nPageCode) {
  sOctets.clear();
  switch (clValeur.nGetCode()) {
    case kTypeChaineW: {
      const wchar_t* psz = nullptr;
      clValeur.vnGetChaineW(psz);
      if (psz != nullptr) sOctets = sOctetsDepuisTexte(psz, nPageCode);
      return !sOctets.empty();
    }
    case kTypeBinaire: {
      const void* p = nullptr;
      size_t n = 0;
      clValeur.vnGetAdresseDonnee(p);
      clValeur.vnGetTailleDonnee(n);
      if (p == nullptr || n == 0) return false;
      sOctets.assign(static_cast<const char*>(p), n);
      return true;
    }
    case kTypeChaineA: {
      const char* psz = nullptr;
      clValeur.vnGetChaineA(psz);
      size_t n = 0;
      clValeur.vnGetTailleDonneeSansZero(n);
      if (psz == nullptr || n == 0) return false;
      sOctets.assign(psz, std::min(n, std::strlen(psz)));
      return !sOctets.empty();
    }
    default:
      return false;
  }
}

CRTF::CRTF() : CYJLibrary(&gstInfoModule) {}

int32_t CRTF::vnGetCodePage(const CAny_Intern* pclValeur, int32_t nCharset, int32_t* pnSource, int32_t* pnSortie) {
  *pnSource = nCodePageDepuisCharset(nCharset == -1 ? nJeuHote() : nCharset);
  if (pnSortie != nullptr) *pnSortie = -1;
  if (nCharset != -1) return 0;
  // The stand-in host answers no string mode of its own (neither 1 nor 2).
  if (pclValeur != nullptr && pclValeur->nGetCode() == kTypeChaineW) {
    *pnSource = 65001;
    if (pnSortie != nullptr) *pnSortie = 65001;
  }
  return 0;
}

std::unique_ptr<CHtmlParseur> CRTF::pclAnalyseHtmlValeur(CAny_Intern* pclValeur, int32_t nPageCode) {
  std::string sOctets;
  if (pclValeur == nullptr || !bExtraitOctetsValeur(*pclValeur, sOctets, nPageCode)) return nullptr;
  auto pParseur = std::make_unique<CHtmlParseur>(0);
  if (!pParseur->bAnalyse(sOctets.data(), sOctets.size(), nPageCode)) {
    nSetErreur(&gstInfoModule, kErreurHtml, pParseur->nGetLigneErreur(), pParseur->sGetErreur().c_str());
    return nullptr;
  }
  return pParseur;
}

CXYString<wchar_t> CRTF::sConvertitRtfEnHtml(const wchar_t* pszRtf) { return sChaineW(sRtfEnHtml(pszRtf)); }

CXYString<wchar_t> CRTF::sConvertitTexteEnHtml(const wchar_t* pszTexte, int32_t nCharset) {
  CConvertisseurHtmlRtf clConvertisseur;
  CXYString<wchar_t> s;
  clConvertisseur.ConvertitTexteVersHtml(&s, pszTexte, nCharset);
  return s;
}

std::wstring CRTF::sTexteDepuisHtml(CAny_Intern* pclValeur, int32_t nCharset, int32_t nOptions) {
  int32_t nSource = 0;
  vnGetCodePage(pclValeur, nCharset, &nSource, nullptr);
  const std::unique_ptr<CHtmlParseur> pParseur = pclAnalyseHtmlValeur(pclValeur, nSource);
  std::wstring s;
  if (pParseur != nullptr) pParseur->GenereTexte(s, -1, L"\t", nOptions);
  return s;
}

CXYString<wchar_t> CRTF::sConvertitHtmlEnTexte(CAny_Intern* pclValeur, int32_t nCharset) {
  return sChaineW(sTexteDepuisHtml(pclValeur, nCharset, 0));
}

CXYString<char> CRTF::sConvertitHtmlEnRtf(CAny_Intern* pclValeur, int32_t nCharset) {
  int32_t nSource = 0;
  int32_t nSortie = -1;
  vnGetCodePage(pclValeur, nCharset, &nSource, &nSortie);
  const std::unique_ptr<CHtmlParseur> pParseur = pclAnalyseHtmlValeur(pclValeur, nSource);
  std::string s;
  if (pParseur != nullptr) pParseur->GenereRTF(s, nSortie, L"\t");
  return sChaineA(s);
}

CXYString<char> CRTF::sConvertitTexteEnRtf(const wchar_t* pszTexte) {
  const CXYString<wchar_t> sHtml = sConvertitTexteEnHtml(pszTexte, -1);
  CAny clHtml;
  clHtml.ChangeType(kTypeChaineW);
  clHtml.Noyau().vSetChaineW(sHtml.pszGet() != nullptr ? sHtml.pszGet() : L"");
  return sConvertitHtmlEnRtf(&clHtml.Noyau(), -1);
}

CAny CRTF::ConvertitRtfEnTexteValeur(const wchar_t* pszRtf) {
  const std::wstring sHtml = sRtfEnHtml(pszRtf);
  CAny clHtml;
  clHtml.ChangeType(kTypeChaineW);
  clHtml.Noyau().vSetChaineW(sHtml.c_str());
  const std::wstring sTexte = sHtml.empty() ? std::wstring() : sTexteDepuisHtml(&clHtml.Noyau(), -1, kOptionsTexteRtf);
  CAny clResultat;
  clResultat.ChangeType(kTypeChaineW);
  clResultat.Noyau().vSetChaineW(sTexte.c_str());
  return clResultat;
}
