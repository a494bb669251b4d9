#include "rtf/layout/elements_rendus_rtf.h"

#include <cwchar>

#include "base/array/simple_buffer.h"
#include "base/system/system_helpers.h"
#include "rtf/layout/mise_en_page_rtf.h"

namespace {

int32_t nConvertit(int64_t n, int64_t nMultiplicateur, int64_t nDiviseur, int64_t nDemi) {
  return nDiviseur == 0 ? 0 : static_cast<int32_t>((n * nMultiplicateur + nDemi) / nDiviseur);
}

}  // namespace

int32_t CDestinationParseurBase::nTwipsVersPixels(int32_t nTwips, int32_t bHorizontal) {
  return nConvertit(nTwips, nResolution(bHorizontal), 1440, 720);
}

int32_t CDestinationParseurBase::nPixelsVersTwips(int32_t nPixels, int32_t bHorizontal) {
  const int32_t r = nResolution(bHorizontal);
  return nConvertit(nPixels, 1440, r, r / 2);
}

bool CDestinationParseurBase::bEquivalent(IDestinationParseur* pAutre) {
  if (pAutre == nullptr || pAutre->nGetResolution() != nGetResolution()) return false;
  IDestinationDC* pMoi = pGetDestinationDC();
  IDestinationDC* pLui = pAutre->pGetDestinationDC();
  if (pMoi == nullptr || pLui == nullptr) return pMoi == pLui;
  return pMoi->vnConvertit1(1000, 1) == pLui->vnConvertit1(1000, 1) &&
         pMoi->vnConvertit1(1000, 0) == pLui->vnConvertit1(1000, 0);
}

int32_t CDestinationDC::vnConvertit1(int32_t nValeur, int32_t bHorizontal) {
  return nMultiplieDivise(nValeur, nResolution(bHorizontal), 0);
}

int32_t CDestinationDC::vnConvertit2(int32_t nValeur, int32_t bHorizontal) {
  return nMultiplieDivise(nValeur, 0, nResolution(bHorizontal));
}

void CElementRTF::GetRect(tagRECT* prc) {
  m_pLigne->GetRectPortion(m_stPortion, *prc, 0);
  prc->left += m_stDecalage.x;
  prc->right += m_stDecalage.x;
  prc->top += m_stDecalage.y;
  prc->bottom += m_stDecalage.y;
}

void CElementRTF::GetPlageCaracteres(int32_t anPlage[2]) {
  CElemLogiqueRTF* p = m_stPortion.pElement;
  anPlage[0] = p->nGetPosition() + m_stPortion.nDebut;
  anPlage[1] = m_stPortion.nNombre != -1 ? m_stPortion.nNombre : p->vnGetNbCaracteres(0, -1) - m_stPortion.nDebut;
}

CElementRTFTexte::CElementRTFTexte(const STPortionElementRtf& st, CLigneRtfRendu* pLigne,
                                   IDestinationParseur* pDestination, tagPOINT stDecalage,
                                   CElemLogiqueRTF_Texte* pTexte)
    : CElementRTF(st, pLigne, stDecalage),
      m_sTexte(pTexte->vsGetTexte(st.nDebut, st.nNombre)),
      m_pTexte(pTexte),
      m_nResolution(pDestination != nullptr ? pDestination->nGetResolution() : 0) {}

void CElementRTFTexte::GetPolice(CDescPolice* pst) {
  if (pst == nullptr) return;
  pst->ReinitialiseDefauts();
  pst->nStyle = 0;
  pst->nCouleur = -3;
}

void CElementRTFImage::CopieDonnees(CSimpleBuffer* pclBuffer) {
  if (pclBuffer == nullptr) return;
  pclBuffer->SetDonnees(m_pImage->sOctets().data(), m_pImage->sOctets().size());
}

IImagePNT* CElementRTFImage::pGetImage() {
  IImagePNT* p = m_pImage->pGetImage();
  if (p != nullptr) p->vAddRef();
  return p;
}

void CElementRTFImage::GetRectSource(tagRECT* prc) {
  tagRECT rc;
  GetRect(&rc);
  *prc = {0, 0, rc.right - rc.left, rc.bottom - rc.top};
}

void CElementRTFImage::GetDonneesSource(void** ppFormat, uint32_t* pnOctets) {
  if (ppFormat != nullptr) *ppFormat = &m_pImage->nFormat();
  if (pnOctets != nullptr) *pnOctets = m_pImage->nNbOctets();
}

int32_t CIElementRTFCadre::nGetCouleurFond() {
  int32_t n = -1;
  return m_pCellule->bCouleurFond(&n) ? n : -1;
}

int32_t CIElementRTFCadre::nGetEpaisseurBordure(int32_t nCote) {
  stTraitBordure st;
  m_pCellule->LitBordure(nCote, st);
  return st.nGenre == 6 ? 0 : 1;
}

int32_t CIElementRTFCadre::nGetCouleurBordure(int32_t nCote) {
  stTraitBordure st;
  m_pCellule->LitBordure(nCote, st);
  return st.nGenre == 6 ? -1 : st.nCouleur;
}

stSTYLETRAIT stStyleBordure(const CRTFCell& stCellule, int32_t nCote) {
  stTraitBordure st;
  stCellule.LitBordure(nCote, st);
  stSTYLETRAIT r;
  r.nStyle = st.nGenre;
  r.nLargeur = st.nLargeur;
  r.nCouleur = static_cast<uint32_t>(st.nCouleur);
  return r;
}
