// The builder: an RTF reader sink that turns the text into the logical
// document while the reader runs. It keeps the HTML writer's handling of
// fonts, colours, character and paragraph formats, fields and Unicode
// characters, discards everything the writer would write, and creates the
// document's elements instead: texts (split at every change of character
// format and paragraph end), tabs, page breaks, pictures, bookmarks and
// table rows, reported to it by the table collector placed before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richtext/prod_html.h"
#include "rtf/layout/document_rtf.h"
#include "rtf/reader/table_rtf.h"

class CParseurRtfVisteur : public CProdHTMLEx, public IRTFTableGenerator {
 public:
  explicit CParseurRtfVisteur(CDocumentRTF* pDocument) : m_pDocument(pDocument) {}
  ~CParseurRtfVisteur() override;

  bool vbDebutLecture() override;
  void vSetNomSortie(const wchar_t*) override {}
  bool vbCaractere(char c) override;
  bool vbCaractereUnicode(int32_t nValeur) override;
  void vFinLecture() override { VideTexte(); }
  bool vbSymbole(char c) override;
  int32_t vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) override;
  bool vbFinGroupe(const STEtatLectureRTF* pstRestaure) override;
  void vLienHypertexte(const wchar_t* pszCible) override;
  void vAvantTexte() override;
  int32_t vnEcritTexte(const wchar_t*) override { return 1; }
  void vDonneesBinaires(const uint8_t* pOctets, int32_t nLongueur, int64_t nPosition) override;
  bool vbTexteDestination(int32_t nDestination, const wchar_t* pszTexte) override;

  void vPlace(const stPositionRTF*, int32_t) override {}
  stPositionRTF vPositionCourante() override { return {}; }
  void vVideTexte() override { VideTexte(); }
  void vAvantAjoutLigne() override {}
  void vAjouteLigne(const stLigneRTF& stLigne) override;
  int32_t vnEvenementLigne(bool bDebut, int32_t nCode) override;
  void vCelluleSuivante(int32_t nIndice) override;
  void vDansTableau() override { m_bDansTableau = true; }
  void vCentreTableau() override;

 protected:
  int32_t vnCaractereSpecial(int32_t nIndex) override;
  void vEvenementParagraphe(int32_t nIndex) override;
  void vEcritTabulations() override;
  void vVideOctets() override { VideTexte(); }
  bool vbEcritTexte(std::wstring_view) override { return true; }
  bool vbGuillemetsPolice() override { return false; }
  bool vbSauteRepliUnicode() override { return true; }

  // Called after a text, tab, picture or row element is stored.
  virtual void vOnAjoutElement(CElemLogiqueRTF*) {}
  // The paragraph mark: a line feed in the text.
  virtual void vMarqueParagraphe();

  void VideOctets();
  void VideTexte();
  // Stores an element in the document, or in a row while in a table.
  void AjouteElement(CElemLogiqueRTF* pElement);
  void AppliqueStyle(CElemLogiqueRTF_AvecStyleBase* pElement);
  void MarqueDebutParagraphe() { m_nDebutParagraphe = m_pDocument->nGetNb() - 1; }
  CDocumentRTF* pDocument() const { return m_pDocument; }
  bool bDansImage() const;

 private:
  void AjouteTabulation();
  void AjouteImage();
  void AjouteCaractere(uint32_t n);

  std::wstring m_sTexte;
  std::string m_sOctets;
  int32_t m_nLargeurImage = 0, m_nHauteurImage = 0;
  int32_t m_nLargeurBut = 0, m_nHauteurBut = 0;
  int32_t m_nEchelleX = 100, m_nEchelleY = 100;
  std::vector<uint8_t> m_tabImage;
  bool m_bBinaire = false;
  bool m_bBinaireAttendu = false;
  int64_t m_nPositionDonnees = 0;
  bool m_bDefinitionLigne = false;
  CElemLogiqueRTF_Table* m_pLigneCourante = nullptr;
  CElemLogiqueRTF_Table* m_pLigneCible = nullptr;
  bool m_bTexteListe = false;
  bool m_bDansTableau = false;
  CDocumentRTF* m_pDocument;
  int32_t m_nDebutParagraphe = -1;
  uint32_t m_nSurrogat = 0;  // a high surrogate waiting for its pair
};

// The builder of the text-document conversion: paragraph marks become
// paragraph elements, and the page size and margins are kept.
class CParseurRtf2DocTTVisteur final : public CParseurRtfVisteur {
 public:
  CParseurRtf2DocTTVisteur(CDocumentRTF* pDocument, std::vector<CElemLogiqueRTF_Paragraphe*>* pParagraphes)
      : CParseurRtfVisteur(pDocument), m_pParagraphes(pParagraphes) {}
  ~CParseurRtf2DocTTVisteur() override;
  int32_t vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) override;

 protected:
  void vMarqueParagraphe() override;

 private:
  int32_t m_nParagraphes = 0;
  CElemLogiqueRTF_Paragraphe* m_pParagraphe = nullptr;
  std::vector<CElemLogiqueRTF_Paragraphe*>* m_pParagraphes;
};
