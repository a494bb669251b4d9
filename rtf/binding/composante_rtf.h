// The RTF component's library object: the routines behind its language
// functions, which convert between RTF, HTML and plain text with the RTF
// reader, the HTML writer and the HTML reader with its visitors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/component/yj_library.h"
#include "base/string/xystring.h"
#include "base/value/any.h"

class CHtmlParseur;

extern stINFOMODULE gstInfoModule;

class CRTF final : public CYJLibrary {
 public:
  CRTF();

  int32_t vnGetVersion() override { return 8; }
  int32_t vnGetSousVersion() override { return 2; }
  int32_t vnGetNumeroModule() override { return 5; }

  // The code pages of a conversion: the source one from the character set
  // (-1: the host's), and the output one (-1, the host's) unless the value is
  // a wide string given without a character set, which makes both UTF-8.
  virtual int32_t vnGetCodePage(const CAny_Intern* pclValeur, int32_t nCharset, int32_t* pnSource,
                                int32_t* pnSortie);

  // The language functions.
  bool bFonction1(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
  CXYString<wchar_t> sConvertitRtfEnHtml(const wchar_t* pszRtf);
  CXYString<wchar_t> sConvertitTexteEnHtml(const wchar_t* pszTexte, int32_t nCharset);
  CXYString<wchar_t> sConvertitHtmlEnTexte(CAny_Intern* pclValeur, int32_t nCharset);
  CXYString<char> sConvertitHtmlEnRtf(CAny_Intern* pclValeur, int32_t nCharset);
  CXYString<char> sConvertitTexteEnRtf(const wchar_t* pszTexte);
  CAny ConvertitRtfEnTexteValeur(const wchar_t* pszRtf);

 private:
  // The HTML of a value parsed, or null (error 50001 when it does not parse).
  std::unique_ptr<CHtmlParseur> pclAnalyseHtmlValeur(CAny_Intern* pclValeur, int32_t nPageCode);
  std::wstring sTexteDepuisHtml(CAny_Intern* pclValeur, int32_t nCharset, int32_t nOptions);
};

// The bytes of a wide string (in the code page), a binary buffer or an 8-bit
// string; false for an empty one or another type.
bool bExtraitOctetsValeur(CAny_Intern& clValeur, std::string& sOctets, int32_t nPageCode);
