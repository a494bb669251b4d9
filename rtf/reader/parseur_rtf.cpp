#include "rtf/reader/parseur_rtf.h"

#include <cstring>

#include "richtext/lecteur_rtf.h"
#include "rtf/html/convertisseurs.h"
#include "rtf/layout/cache_elements.h"
#include "rtf/layout/doc_texte_rtf.h"
#include "rtf/layout/elements_rendus_rtf.h"
#include "rtf/reader/constructeur_rtf.h"
#include "rtf/reader/table_rtf.h"

CParseurRTF::CParseurRTF(std::string sTexte, int32_t nPremier, int32_t nDernier)
    : m_sTexte(std::move(sTexte)), m_nPremier(nPremier), m_nDernier(nDernier) {}

CParseurRTF::~CParseurRTF() {
  LibereElements();
  if (m_pDestination != nullptr) m_pDestination->Release();
}

std::unique_ptr<CParseurRtfVisteur> CParseurRTF::vpCreeTraitement(CDocumentRTF* pDocument) {
  return std::make_unique<CParseurRtfVisteur>(pDocument);
}

bool CParseurRTF::bAnalyseDocument(CDocumentRTF* pDocument) {
  std::unique_ptr<CParseurRtfVisteur> pTraitement = vpCreeTraitement(pDocument);
  if (pTraitement == nullptr) return false;
  pTraitement->vSetOptionCodePage(m_bOptionCodePage);
  CRTFTableHandler clTables;
  CLecteurRTFEx clLecteur;
  clLecteur.AjouteTraitement(&clTables);
  clLecteur.AjouteTraitement(pTraitement.get());
  clTables.SetGenerateur(pTraitement.get());
  clLecteur.vEcritOctets(m_sTexte.data(), m_sTexte.size());
  return clLecteur.bLit();
}

bool CParseurRTF::bGetTexte(std::wstring& sTexte) {
  CDocumentRTF clDocument;
  sTexte.clear();
  if (!bAnalyseDocument(&clDocument)) return false;
  clDocument.GetTexte(sTexte);
  return true;
}

void CopiePlage(const CDocumentRTF& clSource, CDocumentRTF& clCible, int32_t nPremier, int32_t nDernier) {
  int32_t n = 0;
  for (CElemLogiqueRTF* p : clSource.tab()) {
    const int32_t nCaracteres = p->vnGetNbCaracteres(0, -1);
    const int32_t nFin = n + nCaracteres - 1;  // last character of the element
    const bool bAvant = nCaracteres > 0 ? nFin < nPremier : n < nPremier;
    if (!bAvant && (nDernier == -1 || n <= nDernier)) {
      const int32_t nCoupeDebut = std::max(0, nPremier - n);
      const int32_t nCoupeFin = nDernier == -1 ? 0 : std::max(0, nFin - nDernier);
      if (CElemLogiqueRTF* pPartie = p->vpclExtrait(nCoupeDebut, nCoupeFin, false)) {
        pPartie->vSetDocument(&clCible);
        clCible.Ajoute(pPartie);
      }
    }
    n += nCaracteres;
    if (nDernier != -1 && n > nDernier) break;
  }
  clCible.Numerote();
}

bool CParseurRTF::vbAnalyse(IDestinationParseur* pDestination, STTailleRtf stTaille) {
  std::lock_guard verrou(m_mutex);
  if (!m_bDocumentLu) {
    m_bDocumentLu = true;
    if (m_nPremier <= 0 && m_nDernier == -1) {
      if (!bAnalyseDocument(&m_clDocument)) return false;
      m_clDocument.Numerote();
    } else {
      CDocumentRTF clTemp;
      if (!bAnalyseDocument(&clTemp)) return false;
      CopiePlage(clTemp, m_clDocument, m_nPremier, m_nDernier);
    }
  }
  if (pDestination == nullptr) return true;
  MetEnPage(pDestination, stTaille);
  return true;
}

void CParseurRTF::MetEnPage(IDestinationParseur* pDestination, STTailleRtf stTaille) {
  m_clMiseEnPage.Calcule(&m_clDocument, pDestination, stTaille.cx);
  m_stTaille = stTaille;
  if (pDestination != nullptr) pDestination->AddRef();
  if (m_pDestination != nullptr) m_pDestination->Release();
  m_pDestination = pDestination;
  LibereElements();
}

void CParseurRTF::LibereElements() {
  for (IElementParseur* p : m_tabElements) p->Release();
  m_tabElements.clear();
  m_bElements = false;
}

CMiseEnPageRtf* CParseurRTF::pMiseEnPagePour(IDestinationParseur* pDestination, int32_t nLargeur,
                                             const int32_t* pnHauteur, std::unique_ptr<CMiseEnPageRtf>& pTemp) {
  if (m_pDestination != nullptr && nLargeur == m_stTaille.cx && (pnHauteur == nullptr || *pnHauteur == m_stTaille.cy) &&
      m_pDestination->bEquivalent(pDestination)) {
    return &m_clMiseEnPage;
  }
  pTemp = std::make_unique<CMiseEnPageRtf>();
  pTemp->Calcule(&m_clDocument, pDestination, nLargeur);
  return pTemp.get();
}

int32_t CParseurRTF::vnGetNbElement() {
  std::lock_guard verrou(m_mutex);
  if (bVide()) return 0;
  if (!m_bElements) {
    m_bElements = true;
    CVisitCreeTabInterface cl(&m_tabElements, m_pDestination, {0, 0}, m_stTaille.cy);
    m_clMiseEnPage.bParcourt(&cl, 0);
  }
  return static_cast<int32_t>(m_tabElements.size());
}

IElementParseur* CParseurRTF::vpGetElement(int32_t nIndice) {
  std::lock_guard verrou(m_mutex);
  if (nIndice < 0 || nIndice >= vnGetNbElement()) return nullptr;
  IElementParseur* p = m_tabElements[static_cast<size_t>(nIndice)];
  p->AddRef();
  return p;
}

int32_t CParseurRTF::vnGetNbCaractere(IDestinationParseur* pDestination, STTailleRtf stTaille) {
  std::lock_guard verrou(m_mutex);
  std::unique_ptr<CMiseEnPageRtf> pTemp;
  CMiseEnPageRtf* p = pMiseEnPagePour(pDestination, stTaille.cx, &stTaille.cy, pTemp);
  CVisit_vnGetNbCaractRTF cl(stTaille.cy);
  p->bParcourt(&cl, 0);
  return cl.nTotal;
}

int32_t CParseurRTF::vnGetHauteur(IDestinationParseur* pDestination, int32_t nLargeur) {
  std::lock_guard verrou(m_mutex);
  if (bVide()) return 0;
  std::unique_ptr<CMiseEnPageRtf> pTemp;
  return pMiseEnPagePour(pDestination, nLargeur, nullptr, pTemp)->nGetHauteur();
}

bool CParseurRTF::vbRechercheTexte(IDestinationParseur* pDestination, STTailleRtf stTaille,
                                   const STRechercheTexteRtf* pstRecherche, STRectsTrouves* pstRects) {
  std::lock_guard verrou(m_mutex);
  if (m_pDestination == nullptr || pstRecherche == nullptr || pstRecherche->pszMotif == nullptr ||
      *pstRecherche->pszMotif == 0 || bVide()) {
    return false;
  }
  std::unique_ptr<CMiseEnPageRtf> pTemp;
  CMiseEnPageRtf* p = pMiseEnPagePour(pDestination, stTaille.cx, &stTaille.cy, pTemp);
  CVisitRechercheTexte cl(*pstRecherche, pDestination);
  p->bParcourt(&cl, 1);
  if (!cl.bTrouve) return false;
  if (pstRects != nullptr) {
    std::vector<tagRECT> tab;
    p->GetRectsSelection(cl.stTrouve, tab);
    pstRects->nNombre = static_cast<int32_t>(tab.size());
    for (int32_t i = 0; i < pstRects->nNombre && i < pstRects->nCapacite; ++i) {
      pstRects->prc[i] = tab[static_cast<size_t>(i)];
    }
  }
  return true;
}

void CParseurRTF::vDessine(IDestinationParseur* pDestination, const tagRECT& rc) {
  std::lock_guard verrou(m_mutex);
  std::unique_ptr<CMiseEnPageRtf> pTemp;
  CMiseEnPageRtf* p = pMiseEnPagePour(pDestination, rc.right - rc.left, nullptr, pTemp);
  CVisitDessinRTF cl(pDestination, {rc.left, rc.top}, rc);
  p->bParcourt(&cl, 0);
}

int32_t CParseurRTF::vnGetLargeur() {
  std::lock_guard verrou(m_mutex);
  return bVide() ? 0 : m_clMiseEnPage.nGetLargeur();
}

void CParseurRTF::vMiseEnPage(IDestinationParseur* pDestination, STTailleRtf stTaille) {
  if (stTaille.cx == m_stTaille.cx && stTaille.cy == m_stTaille.cy && m_pDestination != nullptr &&
      m_pDestination->bEquivalent(pDestination)) {
    return;
  }
  std::lock_guard verrou(m_mutex);
  MetEnPage(pDestination, stTaille);
}

IParseur* CParseurRTF::vpExtrait(int32_t nPremier, int32_t nDernier) {
  std::lock_guard verrou(m_mutex);
  auto* p = new CParseurRTF(std::string(), nPremier, nDernier);
  CopiePlage(m_clDocument, p->m_clDocument, nPremier, nDernier);
  p->m_bDocumentLu = true;
  return p;
}

// ---- The text-document variant ----

CParseurRtf2DocTT::~CParseurRtf2DocTT() {
  for (CElemLogiqueRTF_Paragraphe* p : m_tabParagraphes) p->vnRelease();
}

std::unique_ptr<CParseurRtfVisteur> CParseurRtf2DocTT::vpCreeTraitement(CDocumentRTF* pDocument) {
  return std::make_unique<CParseurRtf2DocTTVisteur>(pDocument, &m_tabParagraphes);
}

bool CParseurRtf2DocTT::bAnalyse(CXError*) {
  if (!bAnalyseDocument(&Document())) return false;
  Document().Numerote();
  return true;
}

bool CParseurRtf2DocTT::bRemplitDocument(IDocumentTexteMDL* pDocument, CXError* pclErreur) {
  return bRemplitDocumentTexte(Document(), m_tabParagraphes, pDocument, pclErreur);
}

// ---- The factory ----

IDestinationParseur* CParseurFactory::vpCreeDestination(void*, int32_t nResolutionX, int32_t nResolutionY, void*) {
  return new CDestinationDC(nResolutionX, nResolutionY);
}

IDestinationParseur* CParseurFactory::vpCreeDestinationPeintre(IPeintre* pPeintre) {
  return new CDestinationDC(96, 96, pPeintre);
}

IParseur* CParseurFactory::vpCreeParseurRTF(const char* pszRtf, int32_t nPremier, int32_t nDernier) {
  return new CParseurRTF(pszRtf != nullptr ? pszRtf : "", nPremier, nDernier);
}

IParseurRtf2DocTT* CParseurFactory::vpCreeParseurRtf2DocTTLongueur(const char* pszRtf, int32_t nLongueur) {
  std::string s;
  if (pszRtf != nullptr) s.assign(pszRtf, nLongueur < 0 ? std::strlen(pszRtf) : static_cast<size_t>(nLongueur));
  return new CParseurRtf2DocTT(std::move(s));
}

IParseurRtf2DocTT* CParseurFactory::vpCreeParseurRtf2DocTT(const char* pszRtf) {
  return vpCreeParseurRtf2DocTTLongueur(pszRtf, -1);
}

IConvertisseurRtf2DocTT* CParseurFactory::vpCreeConvertisseurRtf2DocTT() { return new CConvertisseurRtf2DocTT; }

IParseur* CParseurFactory::vpCreeParseurHTMLMoteur(const char*, const wchar_t*, int32_t, int32_t, int32_t) {
  // HTML is laid out by a browser engine reached through the virtual
  // machine; the cache its parsers share is made on first demand.
  CElementParseurCache::pclGet();
  return nullptr;
}

IParseur* CParseurFactory::vpCreeParseurHTML(const wchar_t*, const wchar_t*, int32_t nLargeur, int32_t nHauteur) {
  return vpCreeParseurHTMLMoteur(nullptr, nullptr, 2, nLargeur, nHauteur);
}
