// Line layout of a logical document for one destination and one width in
// pixels: lines of portions, each a piece of one element at an x position.
// Every query of a parser (drawing, height, characters up to a height,
// rendered elements, search, selection rectangles) walks the portions with
// a visitor. Portions point to elements without holding them: a layout must
// not outlive its document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rtf/layout/document_rtf.h"

class CLigneRtfRendu {
 public:
  std::vector<STPortionElementRtf> tabPortions;
  int32_t nHauteur = 0;
  int32_t y = 0;
  tagPOINT stOrigine{0, 0};
  int32_t nEspaceAvant = 0;
  int32_t nEspaceApres = 0;
  int32_t nLargeurTotale = 0;
  int32_t nDescente = 0;
  int32_t nLargeur = 0;
  int32_t nRetrait = 0;

  // Mode 1 leaves the line's origin out (drawing).
  void GetRectPortion(const STPortionElementRtf& st, tagRECT& rc, int32_t nMode) const;
  int32_t nGetHauteur() const { return nHauteur + nEspaceAvant + nEspaceApres; }
};

class CMiseEnPageRtf {
 public:
  CMiseEnPageRtf() = default;
  ~CMiseEnPageRtf();
  CMiseEnPageRtf(const CMiseEnPageRtf&) = delete;
  CMiseEnPageRtf& operator=(const CMiseEnPageRtf&) = delete;

  void Calcule(CDocumentRTF* pDocument, IDestinationParseur* pDestination, int32_t nLargeur);
  void Calcule(const std::vector<CElemLogiqueRTF*>& tabElements, IDestinationParseur* pDestination,
               int32_t nLargeur);
  bool bParcourt(IVisiteurPortionRtfLigne* pVisiteur, int32_t nMode);
  int32_t nGetHauteur() const;
  int32_t nGetHauteurPremiereLigne() const { return m_lignes.empty() ? 0 : m_lignes.front()->nGetHauteur(); }
  bool bValide(IDestinationParseur* pDestination, int32_t nLargeur) const;
  void GetRectsSelection(const STSelectionRtf& stSelection, std::vector<tagRECT>& tab);
  int32_t nGetLargeur() const { return m_nLargeur; }
  IDestinationParseur* pGetDestination() const { return m_pDestination; }
  size_t nNbLignes() const { return m_lignes.size(); }
  const CLigneRtfRendu& Ligne(size_t i) const { return *m_lignes[i]; }
  // Moves the layout down (a centred cell).
  void DecaleY(int32_t dy);
  tagPOINT stOrigine{0, 0};

 private:
  int32_t eAjouteElement(CElemLogiqueRTF* pElement, CElemLogiqueRTF* pSuivant, int32_t nDebut, int32_t& nConsommes);
  void AjoutePortion(CElemLogiqueRTF* pElement, int32_t nDebut, int32_t nNombre, const STTaillePortionRtf& st);
  void NouvelleLigne();
  void SepareEspacesFinaux(CLigneRtfRendu& ligne);
  void TermineLigne(CLigneRtfRendu& ligne);
  CLigneRtfRendu& Courante() { return *m_lignes.back(); }

  std::vector<std::unique_ptr<CLigneRtfRendu>> m_lignes;
  IDestinationParseur* m_pDestination = nullptr;
  int32_t m_nLargeur = -1;
  int32_t m_nFlags = kMiseEnPageMots;
  int32_t x = 0;
  int32_t y = 0;
};

// Drawing into a rectangle (portion rectangles moved by the offset).
class CVisitDessinRTF final : public IVisiteurPortionRtfLigne {
 public:
  CVisitDessinRTF(IDestinationParseur* p, tagPOINT st, tagRECT rc) : m_pDestination(p), m_stDecalage(st), m_rc(rc) {}
  bool bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) override;

 private:
  IDestinationParseur* m_pDestination;
  tagPOINT m_stDecalage;
  tagRECT m_rc;
};

class CVisit_vnGetNbCaractRTF final : public IVisiteurPortionRtfLigne {
 public:
  explicit CVisit_vnGetNbCaractRTF(int32_t nLimite) : m_nLimite(nLimite) {}
  bool bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) override;
  int32_t nTotal = 0;

 private:
  int32_t m_nLimite;
};

class CVisitCreeTabInterface final : public IVisiteurPortionRtfLigne {
 public:
  CVisitCreeTabInterface(std::vector<IElementParseur*>* pTab, IDestinationParseur* p, tagPOINT st, int32_t nLimite)
      : m_pTab(pTab), m_pDestination(p), m_stDecalage(st), m_nLimite(nLimite) {}
  bool bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) override;

 private:
  std::vector<IElementParseur*>* m_pTab;
  IDestinationParseur* m_pDestination;
  tagPOINT m_stDecalage;
  int32_t m_nLimite;
};

class CVisitRechercheTexte final : public IVisiteurPortionRtfLigne {
 public:
  CVisitRechercheTexte(const STRechercheTexteRtf& st, IDestinationParseur* p) : m_stRecherche(st), m_pDestination(p) {}
  bool bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) override;
  bool bTrouve = false;
  STSelectionRtf stTrouve;

 private:
  STRechercheTexteRtf m_stRecherche;
  [[maybe_unused]] IDestinationParseur* m_pDestination;
  int32_t m_nOccurrences = 0;
};

class CVisitGetRectSelection final : public IVisiteurPortionRtfLigne {
 public:
  CVisitGetRectSelection(const STSelectionRtf& st, IDestinationParseur* p, std::vector<tagRECT>& tab)
      : m_stSelection(st), m_pDestination(p), m_tab(tab) {}
  bool bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) override;

 private:
  void Ajoute(CLigneRtfRendu* pLigne, const STPortionElementRtf& st, int32_t nDebut, int32_t nFin);
  STSelectionRtf m_stSelection;
  IDestinationParseur* m_pDestination;
  std::vector<tagRECT>& m_tab;
  bool m_bCommence = false;
};
