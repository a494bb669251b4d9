#include "engine/base/system/gauge.h"

#include <atomic>
#include <cmath>

void CGaugeControl::vInitialise(void* pValeur, uint32_t nMinimum, uint32_t nMaximum, double dPas) {
  vSetValeurUtilisateur(pValeur);
  vSetMinimum(nMinimum);
  vSetMaximum(nMaximum);
  vSetPas(dPas);
  vSetPosition(nMinimum);
}

void CGaugeControl::vSetMinimum(uint32_t n) {
  m_nMinimum = n;
  vSurMinimum();
}

void CGaugeControl::vSetMaximum(uint32_t n) {
  m_nMaximum = n;
  vSurMaximum();
}

void CGaugeControl::vSetPosition(uint32_t n) {
  if (std::trunc(m_dPosition) == static_cast<double>(n)) return;
  m_dPosition = n;
  vRafraichit();
}

void CGaugeControl::vAvance() {
  if (m_dPas == 0) return;
  m_dPosition += m_dPas;
  vRafraichit();
}

double CGaugeControl::dDeplaceDansIntervalle(double dQuantite) {
  const double dAvant = m_dPosition;
  m_dPosition = dAvant + dQuantite;
  if (m_dPosition <= m_nMinimum) {
    m_dPosition = m_nMinimum;
  } else if (m_dPosition >= m_nMaximum) {
    m_dPosition = m_nMaximum;
  }
  return dAvant;
}

double CGaugeControl::dFraction(double dPosition) const {
  // An empty (or reversed) range has no inside: report no progress rather
  // than divide by zero.
  if (m_nMaximum <= m_nMinimum) return 0;
  return (dPosition - m_nMinimum) / (static_cast<double>(m_nMaximum) - m_nMinimum);
}

void CGaugeControl::vAvanceDe(double dQuantite) {
  const double dAvant = dDeplaceDansIntervalle(dQuantite);
  if (m_dPas == 0) return;
  if (std::trunc(dAvant / m_dPas) == std::trunc(m_dPosition / m_dPas)) return;
  vRafraichit();
}

void CGaugeControl::vRafraichitTout() {
  vSurMinimum();
  vSurMaximum();
  vRafraichit();
}

void CGaugeControl::vSetPositionReelle(double d) {
  if (d == m_dPosition) return;
  m_dPosition = d;
  vRafraichit();
}

CGaugeControlEx::CGaugeControlEx(IProgressionExterne* pParent, uint32_t nMinimum, uint32_t nMaximum, double dPas)
    : m_pParent(pParent) {
  vSetMinimum(nMinimum);
  vSetMaximum(nMaximum);
  vSetPas(dPas);
  vSetPosition(nMinimum);
}

void CGaugeControlEx::Rattache(IProgressionExterne* pParent, uint32_t nMinimum, uint32_t nMaximum, double dPas) {
  m_pParent = pParent;
  m_pValeur = nullptr;
  vSetMinimum(nMinimum);
  vSetMaximum(nMaximum);
  vSetPas(dPas);
  vSetPosition(nMinimum);
}

void CGaugeControlEx::vSetValeurUtilisateur(void* pValeur) {
  m_pParent = nullptr;
  m_pValeur = pValeur;
}

void CGaugeControlEx::vRafraichit() {
  if (m_pParent != nullptr) m_pParent->vSetPosition(static_cast<uint32_t>(m_dPosition));
}

void* CGaugeControlEx::pGetValeurUtilisateur() {
  return m_pParent != nullptr ? m_pParent->pGetValeurUtilisateur() : m_pValeur;
}

void CGaugeControlEx::vSurMinimum() {
  if (m_pParent != nullptr) m_pParent->vSetMinimum(m_nMinimum);
}

void CGaugeControlEx::vSurMaximum() {
  if (m_pParent != nullptr) m_pParent->vSetMaximum(m_nMaximum);
}

void CGaugeFils::vAvanceDe(double dQuantite) {
  const double dAvant = dDeplaceDansIntervalle(dQuantite);
  if (m_pProprietaire == nullptr) return;
  const double fAvant = dFraction(dAvant);
  const double fApres = dFraction(m_dPosition);
  const double dResolution = m_pProprietaire->bAvecPourMille() ? 1000 : 100;
  if (std::trunc(fAvant * dResolution) == std::trunc(fApres * dResolution)) return;
  m_pProprietaire->MetAJour(m_nIndice, fApres);
}

void CGaugeFils::vRafraichit() {
  if (m_pProprietaire != nullptr) m_pProprietaire->MetAJour(m_nIndice, dFraction(m_dPosition));
}

void CGaugeEtapes::Initialise(IGaugeControl* pParent) {
  m_pParent = pParent;
  m_pnPourcent = nullptr;
  m_pnPourMille = nullptr;
  VideEtapes();
  m_nEtapeCourante = -1;
}

void CGaugeEtapes::AjouteEtape(double dDebut, double dPart) {
  auto* pFils = new CGaugeFils;
  stETAPE st{dDebut, dPart, pFils};
  try {
    m_tabEtapes.pAjoute(st);
  } catch (...) {
    delete pFils;
    throw;
  }
}

void CGaugeEtapes::VideEtapes() {
  for (int32_t i = 0; i < m_tabEtapes.nGetNombre(); ++i) delete m_tabEtapes[i].pFils;
  m_tabEtapes.Vide();
}

void CGaugeEtapes::Decoupe(int32_t n) {
  m_nEtapeCourante = -1;
  VideEtapes();
  if (n <= 0) return;
  m_tabEtapes.Prevoit(n);
  const double dPart = 1.0 / n;
  double dDebut = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double dCetteEtape = i + 1 < n ? dPart : 1.0 - dDebut;
    AjouteEtape(dDebut, dCetteEtape);
    CGaugeFils* pFils = m_tabEtapes[i].pFils;
    pFils->m_pProprietaire = this;
    pFils->m_nIndice = i;
    dDebut += dCetteEtape;
  }
}

CGaugeFils* CGaugeEtapes::pEtapeSuivante() {
  ++m_nEtapeCourante;
  // A step beyond the split has no share of the whole: its gauge reports
  // nothing.
  while (m_tabEtapes.nGetNombre() <= m_nEtapeCourante) AjouteEtape(1.0, 0.0);
  return m_tabEtapes[m_nEtapeCourante].pFils;
}

void CGaugeEtapes::MetAJour(int32_t nIndice, double dFraction) {
  if (nIndice < 0 || nIndice >= m_tabEtapes.nGetNombre()) return;
  const stETAPE& st = m_tabEtapes[nIndice];
  const double dTotal = st.dDebut + dFraction * st.dPart;
  if (m_pParent != nullptr) {
    const double dMinimum = m_pParent->nGetMinimum();
    const double dMaximum = m_pParent->nGetMaximum();
    m_pParent->vSetPositionReelle(dMinimum + (dMaximum - dMinimum) * dTotal);
  }
  if (m_pnPourcent != nullptr) std::atomic_ref<int32_t>(*m_pnPourcent).exchange(static_cast<int32_t>(100 * dTotal));
  if (m_pnPourMille != nullptr) std::atomic_ref<int32_t>(*m_pnPourMille).exchange(static_cast<int32_t>(1000 * dTotal));
}
