// What components use of the word processor's text-document model: the
// document, its page format, paragraphs and their content, tables, rows
// and cells, reached through a visitor of the model. Objects handed out
// carry one reference for the caller, released after use. The interfaces
// cross library boundaries: their virtual slots, in order, are the contract.
#pragma once

#include <cstdint>

class CXError;
class IDocParagrapheMDL;
class IDocCelluleMDL;
class IDocLigneMDL;
class IDocTableauMDL;

class IDocObjetMDL {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  ~IDocObjetMDL() = default;
};

class IDocFormatPageMDL {
 public:
  // Micrometres.
  virtual void vSetTaillePapier(int32_t nLargeur, int32_t nHauteur) = 0;
  virtual void vSetPaysage(bool bPaysage) = 0;
  virtual void vSetMarges(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas) = 0;

 protected:
  ~IDocFormatPageMDL() = default;
};

// The model's visitor. Answers: 0 stops the walk, 1 goes on (into the
// element), 2 goes on past it; a page format answered 2 ends the visit.
class IVisiteurDocTexteMDL {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual int32_t vnFormatPage(IDocFormatPageMDL* p) = 0;
  virtual int32_t vnParagraphe(IDocParagrapheMDL* p) = 0;
  virtual int32_t vnTableau(IDocTableauMDL* p) = 0;
  virtual int32_t vnLigne(IDocLigneMDL* p) = 0;
  virtual int32_t vnCellule(IDocCelluleMDL* p) = 0;
  virtual ~IVisiteurDocTexteMDL() = default;
};

// Character format of a text run: colours (-1 automatic), face, size in
// points, bold, italic, underline kind (0 underlined, 17 none), strike-out.
struct stFORMATCARACTEREMDL {
  int32_t nCouleur = -1;
  int32_t nCouleurFond = -1;
  int32_t nCouleur3 = -1;
  const wchar_t* pszPolice = nullptr;
  double rTaille = 0;
  bool bGras = false;
  bool bItalique = false;
  int32_t nSouligne = 17;
  bool bBarre = false;
  int32_t nDernier = 0;
};

class IDocTexteMDL : public IDocObjetMDL {
 public:
  virtual void vSetTexte(const wchar_t* pszTexte) = 0;
  virtual void vSetFormatCaractere(const stFORMATCARACTEREMDL& st) = 0;

 protected:
  ~IDocTexteMDL() = default;
};

class IDocImageMDL : public IDocObjetMDL {
 public:
  // The picture's bytes (a binary value), its size in micrometres.
  virtual void vSetImage(const void* pOctets, uint64_t nOctets) = 0;
  virtual void vSetTaille(int32_t nLargeur, int32_t nHauteur) = 0;

 protected:
  ~IDocImageMDL() = default;
};

// The content of a paragraph; insertions after an element (null: at the
// start) give the new element, or null.
class IDocContenuMDL {
 public:
  virtual IDocObjetMDL* vpInsereTexte(IDocObjetMDL* pApres, IDocTexteMDL** ppTexte) = 0;
  virtual IDocObjetMDL* vpInsereTabulation(IDocObjetMDL* pApres) = 0;
  virtual IDocObjetMDL* vpInsereSautParagraphe(IDocObjetMDL* pApres) = 0;
  virtual IDocObjetMDL* vpInsereSautPage(IDocObjetMDL* pApres) = 0;
  virtual IDocImageMDL* vpCreeImage() = 0;
  virtual IDocObjetMDL* vpInsereApres(IDocObjetMDL* pApres, IDocObjetMDL* pElement) = 0;
  virtual IDocObjetMDL* vpInsereDebutSignet(IDocObjetMDL* pApres, const wchar_t* pszNom, int32_t* pnIdentifiant) = 0;
  virtual IDocObjetMDL* vpInsereFinSignet(IDocObjetMDL* pApres, int32_t nIdentifiant) = 0;

 protected:
  ~IDocContenuMDL() = default;
};

class IDocParagrapheMDL : public IDocObjetMDL {
 public:
  virtual IDocContenuMDL* vpGetContenu() = 0;

 protected:
  ~IDocParagrapheMDL() = default;
};

// Sides of a cell border: 0 top, 1 bottom, 2 left, 3 right.
class IDocCelluleMDL : public IDocObjetMDL {
 public:
  virtual void vSetLargeur(int32_t nUnite, int32_t nLargeur) = 0;
  virtual int32_t vnGetVersionFormat() = 0;
  virtual void vSetAlignementVertical(int32_t n) = 0;
  virtual void vSetFond(int32_t nCouleur, int32_t nStyle) = 0;
  virtual void vSetBordure(int32_t nCote, int32_t nCouleur, int32_t nMode, int32_t nStyle) = 0;
  virtual void vSetLargeurBordure(int32_t nCote, int32_t nLargeur) = 0;

 protected:
  ~IDocCelluleMDL() = default;
};

// A row announces, for each cell, its first paragraph and then the cell.
class IDocLigneMDL : public IDocObjetMDL {
 public:
  virtual void vAccepte(IVisiteurDocTexteMDL* pVisiteur) = 0;
  virtual void vSetHauteur(int32_t nRegle, int32_t nHauteur) = 0;

 protected:
  ~IDocLigneMDL() = default;
};

class IDocTableauMDL : public IDocObjetMDL {
 public:
  virtual void vSetLargeurColonne(int32_t i, int32_t nLargeur) = 0;
  virtual IDocLigneMDL* vpAjouteLigne() = 0;

 protected:
  ~IDocTableauMDL() = default;
};

class IDocModeleMDL {
 public:
  // A table of n columns after the paragraph (null: at the end of the
  // document), through *ppTableau; none on failure.
  virtual void vInsereTableau(int32_t nColonnes, IDocParagrapheMDL* pApres, IDocTableauMDL** ppTableau) = 0;
  // The paragraph that follows a table (one is made when there is none).
  virtual IDocParagrapheMDL* vpParagrapheApres(IDocTableauMDL* pTableau) = 0;

 protected:
  ~IDocModeleMDL() = default;
};

// The document announces its page format and then its paragraphs and
// tables in order.
class IDocumentTexteMDL : public IDocObjetMDL {
 public:
  virtual IDocModeleMDL* vpGetModele() = 0;
  virtual bool vbInitialiseNouveau(CXError* pclErreur) = 0;
  virtual void vAccepte(IVisiteurDocTexteMDL* pVisiteur) = 0;

 protected:
  ~IDocumentTexteMDL() = default;
};
