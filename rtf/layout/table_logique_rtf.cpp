// Table rows of the logical document: their cells, the row height, the cell
// rectangles, and the layout, drawing and rendered elements of the cells.
#include <algorithm>
#include <cstdlib>

#include "rtf/base/base_rtf.h"
#include "rtf/layout/document_rtf.h"
#include "rtf/layout/elements_rendus_rtf.h"
#include "rtf/layout/mise_en_page_rtf.h"

CElemLogiqueRTF_Table::~CElemLogiqueRTF_Table() = default;

void CElemLogiqueRTF_Table::AjouteCellule() { m_tabCellules.push_back(std::make_unique<CCellLogiqueRTF>()); }

void CElemLogiqueRTF_Table::SetCelluleCourante(int32_t n) {
  m_nCellule = std::clamp(n, 0, kCellulesMaximum - 1);
  m_bUtilisee = true;
}

void CElemLogiqueRTF_Table::AjouteElementCellule(CElemLogiqueRTF* pElement) {
  const size_t nIndice = static_cast<size_t>(std::clamp(m_nCellule, 0, kCellulesMaximum - 1));
  const bool bEnAttente = m_nEnAttente != -1 && m_tabCellules.size() == nIndice;
  while (m_tabCellules.size() <= nIndice) AjouteCellule();
  if (bEnAttente) m_tabCellules.back()->nEnAttente = m_nEnAttente;
  m_nEnAttente = -1;
  pElement->vSetDocument(pGetDocument());
  m_tabCellules[nIndice]->tabElements.push_back(pElement);
}

void CElemLogiqueRTF_Table::CopieDescription(const stLigneRTF& st, const std::vector<int32_t>& tabCouleurs) {
  CopieDescriptionLigne(m_stDescription, st);
  const size_t n = std::min(st.tabCellules.size(), static_cast<size_t>(kCellulesMaximum));
  while (m_tabCellules.size() < n) AjouteCellule();
  for (size_t i = 0; i < n; ++i) {
    CCellLogiqueRTF& c = *m_tabCellules[i];
    c.stDescription = *st.tabCellules[i];
    if (c.nEnAttente != -1) c.stDescription.nIndiceFond = c.nEnAttente;
    const CRTFCell* pGauche = i > 0 ? &m_tabCellules[i - 1]->stDescription : nullptr;
    c.stDescription.ResoutCouleurs(tabCouleurs, pGauche);
    c.nLargeur = i == 0 ? c.stDescription.nDroite : c.stDescription.nDroite - pGauche->nDroite;
  }
}

bool CElemLogiqueRTF_Table::bVide() const {
  if (m_bUtilisee) return false;
  return std::all_of(m_tabCellules.begin(), m_tabCellules.end(), [](const auto& p) { return p->tabElements.empty(); });
}

int32_t CElemLogiqueRTF_Table::vnGetNbCaracteres(int32_t, int32_t) {
  int32_t n = 0;
  for (const auto& c : m_tabCellules) {
    for (CElemLogiqueRTF* p : c->tabElements) n += p->vnGetNbCaracteres(0, -1);
  }
  return n == 0 ? 1 : n;
}

std::wstring CElemLogiqueRTF_Table::vsGetTexteComplet() {
  std::wstring s;
  for (const auto& c : m_tabCellules) {
    for (CElemLogiqueRTF* p : c->tabElements) s += p->vsGetTexteComplet();
    s += L'\t';
  }
  if (!m_tabCellules.empty()) s += L'\n';
  return s;
}

void CElemLogiqueRTF_Table::vSetDocument(CDocumentRTF* pDocument) {
  CElemLogiqueRTF::vSetDocument(pDocument);
  for (const auto& c : m_tabCellules) {
    for (CElemLogiqueRTF* p : c->tabElements) p->vSetDocument(pDocument);
  }
}

int32_t CElemLogiqueRTF_Table::nLargeurContenu(size_t i) const {
  const stLigneRTF& d = m_stDescription;
  const int32_t nLargeur = m_tabCellules[i]->nLargeur - (i == 0 ? d.nGauche : 0);
  if (nLargeur <= 0) return 0;
  return nLargeur - (d.nDemiEspace != 0 ? 2 * d.nDemiEspace : d.nMargeGauche + d.nMargeDroite);
}

int32_t CElemLogiqueRTF_Table::nBordsVerticaux() const {
  const stLigneRTF& d = m_stDescription;
  return d.nMargeHaut + d.stHaut.nLargeur + d.nMargeBas + d.stBas.nLargeur;
}

int32_t CElemLogiqueRTF_Table::nHauteurLigne(IDestinationParseur* pDestination) {
  int32_t nHauteur = 0;
  const int32_t nLigne = m_stDescription.nHauteur;
  for (const auto& c : m_tabCellules) {
    int32_t h = 0;
    if (m_bSansHauteur) {
      h = 0;
    } else if (nLigne < 0) {
      h = std::abs(nLigne);
    } else {
      const int32_t nPixels = c->pMiseEnPage->nGetHauteur();
      h = (pDestination != nullptr ? pDestination->nPixelsVersTwips(nPixels, 0) : 0) + nBordsVerticaux();
      if (nLigne > 0) h = std::max(h, nLigne);
    }
    nHauteur = std::max(nHauteur, h);
  }
  return nHauteur;
}

template <class F>
void CElemLogiqueRTF_Table::ParcourtColonnes(IDestinationParseur* pDestination, tagPOINT o, bool bMiseEnPage,
                                             F&& fVisite) {
  if (pDestination == nullptr) return;
  const stLigneRTF& d = m_stDescription;
  const int32_t L = pDestination->nTwipsVersPixels(d.nGauche, 1);
  const int32_t H = bMiseEnPage ? 0 : pDestination->nTwipsVersPixels(nHauteurLigne(pDestination), 0);
  const int32_t nRetrait = pDestination->nTwipsVersPixels(d.nDemiEspace != 0 ? d.nDemiEspace : d.nMargeGauche, 1);
  const int32_t nHaut = pDestination->nTwipsVersPixels(d.stHaut.nLargeur + d.nMargeHaut, 0);
  int32_t x = 0;
  for (size_t i = 0; i < m_tabCellules.size(); ++i) {
    const int32_t nLargeur =
        pDestination->nTwipsVersPixels(m_tabCellules[i]->nLargeur - (i == 0 ? d.nGauche : 0), 1);
    const int32_t nGauche = i == 0 ? std::max(L, 0) : x;
    tagRECT rcCellule{nGauche + o.x, o.y, nGauche + nLargeur + o.x, H + o.y};
    const int32_t nContenu = nGauche + nRetrait;
    tagRECT rcContenu{nContenu + o.x, nHaut + o.y,
                      nContenu + pDestination->nTwipsVersPixels(nLargeurContenu(i), 1) + o.x, H + o.y};
    if (!fVisite(static_cast<int32_t>(i), *m_tabCellules[i], rcCellule, rcContenu)) return;
    x = rcCellule.right - o.x;
  }
}

int32_t CElemLogiqueRTF_Table::veMiseEnPage(STContexteMiseEnPageRtf& st, STTaillePortionRtf& stTaille, int32_t&) {
  if (st.pDestination != nullptr) {
    const int32_t nDroite = m_tabCellules.empty() ? 0 : m_tabCellules.back()->stDescription.nDroite;
    stTaille.cx = st.pDestination->nTwipsVersPixels(nDroite, 1);
    stTaille.cy = st.pDestination->nTwipsVersPixels(nHauteurLigne(st.pDestination), 0);
  }
  return stTaille.cx > st.nLargeurRestante ? kPlacePartieFinLigne : kPlaceFinLigne;
}

void CElemLogiqueRTF_Table::vOnAjoutMiseEnPage(IDestinationParseur* pDestination, int32_t, tagPOINT stPosition) {
  ParcourtColonnes(pDestination, stPosition, true,
                   [&](int32_t, CCellLogiqueRTF& c, const tagRECT&, const tagRECT& rcContenu) {
                     c.pMiseEnPage->stOrigine = {rcContenu.left, rcContenu.top};
                     c.pMiseEnPage->Calcule(c.tabElements, pDestination, rcContenu.right - rcContenu.left);
                     return true;
                   });
  if (pDestination == nullptr) return;
  const int32_t H = pDestination->nTwipsVersPixels(nHauteurLigne(pDestination), 0);
  for (const auto& c : m_tabCellules) {
    if (c->stDescription.nAlignementVertical != 1) continue;
    const int32_t nContenu = c->pMiseEnPage->nGetHauteur() + pDestination->nTwipsVersPixels(nBordsVerticaux(), 0);
    if (H - nContenu >= 2) c->pMiseEnPage->DecaleY((H - nContenu) / 2);
  }
}

void CElemLogiqueRTF_Table::vDessinePortionRtf(IDestinationParseur* pDestination, const tagRECT& rc, int32_t,
                                               int32_t) {
  IPeintre* pPeintre = pDestination != nullptr ? pDestination->pGetPeintre() : nullptr;
  ParcourtColonnes(pDestination, {rc.left, rc.top}, false,
                   [&](int32_t, CCellLogiqueRTF& c, const tagRECT& rcCellule, const tagRECT& rcContenu) {
                     const CRTFCell& d = c.stDescription;
                     if (pPeintre != nullptr) {
                       int32_t nFond = 0;
                       if (d.bCouleurFond(&nFond)) {
                         stCOULEURREMPLISSAGE stFond;
                         stFond.nCouleur = static_cast<uint32_t>(nFond);
                         pPeintre->vRemplitRectangle(
                             {rcCellule.left + 1, rcCellule.top + 1, rcCellule.right, rcCellule.bottom}, stFond);
                       }
                       const tagRECT& r = rcCellule;
                       if (d.bBorduresEgales()) {
                         pPeintre->vRectangle(r, stStyleBordure(d, kBordureDroite));
                       } else {
                         pPeintre->vLigne(r.left, r.top, r.right, r.top, stStyleBordure(d, kBordureHaut));
                         pPeintre->vLigne(r.left, r.bottom, r.right, r.bottom, stStyleBordure(d, kBordureBas));
                         pPeintre->vLigne(r.left, r.top, r.left, r.bottom, stStyleBordure(d, kBordureGauche));
                         pPeintre->vLigne(r.right, r.top, r.right, r.bottom, stStyleBordure(d, kBordureDroite));
                       }
                     }
                     if (c.pMiseEnPage->bValide(pDestination, rcContenu.right - rcContenu.left)) {
                       CVisitDessinRTF cl(pDestination, {rcContenu.left, rcContenu.top}, rcContenu);
                       c.pMiseEnPage->bParcourt(&cl, 0);
                     }
                     return true;
                   });
}

void CElemLogiqueRTF_Table::vAjoutTabSousElemInterfaceRendu(IDestinationParseur* pDestination,
                                                            std::vector<IElementParseur*>* pTab, tagPOINT stPoint) {
  ParcourtColonnes(pDestination, stPoint, false,
                   [&](int32_t, CCellLogiqueRTF& c, const tagRECT& rcCellule, const tagRECT& rcContenu) {
                     auto* pCadre = new CIElementRTFCadre(&c.stDescription, rcCellule);
                     pCadre->AddRef();
                     pTab->push_back(pCadre);
                     // The cell's elements were placed at the origin of its
                     // layout; they move with the content rectangle.
                     const tagPOINT stDecalage{rcContenu.left - c.pMiseEnPage->stOrigine.x,
                                               rcContenu.top - c.pMiseEnPage->stOrigine.y};
                     CVisitCreeTabInterface cl(pTab, pDestination, stDecalage, 0);
                     c.pMiseEnPage->bParcourt(&cl, 0);
                     return true;
                   });
}

bool CElemLogiqueRTF_Table::vbParcourtPortions(IVisiteurPortionRtfLigne* pVisiteur, int32_t nMode) {
  for (const auto& c : m_tabCellules) {
    if (!c->pMiseEnPage->bParcourt(pVisiteur, nMode)) return false;
  }
  return true;
}
