// The conversion objects: between HTML, RTF and plain text through the
// component's own readers (object 1), and RTF into a text document through
// a parser the caller supplies.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "rtf/layout/interfaces_parseur.h"

class CConvertisseurHtmlRtf final : public IConvertisseurHtmlRtf {
 public:
  void ConvertitHtmlVersRtf(const wchar_t* pszHtml, int32_t nPageCode, CXYString<wchar_t>* psResultat) override;
  void ConvertitRtfVersHtml(const wchar_t* pszRtf, CXYString<wchar_t>* psResultat) override;
  void ConvertitHtmlVersTexte(const wchar_t* pszHtml, int32_t nPageCode, int32_t nOptions,
                              CXYString<wchar_t>* psResultat) override;
  void ConvertitRtfVersTexte(const wchar_t* pszRtf, CXYString<wchar_t>* psResultat) override;
  void CopieChaineA(const char* pszTexte, CXYString<char>* psResultat) override;
  void ConvertitTexteVersHtml(CXYString<wchar_t>* psResultat, const wchar_t* pszTexte, int32_t nCharset) override;
};

class CConvertisseurRtf2DocTT final : public IConvertisseurRtf2DocTT {
 public:
  int32_t AddRef() override { return m_nRef.fetch_add(1, std::memory_order_acq_rel) + 1; }
  int32_t Release() override {
    const int32_t n = m_nRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n == 0) delete this;
    return n;
  }
  int32_t nGetVersion() override { return 1; }
  bool bConvertit(IParseurRtf2DocTT* pParseur, IDocumentTexteMDL* pDocument, CXError* pclErreur) override;

 private:
  std::atomic<int32_t> m_nRef{1};
};

// The host's character set, from its code page.
int32_t nJeuHote();
// RTF read into HTML (a fragment, wrapped in a body element when asked).
std::wstring sRtfEnHtml(const wchar_t* pszRtf, bool bCorps = false);
