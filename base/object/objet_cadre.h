// The frame object of the language type "+:000:0:VM:Cadre": four lines and four
// corners of the drawing component, created through the virtual machine with
// the frame. The frame keeps its own copy of the attributes that its lines
// (colour, integer, real) and corners (two reals) share, writes an attribute to
// all four at once and reads it back as the common value or a marker when
// they differ. Without a creation context, a factory or the drawing types, it
// has no sub-objects and its attributes live in its own fields only.
//
// Its primary table (CClasseVideInterface2 first) is part of the interface with
// the virtual machine: the declarations below that override an operation of
// the bases take its slots 3 to 13 in declaration order.
#pragma once

#include <cstdint>

#include "base/object/objet_composante.h"

class ILigneDessin;
class ICoinDessin;

class CClasseVideInterface2 {
 public:
  virtual ~CClasseVideInterface2() = default;
};

class CObjetCadre : public CClasseVideInterface2, public CObjetComposante {
 public:
  static constexpr int32_t kClasse = 160;
  static constexpr uint32_t kCouleursDifferentes = 0xFBADC0DE;
  static constexpr double kReelsDifferents = -1;
  static constexpr int32_t kEntiersDifferents = -1;

  // Without a context or its factory, the frame has no sub-objects.
  CObjetCadre(stCONTEXTECREATION* pstContexte, void* a);
  ~CObjetCadre() override;

  // Primary slots 3 to 13, in this order.
  // Runs after each change of a line attribute (the page-setup frame records
  // an undoable change).
  virtual void vNotifieModification() {}
  ITypeLangageVM* vpGetTypeLangage() override;
  void* vpGetObjet() override { return this; }
  int32_t vnGetClasse() override { return kClasse; }
  void vAjouteReference() override { CObjetComposante::vAjouteReference(); }
  void vLibere() override { CObjetComposante::vLibere(); }
  int32_t vnGetVersionObjet() override { return 5; }
  void* vpGetExtension() override { return nullptr; }
  virtual IObjetBase* vpAjouteReferenceIObjetBase();
  void vCopie(stCONTEXTECREATION* pstContexte, void* a, IObjetComposante* pclSource) override;
  virtual void* vpReserveCadre() { return nullptr; }

  // Setters: the value is kept, and written to the four lines (corners) when
  // they are usable. The line setters then notify the change.
  void SetCouleurTraits(void* a, void* b, uint32_t nCouleur);
  void SetReelTraits(void* a, void* b, double rValeur);
  void SetEntierTraits(void* a, void* b, int32_t nValeur);
  void SetReel1Coins(double rValeur);
  void SetReel2Coins(double rValeur);

  // Getters: the kept value without usable sub-objects; otherwise the value
  // common to the four, or the attribute's marker when they differ.
  uint32_t nGetCouleurTraits(void* a, void* b);
  double rGetReelTraits(void* a, void* b);
  int32_t nGetEntierTraits(void* a, void* b);
  double rGetReel1Coins();
  double rGetReel2Coins();

  // Makes this frame a copy of the source: parent, attributes and the state
  // of the lines and corners.
  void Copie(CObjetCadre& clSource, stCONTEXTECREATION* pstContexte, void* a);

  int32_t nGetMotCadre() const { return m_nMotCadre; }
  bool bTraitsUtilisables() const;
  bool bCoinsUtilisables() const;

 private:
  bool bSousObjetsActifs() const { return m_nEtat == 1 && m_nNiveau > 0; }
  void CreeSousObjets(stFABRIQUEVM* pclFabrique, void* a);

  uint32_t m_nCouleurTraits = 0;
  double m_rReelTraits = 0;
  int32_t m_nEntierTraits = 1;
  int32_t m_nMotCadre = 15;  // only copied from frame to frame
  double m_rReel1Coins = 0;
  double m_rReel2Coins = 0;
  int32_t m_nEtat = 1;
  int32_t m_nNiveau = 1;
  ILigneDessin* m_apTraits[4] = {};
  ICoinDessin* m_apCoins[4] = {};
};
