// The logical document: one RTF text after reading, a flat list of elements
// (texts, paragraph marks, tabs, page breaks, pictures, bookmarks, table
// rows whose cells hold element lists of their own). Each element knows how
// to place a piece of itself on a line, how many characters it holds, how
// to give its text and how to become a rendered element.
//
// Elements are reference counted and created with one reference, which the
// document or the cell that receives them takes over. A document is used by
// one thread at a time (its parser serialises every call).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/zv_unknown.h"
#include "rtf/export/css_rtf.h"
#include "rtf/layout/interfaces_parseur.h"
#include "rtf/reader/table_rtf.h"

class CDocumentRTF;
class CLigneRtfRendu;
class CMiseEnPageRtf;
class CElemLogiqueRTF;
class CElemLogiqueRTF_Texte;
class CElemLogiqueRTF_Paragraphe;
class CElemLogiqueRTF_Image;
class CElemLogiqueRTF_SautDePage;
class CElemLogiqueRTF_Table;
class CElemLogiqueRTF_Tabulation;
class CElemLogiqueRTF_Bookmark;
class CElemLogiqueRTF_AvecStyleBase;
struct CCellLogiqueRTF;

// One piece of an element placed in a line (40 bytes, kept by value).
struct STPortionElementRtf {
  CElemLogiqueRTF* pElement = nullptr;
  int32_t nDebut = 0;
  int32_t nNombre = -1;  // -1: to the end of the element
  int32_t nLargeur = 0;
  int32_t nHauteur = 0;
  int32_t nDescente = 0;
  int32_t x = 0;
  int32_t nDecalageY = 0;
};
static_assert(sizeof(STPortionElementRtf) == 40);

struct STTaillePortionRtf {
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t nDescente = 0;
};

// Layout flags.
inline constexpr int32_t kMiseEnPageMots = 2;
inline constexpr int32_t kMiseEnPageLigneOccupee = 8;

struct STContexteMiseEnPageRtf {
  IDestinationParseur* pDestination = nullptr;
  int32_t x = 0;
  int32_t nLargeurRestante = 0;
  int32_t nFlags = kMiseEnPageMots;
  int32_t nDebut = 0;
  int32_t nMaximum = -1;
  CElemLogiqueRTF* pSuivant = nullptr;
  CLigneRtfRendu* pLigne = nullptr;
};

// Results of placing a piece.
enum : int32_t {
  kPlaceTout = 0,
  kPlacePartie = 1,
  kPlacePartieFinLigne = 2,
  kPlaceFinLigne = 3,
  kPlaceRien = 4,
  kPlaceParagrapheVide = 5,
  kPlaceSautInterieur = 6,
  kPlaceSautFinal = 7,
  kPlaceAvantSaut = 8,
  kPlaceEncore = 9,
  kPlaceAucun = 11,
};

struct STPositionRtf {
  CElemLogiqueRTF* pElement = nullptr;
  int32_t nOffset = 0;
};

struct STSelectionRtf {
  STPositionRtf stDebut;
  STPositionRtf stFin;
};

class IVisiteurPortionRtfLigne {
 public:
  virtual bool bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pstPortion) = 0;

 protected:
  ~IVisiteurPortionRtfLigne() = default;
};

// Word ranges of vDecoupeMots.
struct STPlageMot {
  int32_t nDebut;
  int32_t nLongueur;
};

class CElemLogiqueRTF : public CZVUnknown {
 public:
  explicit CElemLogiqueRTF(CDocumentRTF* pDocument) : m_pDocument(pDocument) { nAddRef(); }

  virtual int32_t veMiseEnPage(STContexteMiseEnPageRtf& stContexte, STTaillePortionRtf& stTaille,
                               int32_t& nConsommes) = 0;
  virtual void vDessinePortionRtf(IDestinationParseur*, const tagRECT&, int32_t, int32_t) {}
  virtual int32_t vnGetNbCaracteres(int32_t nDebut, int32_t nNombre) = 0;
  // A new element holding the part kept after the cuts (one reference for
  // the caller), or null.
  virtual CElemLogiqueRTF* vpclExtrait(int32_t nCoupeDebut, int32_t nCoupeFin, bool bSansSautSeul);
  virtual bool vbRechercheTexte(const STRechercheTexteRtf&, const STPositionRtf&, STPositionRtf&) { return false; }
  virtual IElementParseur* vpclCreeElementRendu(const STPortionElementRtf&, CLigneRtfRendu*, IDestinationParseur*,
                                                int32_t) {
    return nullptr;
  }
  virtual void vAjoutTabSousElemInterfaceRendu(IDestinationParseur*, std::vector<IElementParseur*>*, tagPOINT) {}
  virtual bool vbSecable() { return false; }
  virtual void vDecoupeMots(STPlageMot, std::vector<STPlageMot>&) {}
  virtual bool vbQueSautsDeLigne() { return false; }
  virtual bool vbBlanc() { return false; }
  virtual bool vbEstPuce() { return false; }
  virtual bool vbPortionSautDeLigne(const STPortionElementRtf&) { return false; }
  virtual void vOnAjoutMiseEnPage(IDestinationParseur*, int32_t, tagPOINT) {}
  virtual int32_t vnGetEspaceAvant(IDestinationParseur*, int32_t, int32_t) { return 0; }
  virtual int32_t vnGetEspaceApres(IDestinationParseur*, int32_t, int32_t) { return 0; }
  virtual int32_t vnGetRetrait(IDestinationParseur*, int32_t) { return 0; }
  // The horizontal extent of a range inside a portion; no kind measures one.
  virtual void GetEtenduePlage(IDestinationParseur*, const STPortionElementRtf&, int32_t, int32_t, tagRECT* prc) {
    *prc = {0, 0, 0, 0};
  }
  virtual bool vbParcourtPortions(IVisiteurPortionRtfLigne*, int32_t) { return true; }
  virtual bool vbDroiteAGauche() { return false; }
  virtual std::wstring_view vsGetTexte(int32_t, int32_t) { return {}; }
  virtual std::wstring vsGetTexteComplet() { return {}; }
  virtual void vSetDocument(CDocumentRTF* pDocument) { m_pDocument = pDocument; }
  virtual bool vbEstSautDePage() { return false; }
  virtual bool vbEstTabulation() { return false; }
  virtual bool vbEstParagraphe() { return false; }
  virtual std::vector<std::unique_ptr<CCellLogiqueRTF>>* vpGetCellules() { return nullptr; }
  virtual CElemLogiqueRTF_Paragraphe* vpclGetParagraphe() { return nullptr; }
  virtual CElemLogiqueRTF_Image* vpclGetImage() { return nullptr; }
  virtual CElemLogiqueRTF_SautDePage* vpclGetSautDePage() { return nullptr; }
  virtual CElemLogiqueRTF_Table* vpclGetTable() { return nullptr; }
  virtual CElemLogiqueRTF_Tabulation* vpclGetTabulation() { return nullptr; }
  virtual CElemLogiqueRTF_Texte* vpclGetTexte() { return nullptr; }
  virtual CElemLogiqueRTF_Bookmark* vpclGetBookmark() { return nullptr; }
  virtual CElemLogiqueRTF_AvecStyleBase* vpclGetAvecStyle() { return nullptr; }

  CDocumentRTF* pGetDocument() const { return m_pDocument; }
  int32_t nGetPosition() const { return m_nPosition; }
  void SetPosition(int32_t n) { m_nPosition = n; }

 private:
  CDocumentRTF* m_pDocument;
  int32_t m_nPosition = 0;
};

class CElemLogiqueRTF_AvecStyleBase : public CElemLogiqueRTF {
 public:
  using CElemLogiqueRTF::CElemLogiqueRTF;
  CElemLogiqueRTF_AvecStyleBase* vpclGetAvecStyle() override { return this; }
  // 1 for the piece that ends a paragraph; the text of the link around it.
  void SetStyle(int32_t nValeur, std::wstring_view sTexte) {
    m_nStyle = nValeur;
    m_sStyle = sTexte;
  }
  int32_t nGetStyle() const { return m_nStyle; }
  const std::wstring& sGetStyle() const { return m_sStyle; }

 protected:
  void CopieStyle(const CElemLogiqueRTF_AvecStyleBase& cl) {
    m_nStyle = cl.m_nStyle;
    m_sStyle = cl.m_sStyle;
  }

 private:
  std::wstring m_sStyle;
  int32_t m_nStyle = 0;
};

class CElemLogiqueRTF_Texte : public CElemLogiqueRTF_AvecStyleBase {
 public:
  using CElemLogiqueRTF_AvecStyleBase::CElemLogiqueRTF_AvecStyleBase;
  void SetTexte(std::wstring_view s) { m_sTexte = s; }
  const std::wstring& sTexte() const { return m_sTexte; }

  int32_t veMiseEnPage(STContexteMiseEnPageRtf& stContexte, STTaillePortionRtf& stTaille,
                       int32_t& nConsommes) override;
  int32_t vnGetNbCaracteres(int32_t nDebut, int32_t nNombre) override;
  CElemLogiqueRTF* vpclExtrait(int32_t nCoupeDebut, int32_t nCoupeFin, bool bSansSautSeul) override;
  bool vbRechercheTexte(const STRechercheTexteRtf& stRecherche, const STPositionRtf& stDepart,
                        STPositionRtf& stTrouve) override;
  IElementParseur* vpclCreeElementRendu(const STPortionElementRtf& stPortion, CLigneRtfRendu* pLigne,
                                        IDestinationParseur* pDestination, int32_t nDecalage) override;
  bool vbSecable() override { return true; }
  void vDecoupeMots(STPlageMot stPlage, std::vector<STPlageMot>& tab) override;
  bool vbQueSautsDeLigne() override;
  bool vbBlanc() override;
  bool vbEstPuce() override { return m_sTexte == L"\u2022"; }
  bool vbPortionSautDeLigne(const STPortionElementRtf& st) override;
  bool vbDroiteAGauche() override;
  std::wstring_view vsGetTexte(int32_t nDebut, int32_t nNombre) override;
  std::wstring vsGetTexteComplet() override { return m_sTexte; }
  CElemLogiqueRTF_Texte* vpclGetTexte() override { return this; }
  // A new element of the same kind and content (one reference).
  virtual CElemLogiqueRTF_Texte* vpclDuplique();
  CElemLogiqueRTF_Texte* vpclCreePuce();

 protected:
  void CopieTexte(const CElemLogiqueRTF_Texte& cl);

 private:
  std::wstring m_sTexte;
};

class CElemLogiqueRTF_SautDePage final : public CElemLogiqueRTF_Texte {
 public:
  explicit CElemLogiqueRTF_SautDePage(CDocumentRTF* pDocument) : CElemLogiqueRTF_Texte(pDocument) { SetTexte(L"\n"); }
  int32_t veMiseEnPage(STContexteMiseEnPageRtf&, STTaillePortionRtf&, int32_t& nConsommes) override {
    nConsommes = 1;
    return kPlaceFinLigne;
  }
  int32_t vnGetNbCaracteres(int32_t, int32_t) override { return 1; }
  IElementParseur* vpclCreeElementRendu(const STPortionElementRtf& stPortion, CLigneRtfRendu* pLigne,
                                        IDestinationParseur* pDestination, int32_t nDecalage) override;
  bool vbSecable() override { return false; }
  bool vbEstSautDePage() override { return true; }
  CElemLogiqueRTF_SautDePage* vpclGetSautDePage() override { return this; }
  CElemLogiqueRTF_Texte* vpclDuplique() override;
};

class CElemLogiqueRTF_Tabulation final : public CElemLogiqueRTF_Texte {
 public:
  using CElemLogiqueRTF_Texte::CElemLogiqueRTF_Texte;
  void SetNombre(int32_t n);
  void SetTabulationDefaut(int32_t nTwips) { m_nDefaut = nTwips; }
  void AjouteTabulation(int32_t nTwips) { m_tabArrets.push_back(nTwips); }
  void SetDecimal(bool b) { m_bDecimal = b; }
  int32_t nGetNombre() const { return m_nNombre; }
  int32_t nGetTabulationDefaut() const { return m_nDefaut; }

  int32_t veMiseEnPage(STContexteMiseEnPageRtf& stContexte, STTaillePortionRtf& stTaille,
                       int32_t& nConsommes) override;
  int32_t vnGetNbCaracteres(int32_t nDebut, int32_t nNombre) override {
    return nDebut == 0 && nNombre == -1 ? m_nNombre : nNombre;
  }
  IElementParseur* vpclCreeElementRendu(const STPortionElementRtf&, CLigneRtfRendu*, IDestinationParseur*,
                                        int32_t) override {
    return nullptr;
  }
  bool vbSecable() override { return false; }
  bool vbEstTabulation() override { return true; }
  CElemLogiqueRTF_Tabulation* vpclGetTabulation() override { return this; }
  CElemLogiqueRTF_Texte* vpclDuplique() override;

 private:
  int32_t m_nNombre = 1;
  int32_t m_nDefaut = 720;
  std::vector<int32_t> m_tabArrets;
  bool m_bDecimal = false;
};

class CElemLogiqueRTF_Paragraphe final : public CElemLogiqueRTF_AvecStyleBase {
 public:
  CElemLogiqueRTF_Paragraphe(CDocumentRTF* pDocument, int32_t nNumero)
      : CElemLogiqueRTF_AvecStyleBase(pDocument), m_nNumero(nNumero) {}
  int32_t nGetNumero() const { return m_nNumero; }
  int32_t veMiseEnPage(STContexteMiseEnPageRtf&, STTaillePortionRtf&, int32_t&) override { return kPlaceAucun; }
  int32_t vnGetNbCaracteres(int32_t, int32_t) override { return 0; }
  bool vbEstParagraphe() override { return true; }
  CElemLogiqueRTF_Paragraphe* vpclGetParagraphe() override { return this; }

 private:
  int32_t m_nNumero;
};

class CElemLogiqueRTF_Bookmark final : public CElemLogiqueRTF {
 public:
  CElemLogiqueRTF_Bookmark(CDocumentRTF* pDocument, int32_t nGenre, std::wstring_view sNom)
      : CElemLogiqueRTF(pDocument), m_nGenre(nGenre), m_sNom(sNom) {}
  bool bDebut() const { return m_nGenre == 1; }
  const std::wstring& sNom() const { return m_sNom; }
  int32_t veMiseEnPage(STContexteMiseEnPageRtf&, STTaillePortionRtf&, int32_t&) override { return kPlaceAucun; }
  int32_t vnGetNbCaracteres(int32_t, int32_t) override { return 0; }
  CElemLogiqueRTF_Bookmark* vpclGetBookmark() override { return this; }

 private:
  int32_t m_nGenre;
  std::wstring m_sNom;
};

// Decodes the hexadecimal text of a picture (nLongueur counts one character
// after the last digit) into bytes; a NUL where a pair would start ends it.
void DecodeHexaImage(const uint8_t* p, size_t nLongueur, std::string& sOctets);

class CElemLogiqueRTF_Image final : public CElemLogiqueRTF_AvecStyleBase {
 public:
  using CElemLogiqueRTF_AvecStyleBase::CElemLogiqueRTF_AvecStyleBase;
  ~CElemLogiqueRTF_Image() override;
  // nTaille: width (low 32 bits) and height (high 32 bits) in twips.
  void SetImage(int64_t nTaille, const uint8_t* pDonnees, int32_t nLongueur, int64_t nFormat, bool bBinaire);
  int32_t nGetLargeur() const { return m_nLargeur; }
  int32_t nGetHauteur() const { return m_nHauteur; }
  IImagePNT* pGetImage() const { return m_pImage; }
  const std::string& sOctets() const { return m_sOctets; }
  int64_t& nFormat() { return m_nFormat; }
  uint32_t& nNbOctets() { return m_nNbOctets; }

  int32_t veMiseEnPage(STContexteMiseEnPageRtf& stContexte, STTaillePortionRtf& stTaille,
                       int32_t& nConsommes) override;
  void vDessinePortionRtf(IDestinationParseur* pDestination, const tagRECT& rc, int32_t, int32_t) override;
  int32_t vnGetNbCaracteres(int32_t, int32_t) override { return 1; }
  IElementParseur* vpclCreeElementRendu(const STPortionElementRtf& stPortion, CLigneRtfRendu* pLigne,
                                        IDestinationParseur* pDestination, int32_t nDecalage) override;
  CElemLogiqueRTF_Image* vpclGetImage() override { return this; }

 private:
  IImagePNT* m_pImage = nullptr;
  int32_t m_nLargeur = 0;
  int32_t m_nHauteur = 0;
  std::string m_sOctets;
  int64_t m_nFormat = 0;
  uint32_t m_nNbOctets = 0;
};

// Beyond this many cells a row's content joins its last cell.
inline constexpr int32_t kCellulesMaximum = 4096;

struct CCellLogiqueRTF {
  CCellLogiqueRTF();
  ~CCellLogiqueRTF();
  int32_t nLargeur = 0;  // twips: the first cell's right edge, else the step
  std::vector<CElemLogiqueRTF*> tabElements;
  CRTFCell stDescription;
  int32_t nEnAttente = -1;
  std::unique_ptr<CMiseEnPageRtf> pMiseEnPage;
};

class CElemLogiqueRTF_Table final : public CElemLogiqueRTF {
 public:
  using CElemLogiqueRTF::CElemLogiqueRTF;
  ~CElemLogiqueRTF_Table() override;

  void AjouteCellule();
  // Hands the element's reference to the current cell.
  void AjouteElementCellule(CElemLogiqueRTF* pElement);
  void SetCelluleCourante(int32_t n);
  void CelluleSuivante() { SetCelluleCourante(m_nCellule + 1); }
  void SetValeurEnAttente(int32_t n) { m_nEnAttente = n; }
  void CopieDescription(const stLigneRTF& stLigne, const std::vector<int32_t>& tabCouleurs);
  void SansHauteur() { m_bSansHauteur = true; }
  bool bSansHauteur() const { return m_bSansHauteur; }
  bool bVide() const;
  void SetCentre() { m_bCentre = true; }
  // The row description; its cells are the row's own.
  const stLigneRTF& stDescription() const { return m_stDescription; }
  // The row height in twips (see the layout).
  int32_t nHauteurLigne(IDestinationParseur* pDestination);
  // Cell and content rectangles, left to right, moved by the origin; H is 0
  // while laying out.
  template <class F>
  void ParcourtColonnes(IDestinationParseur* pDestination, tagPOINT stOrigine, bool bMiseEnPage, F&& fVisite);
  // The content height added to a cell's layout, in twips.
  int32_t nBordsVerticaux() const;

  int32_t veMiseEnPage(STContexteMiseEnPageRtf& stContexte, STTaillePortionRtf& stTaille,
                       int32_t& nConsommes) override;
  void vDessinePortionRtf(IDestinationParseur* pDestination, const tagRECT& rc, int32_t, int32_t) override;
  int32_t vnGetNbCaracteres(int32_t nDebut, int32_t nNombre) override;
  void vAjoutTabSousElemInterfaceRendu(IDestinationParseur* pDestination, std::vector<IElementParseur*>* pTab,
                                       tagPOINT stPoint) override;
  void vOnAjoutMiseEnPage(IDestinationParseur* pDestination, int32_t nLargeur, tagPOINT stPosition) override;
  bool vbParcourtPortions(IVisiteurPortionRtfLigne* pVisiteur, int32_t nMode) override;
  std::wstring vsGetTexteComplet() override;
  void vSetDocument(CDocumentRTF* pDocument) override;
  std::vector<std::unique_ptr<CCellLogiqueRTF>>* vpGetCellules() override { return &m_tabCellules; }
  const std::vector<std::unique_ptr<CCellLogiqueRTF>>& Cellules() const { return m_tabCellules; }
  CElemLogiqueRTF_Table* vpclGetTable() override { return this; }

 private:
  int32_t nLargeurContenu(size_t i) const;

  stLigneRTF m_stDescription;
  std::vector<std::unique_ptr<CCellLogiqueRTF>> m_tabCellules;
  int32_t m_nCellule = 0;
  bool m_bUtilisee = false;
  int32_t m_nEnAttente = -1;
  bool m_bSansHauteur = false;
  bool m_bCentre = false;
};

class CDocumentRTF {
 public:
  CDocumentRTF() = default;
  ~CDocumentRTF() { Vide(); }
  CDocumentRTF(const CDocumentRTF&) = delete;
  CDocumentRTF& operator=(const CDocumentRTF&) = delete;

  // Takes over the element's reference.
  void Ajoute(CElemLogiqueRTF* pElement) { m_tab.push_back(pElement); }
  int32_t nGetNb() const { return static_cast<int32_t>(m_tab.size()); }
  CElemLogiqueRTF* pGet(int32_t i) const { return m_tab[static_cast<size_t>(i)]; }
  const std::vector<CElemLogiqueRTF*>& tab() const { return m_tab; }
  void Vide();
  // Each element's position: the sum of the character counts before it.
  void Numerote();
  // The plain text: "\n" as "\r\n", a lone "\n" first or last left out.
  void GetTexte(std::wstring& sResultat) const;
  CHashTableFont& Polices() { return m_clPolices; }

  // Page setup: flags (1 paper size, 2 margins) and sizes in twips.
  int32_t nFlagsPage = 3;
  int32_t nLargeurPapier = 12240, nHauteurPapier = 15840;
  int32_t nMargeGauche = 1800, nMargeDroite = 1800, nMargeHaut = 1440, nMargeBas = 1440;

 private:
  std::vector<CElemLogiqueRTF*> m_tab;
  CHashTableFont m_clPolices;
};
