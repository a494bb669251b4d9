// Progress gauges of long engine operations. A gauge is used by the thread of
// the operation it reports on; only the percent and per-mille counters of
// CGaugeEtapes are written atomically, so that another thread may read them
// while the work goes on.
#pragma once

#include <cstdint>

#include "engine/base/containers/tableau_moteur.h"

class IGaugeControl {
 public:
  virtual void vInitialise(void* pValeur, uint32_t nMinimum, uint32_t nMaximum, double dPas) = 0;
  virtual void vSetValeurUtilisateur(void* pValeur) = 0;
  virtual void vSetMinimum(uint32_t n) = 0;
  virtual void vSetMaximum(uint32_t n) = 0;
  virtual void vSetPas(double dPas) = 0;
  virtual void vSetPosition(uint32_t n) = 0;
  virtual void vAvance() = 0;
  virtual void vAvanceDe(double dQuantite) = 0;
  virtual void vRafraichit() = 0;
  virtual void vRafraichitTout() = 0;
  virtual void* pGetValeurUtilisateur() = 0;
  virtual double dGetPas() = 0;
  virtual uint32_t nGetMinimum() = 0;
  virtual uint32_t nGetMaximum() = 0;
  virtual double dGetPosition() = 0;
  virtual void vSetPositionReelle(double d) = 0;
  virtual ~IGaugeControl() = default;
};

// The outer progress interface that a caller of a language function hands
// in; its first operation is not used.
class IProgressionExterne {
 public:
  virtual void vReserve0() {}
  virtual void vSetMinimum(uint32_t n) = 0;
  virtual void vSetMaximum(uint32_t n) = 0;
  virtual void vSetPosition(uint32_t n) = 0;
  virtual void* pGetValeurUtilisateur() = 0;
};

class CGaugeControl : public IGaugeControl {
 public:
  void vInitialise(void* pValeur, uint32_t nMinimum, uint32_t nMaximum, double dPas) override;
  void vSetValeurUtilisateur(void* pValeur) override { m_pValeur = pValeur; }
  void vSetMinimum(uint32_t n) override;
  void vSetMaximum(uint32_t n) override;
  void vSetPas(double dPas) override { m_dPas = dPas; }
  void vSetPosition(uint32_t n) override;
  void vAvance() override;
  void vAvanceDe(double dQuantite) override;
  void vRafraichit() override {}
  void vRafraichitTout() override;
  void* pGetValeurUtilisateur() override { return m_pValeur; }
  double dGetPas() override { return m_dPas; }
  uint32_t nGetMinimum() override { return m_nMinimum; }
  uint32_t nGetMaximum() override { return m_nMaximum; }
  double dGetPosition() override { return m_dPosition; }
  void vSetPositionReelle(double d) override;
  virtual void vSurMinimum() {}
  virtual void vSurMaximum() {}

 protected:
  // Moves the position by the amount, kept within the range; answers the
  // position before.
  double dDeplaceDansIntervalle(double dQuantite);
  // Where a position lies in the range, from 0 to 1; 0 for an empty range.
  double dFraction(double dPosition) const;

  void* m_pValeur = nullptr;
  double m_dPas = 1.0;
  uint32_t m_nMinimum = 0;
  uint32_t m_nMaximum = 100;
  double m_dPosition = 0;
};

// Forwards its range and position to the caller's progress interface.
class CGaugeControlEx : public CGaugeControl {
 public:
  CGaugeControlEx(IProgressionExterne* pParent, uint32_t nMinimum, uint32_t nMaximum, double dPas);
  void Rattache(IProgressionExterne* pParent, uint32_t nMinimum, uint32_t nMaximum, double dPas);

  void vSetValeurUtilisateur(void* pValeur) override;
  void vRafraichit() override;
  void* pGetValeurUtilisateur() override;
  void vSurMinimum() override;
  void vSurMaximum() override;

 private:
  IProgressionExterne* m_pParent;
};

class CGaugeEtapes;

// The gauge of one step of a CGaugeEtapes: maps its own range onto the
// step's share of the whole.
class CGaugeFils : public CGaugeControl {
 public:
  void vAvanceDe(double dQuantite) override;
  void vRafraichit() override;
  void vRafraichitTout() override { vRafraichit(); }
  void vSurMinimum() override {}
  void vSurMaximum() override {}

 private:
  friend class CGaugeEtapes;
  CGaugeEtapes* m_pProprietaire = nullptr;
  int32_t m_nIndice = 0;
};

class CGaugeEtapes {
 public:
  CGaugeEtapes() = default;
  CGaugeEtapes(const CGaugeEtapes&) = delete;
  CGaugeEtapes& operator=(const CGaugeEtapes&) = delete;
  ~CGaugeEtapes() { VideEtapes(); }

  void Initialise(IGaugeControl* pParent);
  void SetCompteurs(int32_t* pnPourcent, int32_t* pnPourMille) {
    m_pnPourcent = pnPourcent;
    m_pnPourMille = pnPourMille;
  }
  // n steps of equal shares; the last one takes what rounding left.
  void Decoupe(int32_t n);
  // The next step's gauge (a step is added when all are used).
  CGaugeFils* pEtapeSuivante();
  // Reports a step's progress (0 to 1) to the parent gauge and the counters.
  void MetAJour(int32_t nIndice, double dFraction);

  bool bAvecPourMille() const { return m_pnPourMille != nullptr; }
  int32_t nGetNombreEtapes() const { return m_tabEtapes.nGetNombre(); }
  double dGetDebut(int32_t i) const { return m_tabEtapes[i].dDebut; }
  double dGetPart(int32_t i) const { return m_tabEtapes[i].dPart; }

 private:
  struct stETAPE {
    double dDebut;
    double dPart;
    CGaugeFils* pFils;
  };
  void AjouteEtape(double dDebut, double dPart);
  void VideEtapes();

  IGaugeControl* m_pParent = nullptr;
  int32_t* m_pnPourcent = nullptr;
  int32_t* m_pnPourMille = nullptr;
  CTTableauMoteur<stETAPE> m_tabEtapes{1};
  int32_t m_nEtapeCourante = -1;
};
