// The parser factory that other components reach (object 2, service
// "ParseurFactory") and the RTF parser it makes: the parser reads its RTF
// into a logical document, lays it out for a destination and a width, and
// answers the caller's questions (rendered elements, height, width,
// characters that fit, search, drawing, extraction of a range). Every
// query that reads the document, its layout or its elements is serialised
// by the parser's own recursive mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rtf/layout/document_rtf.h"
#include "rtf/layout/interfaces_parseur.h"
#include "rtf/layout/mise_en_page_rtf.h"

class CParseurRtfVisteur;

class CParseurRTF : public IParseur {
 public:
  // A copy of the text; the range first..last (inclusive, -1: to the end).
  CParseurRTF(std::string sTexte, int32_t nPremier = 0, int32_t nDernier = -1);
  virtual ~CParseurRTF();
  CParseurRTF(const CParseurRTF&) = delete;
  CParseurRTF& operator=(const CParseurRTF&) = delete;

  int32_t vnGetVersion() override { return 1; }
  void vAddRef() override { m_nRef.fetch_add(1, std::memory_order_acq_rel); }
  void vRelease() override {
    if (m_nRef.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  bool vbAnalyse(IDestinationParseur* pDestination, STTailleRtf stTaille) override;
  int32_t vnGetNbElement() override;
  IElementParseur* vpGetElement(int32_t nIndice) override;
  int32_t vnGetNbCaractere(IDestinationParseur* pDestination, STTailleRtf stTaille) override;
  int32_t vnGetHauteur(IDestinationParseur* pDestination, int32_t nLargeur) override;
  bool vbRechercheTexte(IDestinationParseur* pDestination, STTailleRtf stTaille,
                        const STRechercheTexteRtf* pstRecherche, STRectsTrouves* pstRects) override;
  void vDessine(IDestinationParseur* pDestination, const tagRECT& rc) override;
  int32_t vnGetLargeur() override;
  void vSetTexte(const char*) override {}
  void vMiseEnPage(IDestinationParseur* pDestination, STTailleRtf stTaille) override;
  IParseur* vpExtrait(int32_t nPremier, int32_t nDernier) override;
  void* vpGetInterfaceAnnexe() override { return nullptr; }
  void vReserve15() override {}

  virtual void vSetOptionCodePage(bool b) { m_bOptionCodePage = b; }
  // The builder sink over the document.
  virtual std::unique_ptr<CParseurRtfVisteur> vpCreeTraitement(CDocumentRTF* pDocument);

  // Reads the text into the document; false when the reader rejects it.
  bool bAnalyseDocument(CDocumentRTF* pDocument);
  // The plain text of the whole RTF text; false when it cannot be read.
  bool bGetTexte(std::wstring& sTexte);
  CDocumentRTF& Document() { return m_clDocument; }

 protected:
  std::recursive_mutex m_mutex;

 private:
  // The kept layout when it fits, else a temporary one made in pTemp.
  CMiseEnPageRtf* pMiseEnPagePour(IDestinationParseur* pDestination, int32_t nLargeur, const int32_t* pnHauteur,
                                  std::unique_ptr<CMiseEnPageRtf>& pTemp);
  void MetEnPage(IDestinationParseur* pDestination, STTailleRtf stTaille);
  void LibereElements();
  bool bVide() const { return m_clDocument.nGetNb() == 0; }

  std::atomic<int32_t> m_nRef{1};
  std::string m_sTexte;
  int32_t m_nPremier;
  int32_t m_nDernier;
  bool m_bDocumentLu = false;
  CDocumentRTF m_clDocument;
  CMiseEnPageRtf m_clMiseEnPage;
  IDestinationParseur* m_pDestination = nullptr;
  STTailleRtf m_stTaille{0, 0};
  std::vector<IElementParseur*> m_tabElements;
  bool m_bElements = false;
  bool m_bOptionCodePage = false;
};

// Copies the part of the elements of one document within [nPremier,
// nDernier] (-1: to the end) into another.
void CopiePlage(const CDocumentRTF& clSource, CDocumentRTF& clCible, int32_t nPremier, int32_t nDernier);

// The RTF parser of the text-document conversion: paragraph marks become
// paragraph elements, kept in its paragraph list.
class CParseurRtf2DocTT final : public CParseurRTF, public IParseurRtf2DocTT {
 public:
  using CParseurRTF::CParseurRTF;
  ~CParseurRtf2DocTT() override;
  int32_t AddRef() override {
    vAddRef();
    return 1;
  }
  int32_t Release() override {
    vRelease();
    return 0;
  }
  int32_t nGetVersion() override { return 1; }
  bool bAnalyse(CXError* pclErreur) override;
  bool bRemplitDocument(IDocumentTexteMDL* pDocument, CXError* pclErreur) override;
  std::unique_ptr<CParseurRtfVisteur> vpCreeTraitement(CDocumentRTF* pDocument) override;
  const std::vector<CElemLogiqueRTF_Paragraphe*>& Paragraphes() const { return m_tabParagraphes; }

 private:
  std::vector<CElemLogiqueRTF_Paragraphe*> m_tabParagraphes;
};

class CParseurFactory final : public IParseurFactory {
 public:
  int32_t vnGetVersion() override { return 6; }
  void vAddRef() override { m_nRef.fetch_add(1, std::memory_order_acq_rel); }
  void vRelease() override {
    if (m_nRef.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  IDestinationParseur* vpCreeDestination(void*, int32_t nResolutionX, int32_t nResolutionY, void*) override;
  IParseur* vpCreeParseurRTF(const char* pszRtf, int32_t nPremier, int32_t nDernier) override;
  IParseur* vpCreeParseurHTML(const wchar_t* pszHtml, const wchar_t* pszBase, int32_t nLargeur,
                              int32_t nHauteur) override;
  IDestinationParseur* vpCreeDestinationPeintre(IPeintre* pPeintre) override;
  IConvertisseurRtf2DocTT* vpCreeConvertisseurRtf2DocTT() override;
  IParseurRtf2DocTT* vpCreeParseurRtf2DocTT(const char* pszRtf) override;
  IParseurRtf2DocTT* vpCreeParseurRtf2DocTTLongueur(const char* pszRtf, int32_t nLongueur) override;
  IParseur* vpCreeParseurHTMLMoteur(const char* pszHtml, const wchar_t* pszBase, int32_t nMoteur, int32_t nLargeur,
                                    int32_t nHauteur) override;

 private:
  std::atomic<int32_t> m_nRef{1};
};
