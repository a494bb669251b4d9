// The RTF table collector: an RTF reader sink, placed before the sink that
// handles text, that takes the table control words for itself, collects the
// row and cell definitions (borders, shading, colours, paddings, right
// boundaries) and reports rows and cell changes to a table generator. It
// never takes text. The cell record and its colour operations serve the
// layout model too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "richtext/lecteur_rtf.h"

struct stBordureRTF {
  int32_t nLargeur = 0;
  int32_t nStyle = 1;  // 1 solid, 2 dashed, 3 dotted, 4 dash-dot
  int32_t nEspacement = 0;
  int32_t nIndiceCouleur = -1;
  int32_t nCouleur = 0;  // resolved
};

// Sides of a cell's borders in CRTFCell::pBordure.
inline constexpr int32_t kBordureHaut = 0;
inline constexpr int32_t kBordureDroite = 1;
inline constexpr int32_t kBordureBas = 2;
inline constexpr int32_t kBordureGauche = 3;

// How a border is drawn: line kind 0 a line, 6 none.
struct stTraitBordure {
  int32_t nGenre = 0;
  int32_t nLargeur = 1;
  int32_t nCouleur = 0;
};

// A cell: 30 integers as read, then the two colours the layout resolves.
struct CRTFCell {
  stBordureRTF stHaut, stGauche, stBas, stDroite;
  int32_t nAlignementVertical = -1;  // 0 top, 1 centre, 2 bottom
  int32_t nMotif = 1;                // shading pattern, 1 none
  int32_t nIndiceFond = -1;
  int32_t nIndiceAvantPlan = -1;
  int32_t nDroite = 0;   // right boundary, twips
  int32_t nOmbrage = 0;  // hundredths of a percent
  int32_t nMargeGauche = 0, nMargeHaut = 0, nMargeDroite = 0, nMargeBas = 0;
  int32_t nFondResolu = 0;
  int32_t nAvantPlanResolu = 0;

  void Initialise() { *this = CRTFCell{}; }
  bool bBorduresEgales() const;
  stBordureRTF* pBordure(int32_t nCote);
  const stBordureRTF* pBordure(int32_t nCote) const { return const_cast<CRTFCell*>(this)->pBordure(nCote); }
  // Colours from the colour table (0xRRGGBB entries) and the cell to the left.
  void ResoutCouleurs(const std::vector<int32_t>& tabCouleurs, const CRTFCell* pGauche);
  int32_t nCouleurBordure(int32_t nCote, bool* pbSansBordure) const;
  void LitBordure(int32_t nCote, stTraitBordure& st) const;
  int32_t nCouleurFond() const { return nIndiceFond == -1 ? -1 : nFondResolu; }
  bool bCouleurFond(int32_t* pnCouleur) const;
};
static_assert(sizeof(CRTFCell) == 32 * 4);

struct stLigneRTF {
  int32_t nDemiEspace = 0;  // trgaph
  stBordureRTF stHaut, stGauche, stBas, stDroite, stInterieurH, stInterieurV;
  int32_t nMotif = 1;
  int32_t nHaut = 0;
  int32_t nIndiceFond = -1;
  int32_t nIndiceAvantPlan = -1;
  int32_t nMargeGauche = 0, nMargeHaut = 0, nMargeDroite = 0, nMargeBas = 0;
  int32_t nHauteur = 0;  // trrh
  int32_t nGauche = 0;   // trleft
  int32_t nHauteurMesuree = 0;
  std::vector<std::unique_ptr<CRTFCell>> tabCellules;
};

struct stPositionRTF {
  int32_t x = 0;
  int32_t y = 0;
};

class IRTFTableGenerator {
 public:
  virtual ~IRTFTableGenerator() = default;
  virtual void vPlace(const stPositionRTF* pstPosition, int32_t nLargeur) = 0;
  virtual stPositionRTF vPositionCourante() = 0;
  virtual void vVideTexte() = 0;
  virtual void vAvantAjoutLigne() = 0;
  virtual void vAjouteLigne(const stLigneRTF& stLigne) = 0;
  virtual int32_t vnEvenementLigne(bool bNouvelleTable, int32_t nCode) = 0;
  virtual void vCelluleSuivante(int32_t nIndice) = 0;
  virtual void vDansTableau() = 0;
  virtual void vCentreTableau() = 0;
};

// Red and blue bytes swapped; -1 stays -1.
int32_t nCouleurRVBVersBVR(int32_t nCouleur);
// The colour (red in the low byte) darkened by a shading in hundredths of a
// percent: 0 keeps it, 10000 and more give black.
int32_t nCouleurOmbree(int32_t nCouleur, int32_t nOmbrage);

class CRTFTableHandler final : public ITraiteRTF {
 public:
  void SetGenerateur(IRTFTableGenerator* p) { m_pGenerateur = p; }
  const stLigneRTF& stGetLigne() const { return m_stLigne; }
  int32_t nGetIndiceCellule() const { return m_nCellule; }

  bool vbDebutLecture() override { return true; }
  void vSetNomSortie(const wchar_t*) override {}
  bool vbCaractere(char) override { return false; }
  bool vbCaractereUnicode(int32_t) override { return true; }
  void vFinLecture() override {}
  bool vbSymbole(char) override { return true; }
  int32_t vnMotCle(const char* pszNom, int32_t nParametre, bool bParametre) override;
  void vSetEtat(STEtatLectureRTF*) override {}
  bool vbFinGroupe(const STEtatLectureRTF*) override { return true; }
  void vFinCouleur() override {}
  bool vbNomPolice(const wchar_t*) override { return true; }
  void vSetCouleurFond(int32_t) override {}
  void vLienHypertexte(const wchar_t*) override {}
  void vAvantTexte() override {}
  int32_t vnEcritTexte(const wchar_t*) override { return 1; }
  void vDonneesBinaires(const uint8_t*, int32_t, int64_t) override {}
  bool vbTexteDestination(int32_t, const wchar_t*) override { return true; }

 private:
  void FinLigne(int32_t nCode);
  void PlaceCellule();
  void MesureLigne();
  void NouvelleLigne();

  IRTFTableGenerator* m_pGenerateur = nullptr;
  stLigneRTF m_stLigne;
  int32_t m_nDecalageGauche = 0;
  CRTFCell* m_pCellule = nullptr;
  stBordureRTF* m_pBordure = nullptr;
  bool m_bDansTableau = false;
  bool m_bCentre = false;
  int32_t m_nCellule = -1;
  stPositionRTF m_stPosition;
};
