#include "rtf/layout/mise_en_page_rtf.h"

#include <algorithm>

void CLigneRtfRendu::GetRectPortion(const STPortionElementRtf& st, tagRECT& rc, int32_t nMode) const {
  rc.left = st.x;
  rc.right = st.x + st.nLargeur;
  rc.top = y + nEspaceAvant + st.nDecalageY;
  rc.bottom = y + nEspaceAvant + nHauteur;
  if (st.nHauteur < nHauteur && st.nDescente != 0) {
    rc.bottom -= nDescente - st.nDescente;
    rc.top = rc.bottom - st.nHauteur;
  }
  if (nMode != 1) {
    rc.left += stOrigine.x;
    rc.right += stOrigine.x;
    rc.top += stOrigine.y;
    rc.bottom += stOrigine.y;
  }
}

CMiseEnPageRtf::~CMiseEnPageRtf() {
  if (m_pDestination != nullptr) m_pDestination->Release();
}

void CMiseEnPageRtf::Calcule(CDocumentRTF* pDocument, IDestinationParseur* pDestination, int32_t nLargeur) {
  static const std::vector<CElemLogiqueRTF*> kVide;
  Calcule(pDocument != nullptr ? pDocument->tab() : kVide, pDestination, nLargeur);
}

void CMiseEnPageRtf::Calcule(const std::vector<CElemLogiqueRTF*>& tab, IDestinationParseur* pDestination,
                             int32_t nLargeur) {
  m_nLargeur = nLargeur;
  m_lignes.clear();
  m_lignes.push_back(std::make_unique<CLigneRtfRendu>());
  Courante().stOrigine = stOrigine;
  Courante().nLargeur = nLargeur;
  if (pDestination != nullptr) pDestination->AddRef();
  if (m_pDestination != nullptr) m_pDestination->Release();
  m_pDestination = pDestination;
  x = y = 0;
  if (nLargeur < 1) return;
  for (size_t i = 0; i < tab.size(); ++i) {
    CElemLogiqueRTF* p = tab[i];
    CElemLogiqueRTF* pSuivant = i + 1 < tab.size() ? tab[i + 1] : nullptr;
    p->vOnAjoutMiseEnPage(m_pDestination, nLargeur, {x, y});
    int32_t nDebut = 0;
    for (;;) {
      int32_t nConsommes = 0;
      const int32_t e = eAjouteElement(p, pSuivant, nDebut, nConsommes);
      const bool bSuite = e == kPlacePartie || e == kPlacePartieFinLigne || e == kPlaceSautInterieur ||
                          e == kPlaceAvantSaut || e == kPlaceEncore;
      if (!bSuite || !p->vbSecable() || (e != kPlaceEncore && nConsommes == 0)) break;
      nDebut += nConsommes;
    }
  }
  SepareEspacesFinaux(Courante());
  TermineLigne(Courante());
}

int32_t CMiseEnPageRtf::eAjouteElement(CElemLogiqueRTF* p, CElemLogiqueRTF* pSuivant, int32_t nDebut,
                                       int32_t& nConsommesRapport) {
  STContexteMiseEnPageRtf st;
  st.pDestination = m_pDestination;
  st.x = x;
  st.nLargeurRestante = m_nLargeur - x;
  st.nFlags = m_nFlags | (x > 0 ? kMiseEnPageLigneOccupee : 0);
  st.nDebut = nDebut;
  st.pSuivant = pSuivant;
  st.pLigne = &Courante();
  STTaillePortionRtf stTaille;
  int32_t n = 0;
  const int32_t e = p->veMiseEnPage(st, stTaille, n);
  switch (e) {
    case kPlaceTout:
      AjoutePortion(p, nDebut, -1, stTaille);
      x += stTaille.cx;
      return e;
    case kPlacePartie:
    case kPlaceAvantSaut:
      AjoutePortion(p, nDebut, n, stTaille);
      x += stTaille.cx;
      nConsommesRapport = n;
      return e;
    case kPlacePartieFinLigne:
      AjoutePortion(p, nDebut, n, stTaille);
      x += stTaille.cx;
      NouvelleLigne();
      nConsommesRapport = n;
      return e;
    case kPlaceFinLigne:
    case kPlaceSautFinal:
      AjoutePortion(p, nDebut, n, stTaille);
      NouvelleLigne();
      return e;
    case kPlaceRien:
      if (!Courante().tabPortions.empty()) {
        NouvelleLigne();
        nConsommesRapport = 0;
        return kPlaceEncore;
      }
      if (p->vbSecable()) {
        AjoutePortion(p, nDebut, 1, stTaille);
        NouvelleLigne();
        nConsommesRapport = 1;
        return kPlacePartieFinLigne;
      }
      NouvelleLigne();
      AjoutePortion(p, nDebut, -1, stTaille);
      return kPlaceTout;
    case kPlaceParagrapheVide: {
      CLigneRtfRendu& l = Courante();
      if (l.tabPortions.size() == 1 && l.tabPortions[0].nLargeur == 0) l.nHauteur = stTaille.cy;
      AjoutePortion(p, nDebut, n, stTaille);
      NouvelleLigne();
      return e;
    }
    case kPlaceSautInterieur:
      NouvelleLigne();
      AjoutePortion(p, nDebut, n, stTaille);
      nConsommesRapport = n;
      return e;
    default:
      return e;
  }
}

void CMiseEnPageRtf::AjoutePortion(CElemLogiqueRTF* p, int32_t nDebut, int32_t nNombre,
                                   const STTaillePortionRtf& stTaille) {
  CLigneRtfRendu& l = Courante();
  STPortionElementRtf st;
  st.pElement = p;
  st.nDebut = nDebut;
  st.nNombre = nNombre;
  st.nLargeur = stTaille.cx;
  st.nHauteur = stTaille.cy;
  st.nDescente = stTaille.nDescente;
  const bool bSeuleVide = l.tabPortions.size() == 1 && l.tabPortions[0].nLargeur == 0;
  if (l.tabPortions.empty() || bSeuleVide) {
    st.x = p->vnGetRetrait(m_pDestination, nDebut);
    l.nRetrait = std::max(l.nRetrait, st.x);
  } else {
    const STPortionElementRtf& d = l.tabPortions.back();
    st.x = d.x + d.nLargeur;
  }
  if (l.tabPortions.size() == 8) l.tabPortions.reserve(64);
  l.tabPortions.push_back(st);
  if (bSeuleVide) {
    l.nHauteur = st.nHauteur;
    l.nEspaceApres = 0;
  } else {
    l.nHauteur = std::max(l.nHauteur, st.nHauteur);
  }
  l.nEspaceAvant = std::max(l.nEspaceAvant, p->vnGetEspaceAvant(m_pDestination, nDebut, nNombre));
  l.nEspaceApres = std::max(l.nEspaceApres, p->vnGetEspaceApres(m_pDestination, nDebut, nNombre));
  l.nLargeurTotale += st.nLargeur;
  l.nDescente = std::max(l.nDescente, st.nDescente);
}

void CMiseEnPageRtf::NouvelleLigne() {
  CLigneRtfRendu& l = Courante();
  SepareEspacesFinaux(l);
  TermineLigne(l);
  y += l.nGetHauteur();
  x = 0;
  auto p = std::make_unique<CLigneRtfRendu>();
  p->stOrigine = stOrigine;
  p->nLargeur = m_nLargeur;
  p->y = y;
  m_lignes.push_back(std::move(p));
}

void CMiseEnPageRtf::SepareEspacesFinaux(CLigneRtfRendu& l) {
  auto& tab = l.tabPortions;
  if (tab.empty()) return;
  size_t i = tab.size() - 1;
  if (tab.size() >= 2 && tab[i].pElement->vbPortionSautDeLigne(tab[i])) --i;
  STPortionElementRtf& st = tab[i];
  const std::wstring_view s = st.pElement->vsGetTexte(st.nDebut, st.nNombre);
  if (s.size() < 2 || s.back() != L' ') return;
  size_t nEspaces = 0;
  while (nEspaces < s.size() && s[s.size() - 1 - nEspaces] == L' ') ++nEspaces;
  if (nEspaces == s.size()) --nEspaces;
  const int32_t nGarde = static_cast<int32_t>(s.size() - nEspaces);
  STContexteMiseEnPageRtf stMesure;
  stMesure.pDestination = m_pDestination;
  stMesure.nLargeurRestante = st.nLargeur;
  stMesure.nFlags = 0;
  stMesure.nDebut = st.nDebut + nGarde;
  stMesure.nMaximum = static_cast<int32_t>(nEspaces);
  STTaillePortionRtf stTaille;
  int32_t n = 0;
  st.pElement->veMiseEnPage(stMesure, stTaille, n);
  st.nNombre = nGarde;
  st.nLargeur -= stTaille.cx;
  l.nLargeurTotale -= stTaille.cx;
  STPortionElementRtf stEspaces = st;
  stEspaces.nDebut = st.nDebut + nGarde;
  stEspaces.nNombre = static_cast<int32_t>(nEspaces);
  stEspaces.nLargeur = 0;
  tab.push_back(stEspaces);
}

void CMiseEnPageRtf::TermineLigne(CLigneRtfRendu& l) {
  auto& tab = l.tabPortions;
  if (tab.size() < 2) return;
  if (std::none_of(tab.begin(), tab.end(), [](const STPortionElementRtf& st) { return st.pElement->vbDroiteAGauche(); })) {
    return;
  }
  int32_t r = 0;
  for (const auto& st : tab) r = std::max(r, st.x + st.nLargeur);
  for (auto& st : tab) st.x = r - (st.x + st.nLargeur);
}

bool CMiseEnPageRtf::bParcourt(IVisiteurPortionRtfLigne* pVisiteur, int32_t nMode) {
  for (auto& pLigne : m_lignes) {
    for (size_t i = 0; i < pLigne->tabPortions.size(); ++i) {
      STPortionElementRtf& st = pLigne->tabPortions[i];
      if (!pVisiteur->bVisite(pLigne.get(), &st)) return false;
      if (nMode == 1 && !st.pElement->vbParcourtPortions(pVisiteur, 1)) return false;
    }
  }
  return true;
}

int32_t CMiseEnPageRtf::nGetHauteur() const {
  if (m_lignes.empty()) return 0;
  const CLigneRtfRendu* p = m_lignes.back().get();
  if (m_lignes.size() >= 2 && p->tabPortions.size() == 1 &&
      p->tabPortions[0].pElement->vbPortionSautDeLigne(p->tabPortions[0])) {
    p = m_lignes[m_lignes.size() - 2].get();
  }
  return p->y + p->nGetHauteur();
}

bool CMiseEnPageRtf::bValide(IDestinationParseur* pDestination, int32_t nLargeur) const {
  return m_pDestination != nullptr && m_nLargeur == nLargeur && m_pDestination->bEquivalent(pDestination);
}

void CMiseEnPageRtf::DecaleY(int32_t dy) {
  stOrigine.y += dy;
  for (auto& p : m_lignes) p->stOrigine.y += dy;
}

void CMiseEnPageRtf::GetRectsSelection(const STSelectionRtf& st, std::vector<tagRECT>& tab) {
  tab.clear();
  if ((st.stDebut.pElement == st.stFin.pElement && st.stDebut.nOffset == st.stFin.nOffset) ||
      m_pDestination == nullptr) {
    return;
  }
  CVisitGetRectSelection cl(st, m_pDestination, tab);
  bParcourt(&cl, 1);
}

// ---- Visitors ----

bool CVisitDessinRTF::bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) {
  tagRECT rc;
  pLigne->GetRectPortion(*pst, rc, 1);
  rc.left += m_stDecalage.x;
  rc.right += m_stDecalage.x;
  rc.top += m_stDecalage.y;
  rc.bottom += m_stDecalage.y;
  if (rc.top > m_rc.bottom) return false;
  pst->pElement->vDessinePortionRtf(m_pDestination, rc, pst->nDebut, pst->nNombre);
  return true;
}

bool CVisit_vnGetNbCaractRTF::bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) {
  tagRECT rc;
  pLigne->GetRectPortion(*pst, rc, 0);
  if (rc.bottom > m_nLimite) return false;
  nTotal += pst->pElement->vnGetNbCaracteres(pst->nDebut, pst->nNombre);
  return true;
}

bool CVisitCreeTabInterface::bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) {
  tagRECT rc;
  pLigne->GetRectPortion(*pst, rc, 0);
  if (m_nLimite > 0 && rc.top + (rc.bottom - rc.top) / 2 >= m_nLimite) return false;
  if (IElementParseur* p = pst->pElement->vpclCreeElementRendu(*pst, pLigne, m_pDestination, m_stDecalage.x)) {
    p->AddRef();
    m_pTab->push_back(p);
  }
  pst->pElement->vAjoutTabSousElemInterfaceRendu(m_pDestination, m_pTab,
                                                 {rc.left + m_stDecalage.x, rc.top + m_stDecalage.y});
  return true;
}

bool CVisitRechercheTexte::bVisite(CLigneRtfRendu*, STPortionElementRtf* pst) {
  if (pst->nDebut != 0) return true;
  CElemLogiqueRTF* p = pst->pElement;
  const int32_t nVoulue = std::max(1, m_stRecherche.nOccurrence);
  const int32_t nMotif = static_cast<int32_t>(std::wcslen(m_stRecherche.pszMotif));
  STPositionRtf stDepart{p, 0};
  STPositionRtf stTrouve;
  while (p->vbRechercheTexte(m_stRecherche, stDepart, stTrouve)) {
    if (++m_nOccurrences == nVoulue) {
      stTrouve.pElement = p;
      this->stTrouve.stDebut = stTrouve;
      this->stTrouve.stFin = {p, stTrouve.nOffset + nMotif};
      bTrouve = true;
      return false;
    }
    stDepart.nOffset = stTrouve.nOffset + std::max(1, nMotif);
  }
  return true;
}

void CVisitGetRectSelection::Ajoute(CLigneRtfRendu* pLigne, const STPortionElementRtf& st, int32_t nDebut,
                                    int32_t nFin) {
  tagRECT rc;
  pLigne->GetRectPortion(st, rc, 0);
  tagRECT rcEtendue;
  st.pElement->GetEtenduePlage(m_pDestination, st, nDebut, nFin - nDebut, &rcEtendue);
  m_tab.push_back({rc.left + rcEtendue.left, rc.top, rc.left + rcEtendue.right, rc.bottom});
}

bool CVisitGetRectSelection::bVisite(CLigneRtfRendu* pLigne, STPortionElementRtf* pst) {
  const STPositionRtf& d = m_stSelection.stDebut;
  const STPositionRtf& f = m_stSelection.stFin;
  const int32_t nFinPortion =
      pst->nNombre == -1 ? pst->pElement->vnGetNbCaracteres(0, -1) : pst->nDebut + pst->nNombre;
  if (!m_bCommence) {
    if (pst->pElement != d.pElement || nFinPortion <= d.nOffset) return true;
    m_bCommence = true;
  } else if (pst->pElement != f.pElement) {
    return false;
  }
  const int32_t nDebut = std::max(pst->nDebut, d.pElement == pst->pElement ? d.nOffset : 0);
  const int32_t nFin = pst->pElement == f.pElement ? std::min(nFinPortion, f.nOffset) : nFinPortion;
  // The portion that holds the end gives its rectangle too.
  Ajoute(pLigne, *pst, nDebut, nFin);
  return !(pst->pElement == f.pElement && nFinPortion >= f.nOffset);
}
