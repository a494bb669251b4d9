// Rendered elements of laid-out RTF (texts, pictures, page breaks, table
// cell frames) and the drawing destinations that convert twips and pixels
// and hand out a painter. RTF elements point to their logical element and
// line without holding them: they must not be used after their parser has
// laid out again or been destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/export/dessin_rtf.h"
#include "rtf/layout/document_rtf.h"

// Reference counting shared by the rendered elements and destinations.
template <class I>
class CImplCompte : public I {
 public:
  int32_t AddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL); }
  int32_t Release() override {
    const int32_t n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
    if (n == 0) delete this;
    return n;
  }
  virtual ~CImplCompte() = default;

 protected:
  explicit CImplCompte(int32_t nRef) : m_nRef(nRef) {}

 private:
  int32_t m_nRef;
};

class CDestinationParseurBase : public CImplCompte<IDestinationParseur> {
 public:
  CDestinationParseurBase(int32_t nResolutionX, int32_t nResolutionY)
      : CImplCompte(1), m_nResolutionX(nResolutionX), m_nResolutionY(nResolutionY) {}
  int32_t nGetVersion() override { return 2; }
  IDestinationDC* pGetDestinationDC() override { return nullptr; }
  bool bEquivalent(IDestinationParseur* pAutre) override;
  int32_t nTwipsVersPixels(int32_t nTwips, int32_t bHorizontal) override;
  int32_t nPixelsVersTwips(int32_t nPixels, int32_t bHorizontal) override;
  int32_t nGetResolution() override { return m_nResolutionX; }
  IPeintre* pGetPeintre() override { return nullptr; }
  void* pReserve() override { return nullptr; }

 protected:
  int32_t nResolution(int32_t bHorizontal) const { return bHorizontal != 0 ? m_nResolutionX : m_nResolutionY; }

 private:
  int32_t m_nResolutionX;
  int32_t m_nResolutionY;
};

class CDestinationDC final : public CDestinationParseurBase, public IDestinationDC {
 public:
  CDestinationDC(int32_t nResolutionX, int32_t nResolutionY, IPeintre* pPeintre = nullptr)
      : CDestinationParseurBase(nResolutionX, nResolutionY), m_clInfoDessin(pPeintre) {}
  IDestinationDC* pGetDestinationDC() override { return this; }
  IPeintre* pGetPeintre() override { return m_clInfoDessin.pGetPeintre(nullptr); }
  // Against a second resolution held as 0.
  int32_t vnConvertit1(int32_t nValeur, int32_t bHorizontal) override;
  int32_t vnConvertit2(int32_t nValeur, int32_t bHorizontal) override;
  void* vpGetDonnees() override { return nullptr; }

 private:
  CInfoDessin m_clInfoDessin;
};

class CElementRTF : public CImplCompte<IElementParseur> {
 public:
  CElementRTF(const STPortionElementRtf& st, CLigneRtfRendu* pLigne, tagPOINT stDecalage)
      : CImplCompte(0), m_stPortion(st), m_pLigne(pLigne), m_stDecalage(stDecalage) {}
  int32_t nGetVersion() override { return 5; }
  void GetRect(tagRECT* prc) override;
  IElementParseurTexte* pclGetTexte() override { return nullptr; }
  IElementParseurImage* pclGetImage() override { return nullptr; }
  IElementParseurCadre* pclGetCadre() override { return nullptr; }
  IElementParseurTab* pclGetTab() override { return nullptr; }
  IElementParseurPolygone* pclGetPolygone() override { return nullptr; }
  bool bEstSautDePage() override { return false; }
  void GetPlageCaracteres(int32_t anPlage[2]) override;
  bool bAvecLien() override { return false; }
  const wchar_t* pszGetLien() override { return nullptr; }

 protected:
  STPortionElementRtf m_stPortion;
  CLigneRtfRendu* m_pLigne;
  tagPOINT m_stDecalage;
};

class CElementRTFTexte final : public CElementRTF, public IElementParseurTexte {
 public:
  CElementRTFTexte(const STPortionElementRtf& st, CLigneRtfRendu* pLigne, IDestinationParseur* pDestination,
                   tagPOINT stDecalage, CElemLogiqueRTF_Texte* pTexte);
  IElementParseurTexte* pclGetTexte() override { return this; }
  const wchar_t* pszGetTexte() override { return m_sTexte.c_str(); }
  int32_t nGetCouleur() override { return -1; }
  int32_t nGetCouleurFond() override { return -1; }
  void GetPolice(CDescPolice* pst) override;
  const int32_t* pnGetPositionsCaracteres() override { return nullptr; }
  void* pclGetAnalysePremierMot(int32_t, int32_t*) override { return nullptr; }
  void* pclGetAgencement(int32_t, int32_t*, int32_t*) override { return nullptr; }

 private:
  std::wstring m_sTexte;
  CElemLogiqueRTF_Texte* m_pTexte;
  int32_t m_nResolution;
};

class CElementRTFImage final : public CElementRTF, public IElementParseurImage {
 public:
  CElementRTFImage(const STPortionElementRtf& st, CLigneRtfRendu* pLigne, tagPOINT stDecalage,
                   CElemLogiqueRTF_Image* pImage)
      : CElementRTF(st, pLigne, stDecalage), m_pImage(pImage) {}
  IElementParseurImage* pclGetImage() override { return this; }
  void CopieDonnees(CSimpleBuffer* pclBuffer) override;
  IImagePNT* pGetImage() override;
  const wchar_t* pszGetSource() override { return nullptr; }
  void GetRectSource(tagRECT* prc) override;
  void GetDonneesSource(void** ppFormat, uint32_t* pnOctets) override;
  bool bEstFond() override { return false; }

 private:
  CElemLogiqueRTF_Image* m_pImage;
};

class CElementRTFSautDePage final : public CElementRTF {
 public:
  using CElementRTF::CElementRTF;
  bool bEstSautDePage() override { return true; }
};

// The frame of a table cell.
class CIElementRTFCadre final : public CImplCompte<IElementParseur>, public IElementParseurCadre {
 public:
  CIElementRTFCadre(const CRTFCell* pCellule, const tagRECT& rc) : CImplCompte(0), m_pCellule(pCellule), m_rc(rc) {}
  int32_t nGetVersion() override { return 5; }
  void GetRect(tagRECT* prc) override { *prc = m_rc; }
  IElementParseurTexte* pclGetTexte() override { return nullptr; }
  IElementParseurImage* pclGetImage() override { return nullptr; }
  IElementParseurCadre* pclGetCadre() override { return this; }
  IElementParseurTab* pclGetTab() override { return nullptr; }
  IElementParseurPolygone* pclGetPolygone() override { return nullptr; }
  bool bEstSautDePage() override { return false; }
  void GetPlageCaracteres(int32_t anPlage[2]) override {
    anPlage[0] = -1;
    anPlage[1] = 0;
  }
  bool bAvecLien() override { return false; }
  const wchar_t* pszGetLien() override { return nullptr; }

  int32_t nGetCouleurFond() override;
  bool bBorduresIdentiques() override { return m_pCellule->bBorduresEgales(); }
  int32_t nGetEpaisseurBordure(int32_t nCote) override;
  int32_t nGetCouleurBordure(int32_t nCote) override;
  bool bEstRond() override { return false; }
  bool bAvecArrondis() override { return false; }
  int32_t nGetRayon(int32_t) override { return 0; }
  bool bEstTable() override { return false; }

 private:
  const CRTFCell* m_pCellule;
  tagRECT m_rc;
};

// The line style of a cell side: kind 0 solid width 1, or 6 none.
stSTYLETRAIT stStyleBordure(const CRTFCell& stCellule, int32_t nCote);
