#include "xml/legacy/textes_ancien.h"

#include <libxml/encoding.h>

#include <cstring>
#include <cwctype>
#include <utility>

#include "base/component/execution.h"
#include "base/component/vm_execution_element.h"
#include "base/string/xystring.h"
#include "base/text/code_page.h"
#include "base/value/any.h"
#include "xml/component/xml_stubs.h"
#include "xml/dom/erreurs_xml.h"
#include "xml/dom/noms_xml.h"
#include "xml/dom/texte_xml.h"

namespace {

constexpr uint8_t kCodeChaineLarge = 16;
constexpr uint8_t kCodeChaineHuitBits = 19;
constexpr uint32_t kErreurOccurrence = 40005;
constexpr int32_t kModeUnicode = 3;

IElementExecutionVM* pclElement() {
  const stSERVICESVM& st = stGetServicesVM();
  if (st.pfnExecutionVM == nullptr) return nullptr;
  return reinterpret_cast<IElementExecutionVM*>(
      st.pfnExecutionVM(kExecutionService, reinterpret_cast<void*>(static_cast<intptr_t>(kServiceElementExecution)),
                        nullptr, nullptr, nullptr));
}

// Host character sets whose 8-bit text goes through their own code page.
bool bJeuLarge(int32_t nJeu) {
  switch (nJeu) {
    case 128: case 129: case 130: case 134: case 136: case 161: case 162: case 163: case 177: case 178: case 186:
    case 204: case 222: case 238:
      return true;
    default:
      return false;
  }
}

const char* pszCodageDeclare(xmlDocPtr pDocument) {
  return pDocument != nullptr && pDocument->encoding != nullptr ? reinterpret_cast<const char*>(pDocument->encoding)
                                                                : nullptr;
}

bool bEstUTF8(const char* pszCodage) {
  return pszCodage == nullptr || xmlParseCharEncoding(pszCodage) == XML_CHAR_ENCODING_UTF8;
}

// 8-bit text of the program to UTF-8, in an 8-bit mode.
std::string sHuitBitsVersUTF8(const char* p, size_t n, xmlDocPtr pDocument) {
  const int32_t nJeu = nJeuCaracteresHote();
  if (bJeuLarge(nJeu)) {
    const int32_t nPage = nCodePageDepuisCharset(nJeu);
    const int32_t nLarge = nMultiByteToWideChar(nPage, 0, p, static_cast<int32_t>(n), nullptr, 0);
    std::wstring s(static_cast<size_t>(nLarge > 0 ? nLarge : 0), L'\0');
    if (nLarge > 0) nMultiByteToWideChar(nPage, 0, p, static_cast<int32_t>(n), s.data(), nLarge);
    return sVersUTF8(s);
  }
  IInfoLocale* pclLocale = stGetServicesVM().pclInfoLocale;
  if (pclLocale != nullptr && pclLocale->vnGetPageDeCodeCourante() == kPageCodeUTF8) return std::string(p, n);
  std::string s;
  if (!bDecodeVersUTF8(p, n, pszCodageDeclare(pDocument), s)) s.clear();
  return s;
}

template <class FN>
bool bConvertit(const char* p, size_t n, const char* pszCodage, std::string& sSortie, FN fnConvertit) {
  sSortie.clear();
  if (bEstUTF8(pszCodage)) {
    sSortie.assign(p, n);
    return true;
  }
  xmlCharEncodingHandlerPtr pCodeur = xmlFindCharEncodingHandler(pszCodage);
  if (pCodeur == nullptr) return false;
  xmlBufferPtr pEntree = xmlBufferCreateSize(n + 1);
  xmlBufferPtr pSortie = xmlBufferCreateSize(n * 2 + 16);
  bool bFait = pEntree != nullptr && pSortie != nullptr &&
               xmlBufferAdd(pEntree, reinterpret_cast<const xmlChar*>(p), static_cast<int>(n)) == 0;
  // The handler works in slices; each call consumes what it converted.
  while (bFait && xmlBufferLength(pEntree) > 0) {
    const int nAvant = xmlBufferLength(pEntree);
    if (fnConvertit(pCodeur, pSortie, pEntree) < 0 && xmlBufferLength(pEntree) == nAvant) bFait = false;
    if (xmlBufferLength(pEntree) == nAvant) bFait = false;
  }
  if (bFait) sSortie.assign(reinterpret_cast<const char*>(xmlBufferContent(pSortie)), xmlBufferLength(pSortie));
  if (pEntree != nullptr) xmlBufferFree(pEntree);
  if (pSortie != nullptr) xmlBufferFree(pSortie);
  xmlCharEncCloseFunc(pCodeur);
  return bFait;
}

}  // namespace

int32_t nModeChainesProgramme() {
  IElementExecutionVM* pcl = pclElement();
  return pcl != nullptr ? pcl->vnGetModeChaines() : kModeUnicode;
}

int32_t nJeuCaracteresHote() {
  IElementExecutionVM* pcl = pclElement();
  return pcl != nullptr ? pcl->vnGetJeuCaracteres() : 0;
}

bool bDecodeVersUTF8(const char* pOctets, size_t nOctets, const char* pszCodage, std::string& sUTF8) {
  return bConvertit(pOctets, nOctets, pszCodage, sUTF8, [](xmlCharEncodingHandlerPtr h, xmlBufferPtr o, xmlBufferPtr i) {
    return xmlCharEncInFunc(h, o, i);
  });
}

bool bEncodeDepuisUTF8(const char* pUTF8, size_t nOctets, const char* pszCodage, std::string& sOctets) {
  return bConvertit(pUTF8, nOctets, pszCodage, sOctets, [](xmlCharEncodingHandlerPtr h, xmlBufferPtr o, xmlBufferPtr i) {
    return xmlCharEncOutFunc(h, o, i);
  });
}

bool bValeurVersUTF8(const CAny* pclValeur, int32_t nMode, xmlDocPtr pDocument, std::string& sUTF8,
                     bool& bHuitBits) {
  bHuitBits = false;
  sUTF8.clear();
  if (pclValeur == nullptr || pclValeur->bNull()) return false;
  const uint8_t nCode = pclValeur->nGetCode();
  if (nCode != kCodeChaineLarge && bModeChainesHuitBits(nMode)) {
    CAny clCopie(*pclValeur);
    CXYString<char> s;
    if (clCopie.nGetChaineA(s, nullptr) != 0) return false;
    sUTF8 = sHuitBitsVersUTF8(s.pGetTexte() != nullptr ? s.pGetTexte() : "", static_cast<size_t>(s.nLongueur()),
                              pDocument);
    bHuitBits = true;
    return true;
  }
  sUTF8 = sVersUTF8(sTexteValeur(pclValeur));
  return true;
}

stTEXTEPROGRAMME stTexteProgramme(const char* pszUTF8, int32_t nMode, xmlDocPtr pDocument) {
  stTEXTEPROGRAMME st;
  const char* psz = pszUTF8 != nullptr ? pszUTF8 : "";
  const char* pszCodage = pszCodageDeclare(pDocument);
  if (!bModeChainesHuitBits(nMode) || (pszCodage != nullptr && xmlStrcasecmp(reinterpret_cast<const xmlChar*>(pszCodage),
                                                                              BAD_CAST "UTF-16LE") == 0)) {
    st.sLarge = sDepuisUTF8(psz);
    return st;
  }
  st.bHuitBits = true;
  if (!bEncodeDepuisUTF8(psz, std::strlen(psz), pszCodage, st.sOctets)) st.sOctets.clear();
  return st;
}

std::wstring sEchappeTexteXML(const std::wstring& sTexte) {
  std::wstring s;
  s.reserve(sTexte.size());
  for (wchar_t c : sTexte) {
    switch (c) {
      case L'&': s += L"&amp;"; break;
      case L'\'': s += L"&apos;"; break;
      case L'"': s += L"&quot;"; break;
      case L'<': s += L"&lt;"; break;
      case L'>': s += L"&gt;"; break;
      default: s += c;
    }
  }
  return s;
}

std::wstring sDesechappeTexteXML(const std::wstring& sTexte) {
  static const std::pair<const wchar_t*, const wchar_t*> kPaires[] = {
      {L"&apos;", L"'"}, {L"&quot;", L"\""}, {L"&lt;", L"<"},     {L"&gt;", L">"},   {L"&#39;", L"'"},
      {L"&#34;", L"\""}, {L"&#38;#60;", L"<"}, {L"&#62;", L">"}, {L"&amp;", L"&"}, {L"&#38;38;", L"&"}};
  std::wstring s = sTexte;
  for (const auto& [pszMotif, pszPar] : kPaires) {
    const std::wstring sMotif = pszMotif;
    if (s.find(sMotif) == std::wstring::npos) continue;
    std::wstring sSortie;
    sSortie.reserve(s.size());
    size_t nDebut = 0;
    for (size_t n = s.find(sMotif); n != std::wstring::npos; n = s.find(sMotif, nDebut)) {
      sSortie.append(s, nDebut, n - nDebut);
      sSortie += pszPar;
      nDebut = n + sMotif.size();
    }
    sSortie.append(s, nDebut, std::wstring::npos);
    s = std::move(sSortie);
  }
  return s;
}

std::string sFormeNomXML(const std::string& sNom, bool bAscii) {
  if (!bAscii) {
    std::string s;
    NomXMLValide(sDepuisUTF8(sNom.c_str()).c_str(), s, kNomSimple);
    return s;
  }
  std::string s = sNom;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool bLettre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool bSuite = bLettre || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (i == 0 ? !bLettre : !bSuite) s[i] = '_';
  }
  return s;
}

bool bNomAncienValide(const std::string& sNom, bool bAscii) {
  if (sNom.empty() || sNom.find_first_of(" \t\r\n<>&'\\\"") != std::string::npos) return false;
  std::string s = sNom;
  for (char& c : s) {
    if (c == ':') c = '_';
  }
  return sFormeNomXML(s, bAscii) == s;
}

std::wstring sExtraitElement(const std::wstring& sTexte, const std::wstring& sBalise, int32_t nOccurrence,
                             int32_t nOptions, CXError* pclErreur) {
  if (nOccurrence <= 0) {
    LeveErreurXML(pclErreur, kErreurOccurrence);
    return {};
  }
  std::wstring sCherche = sTexte;
  std::wstring sOuvre = L"<" + sBalise;
  std::wstring sFerme = L"</" + sBalise + L">";
  if ((nOptions & kExtraitMajuscules) != 0) {
    for (std::wstring* ps : {&sCherche, &sOuvre, &sFerme}) {
      for (wchar_t& c : *ps) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
  }
  size_t nPosition = 0;
  for (int32_t n = 0;;) {
    const size_t nTrouve = sCherche.find(sOuvre, nPosition);
    if (nTrouve == std::wstring::npos) return {};
    nPosition = nTrouve + sOuvre.size();
    const wchar_t c = nPosition < sCherche.size() ? sCherche[nPosition] : L'\0';
    if (c != L'/' && c != L'>' && !std::iswspace(static_cast<wint_t>(c))) continue;
    if (++n < nOccurrence) continue;
    const size_t nFin = sCherche.find(L'>', nTrouve);
    if (nFin == std::wstring::npos || sCherche[nFin - 1] == L'/') return {};
    const size_t nFerme = sCherche.find(sFerme, nFin + 1);
    if (nFerme == std::wstring::npos) return {};
    return sTexte.substr(nFin + 1, nFerme - nFin - 1);
  }
}
