// Filling a word processor's text document from a logical document: the
// page setup, then a walk of the elements that calls one writer operation
// per element kind (paragraph marks, texts, tabs, page breaks, pictures,
// bookmarks, table rows and their cells).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/object/interfaces_doc_texte.h"
#include "rtf/layout/document_rtf.h"

class CXError;

// Twips to micrometres: divided by 0.0567 held in single precision, so
// that 567 twips give 10000.
int32_t nTwipsVersMicrons(int32_t nTwips);

bool bRemplitDocumentTexte(CDocumentRTF& clDocument, const std::vector<CElemLogiqueRTF_Paragraphe*>& tabParagraphes,
                           IDocumentTexteMDL* pDocument, CXError* pclErreur);

class CVisiteurDocTT {
 public:
  CVisiteurDocTT(IDocumentTexteMDL* pDocument, const std::vector<CElemLogiqueRTF_Paragraphe*>& tabParagraphes);
  ~CVisiteurDocTT();
  CVisiteurDocTT(const CVisiteurDocTT&) = delete;
  CVisiteurDocTT& operator=(const CVisiteurDocTT&) = delete;

  // Without element: the paragraph that receives content outside tables
  // becomes the document's first one.
  bool bParagraphe(CElemLogiqueRTF_Paragraphe* pElement);
  bool bImage(CElemLogiqueRTF_Image* pElement, CXError* pclErreur);
  bool bSautDePage(CElemLogiqueRTF_SautDePage* pElement, CXError* pclErreur);
  bool bDebutLigneTableau(CElemLogiqueRTF_Table* pElement, CXError* pclErreur);
  bool bTabulation(CElemLogiqueRTF_Tabulation* pElement, CXError* pclErreur);
  bool bTexte(CElemLogiqueRTF_Texte* pElement, CXError* pclErreur);
  bool bBookmark(CElemLogiqueRTF_Bookmark* pElement, CXError* pclErreur);
  void DebutCellules();
  void CelluleSuivante();
  void FinLigne();
  bool bLigneVide() const { return m_bLigneVide; }

 private:
  void FermeTableSiBesoin();
  void VideTable();
  void SetParagraphe(IDocParagrapheMDL* p);
  void SetInsertion(IDocObjetMDL* p);
  IDocContenuMDL* pContenu() const { return m_pParagraphe != nullptr ? m_pParagraphe->vpGetContenu() : nullptr; }
  // Inserts the paragraph breaks the marks before asked for.
  void InsereSautsEnAttente();
  void InsereSaut();

  IDocumentTexteMDL* m_pDocument;
  [[maybe_unused]] const std::vector<CElemLogiqueRTF_Paragraphe*>& m_tabParagraphes;
  IDocParagrapheMDL* m_pParagraphe = nullptr;
  int32_t m_nParagraphes = -1;
  int32_t m_nSautsEnAttente = 0;
  IDocObjetMDL* m_pInsertion = nullptr;
  CElemLogiqueRTF_Table* m_pLigneLogique = nullptr;
  IDocTableauMDL* m_pTableau = nullptr;
  IDocLigneMDL* m_pLigne = nullptr;
  IDocCelluleMDL* m_pCellule = nullptr;
  int32_t m_nLignes = 0;
  int32_t m_nColonnes = 0;
  int32_t m_nCellule = -1;
  bool m_bLigneVide = false;
  std::unordered_map<std::wstring, int32_t> m_signets;
};
