#include "engine/tables/masked_password.h"

#include <atomic>

#include "engine/context/masked_text.h"

namespace {

std::atomic<PFNOBSERVATEUREFFACEMENT> gpfnObservateur{nullptr};

}  // namespace

void SetObservateurEffacement(PFNOBSERVATEUREFFACEMENT pfn) { gpfnObservateur.store(pfn); }

void CMotDePasseMasque::Affecte(const wchar_t* pszClair, bool bDonne) {
  CXYString<wchar_t> sNouveau;
  vAffecteChaineMasquee(sNouveau, pszClair);
  Efface();
  m_sMasque = std::move(sNouveau);
  m_bDonne = bDonne;
}

void CMotDePasseMasque::Copie(const CMotDePasseMasque& clAutre) {
  CXYString<wchar_t> sClair;
  clAutre.CopieClaire(sClair);
  const bool bDonne = clAutre.m_bDonne;
  try {
    Affecte(sClair.pGetTexte(), bDonne);
  } catch (...) {
    vEffaceChaineClaire(sClair);
    throw;
  }
  vEffaceChaineClaire(sClair);
}

void CMotDePasseMasque::Efface() {
  m_bDonne = false;
  if (m_sMasque.pGetTexte() == nullptr) return;
  // The buffer is never shared (copies mask again): zero it in place.
  volatile wchar_t* p = m_sMasque.pGetTampon();
  const int32_t n = m_sMasque.nLongueur();
  for (int32_t i = 0; i < n; ++i) p[i] = 0;
  if (PFNOBSERVATEUREFFACEMENT pfn = gpfnObservateur.load()) pfn(m_sMasque.pGetTexte(), n);
  m_sMasque.Vide();
}

void CMotDePasseMasque::CopieClaire(CXYString<wchar_t>& sClair) const { vCopieChaineDemasquee(sClair, m_sMasque); }
