// The interfaces through which other components lay formatted text out and
// draw it: the parser factory, parsers, rendered elements and drawing
// destinations. They cross library boundaries: their virtual slots, in the
// order given, are the contract.
#pragma once

#include <cstdint>

#include "base/object/interfaces_peintre.h"

class CSimpleBuffer;
class CXError;
class IDocumentTexteMDL;
template <class T>
class CXYString;

class IDestinationDC {
 public:
  virtual int32_t vnConvertit1(int32_t nValeur, int32_t bHorizontal) = 0;
  virtual int32_t vnConvertit2(int32_t nValeur, int32_t bHorizontal) = 0;
  virtual void* vpGetDonnees() = 0;

 protected:
  ~IDestinationDC() = default;
};

class IDestinationParseur {
 public:
  virtual int32_t nGetVersion() = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual IDestinationDC* pGetDestinationDC() = 0;
  virtual bool bEquivalent(IDestinationParseur* pAutre) = 0;
  virtual int32_t nTwipsVersPixels(int32_t nTwips, int32_t bHorizontal) = 0;
  virtual int32_t nPixelsVersTwips(int32_t nPixels, int32_t bHorizontal) = 0;
  virtual int32_t nGetResolution() = 0;
  virtual IPeintre* pGetPeintre() = 0;
  virtual void* pReserve() = 0;
  virtual ~IDestinationParseur() = default;
};

class IElementParseurTexte;
class IElementParseurImage;
class IElementParseurCadre;
class IElementParseurTab;
class IElementParseurPolygone;

class IElementParseur {
 public:
  virtual int32_t nGetVersion() = 0;
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;
  virtual void GetRect(tagRECT* prc) = 0;
  virtual IElementParseurTexte* pclGetTexte() = 0;
  virtual IElementParseurImage* pclGetImage() = 0;
  virtual IElementParseurCadre* pclGetCadre() = 0;
  virtual IElementParseurTab* pclGetTab() = 0;
  virtual IElementParseurPolygone* pclGetPolygone() = 0;
  virtual bool bEstSautDePage() = 0;
  // First character and character count.
  virtual void GetPlageCaracteres(int32_t anPlage[2]) = 0;
  virtual bool bAvecLien() = 0;
  virtual const wchar_t* pszGetLien() = 0;

 protected:
  ~IElementParseur() = default;
};

// A font description of rendered text: face and size in points.
struct CDescPolice {
  wchar_t szNom[32] = L"Arial";
  double rTaille = 12;
  int32_t nStyle = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
  int32_t nCouleur = -3;
  void ReinitialiseDefauts() { *this = CDescPolice{}; }
};

class IElementParseurTexte {
 public:
  virtual const wchar_t* pszGetTexte() = 0;
  virtual int32_t nGetCouleur() = 0;
  virtual int32_t nGetCouleurFond() = 0;
  virtual void GetPolice(CDescPolice* pstPolice) = 0;
  virtual const int32_t* pnGetPositionsCaracteres() = 0;
  virtual void* pclGetAnalysePremierMot(int32_t, int32_t* pnValeur) = 0;
  virtual void* pclGetAgencement(int32_t, int32_t* pnA, int32_t* pnHauteur) = 0;

 protected:
  ~IElementParseurTexte() = default;
};

class IElementParseurImage {
 public:
  virtual void CopieDonnees(CSimpleBuffer* pclBuffer) = 0;
  virtual IImagePNT* pGetImage() = 0;
  virtual const wchar_t* pszGetSource() = 0;
  virtual void GetRectSource(tagRECT* prc) = 0;
  virtual void GetDonneesSource(void** ppFormat, uint32_t* pnOctets) = 0;
  virtual bool bEstFond() = 0;

 protected:
  ~IElementParseurImage() = default;
};

// Sides 0 top, 1 right, 2 bottom, 3 left.
class IElementParseurCadre {
 public:
  virtual int32_t nGetCouleurFond() = 0;
  virtual bool bBorduresIdentiques() = 0;
  virtual int32_t nGetEpaisseurBordure(int32_t nCote) = 0;
  virtual int32_t nGetCouleurBordure(int32_t nCote) = 0;
  virtual bool bEstRond() = 0;
  virtual bool bAvecArrondis() = 0;
  virtual int32_t nGetRayon(int32_t nCoin) = 0;
  virtual bool bEstTable() = 0;

 protected:
  ~IElementParseurCadre() = default;
};

class IElementParseurTab {
 public:
  virtual int32_t nGetCaractereRemplissage() = 0;

 protected:
  ~IElementParseurTab() = default;
};

class IElementParseurPolygone {
 public:
  virtual int32_t nGetVersion() = 0;

 protected:
  ~IElementParseurPolygone() = default;
};

struct STTailleRtf {
  int32_t cx;
  int32_t cy;
};

// Search of a text in laid-out RTF: the pattern, the occurrence wanted
// (from 1), case and whole-word flags.
struct STRechercheTexteRtf {
  const wchar_t* pszMotif = nullptr;
  int32_t nOccurrence = 1;
  int32_t bCasse = 0;
  int32_t bMotEntier = 0;
};

// Rectangles of a found text: the caller's array, filled up to its capacity.
struct STRectsTrouves {
  tagRECT* prc = nullptr;
  int32_t nCapacite = 0;
  int32_t nNombre = 0;
};

class IParseur {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual void vAddRef() = 0;
  virtual void vRelease() = 0;
  virtual bool vbAnalyse(IDestinationParseur* pDestination, STTailleRtf stTaille) = 0;
  virtual int32_t vnGetNbElement() = 0;
  virtual IElementParseur* vpGetElement(int32_t nIndice) = 0;
  virtual int32_t vnGetNbCaractere(IDestinationParseur* pDestination, STTailleRtf stTaille) = 0;
  virtual int32_t vnGetHauteur(IDestinationParseur* pDestination, int32_t nLargeur) = 0;
  virtual bool vbRechercheTexte(IDestinationParseur* pDestination, STTailleRtf stTaille,
                                const STRechercheTexteRtf* pstRecherche, STRectsTrouves* pstRects) = 0;
  virtual void vDessine(IDestinationParseur* pDestination, const tagRECT& rc) = 0;
  virtual int32_t vnGetLargeur() = 0;
  virtual void vSetTexte(const char* pszTexte) = 0;
  virtual void vMiseEnPage(IDestinationParseur* pDestination, STTailleRtf stTaille) = 0;
  virtual IParseur* vpExtrait(int32_t nPremier, int32_t nDernier) = 0;
  virtual void* vpGetInterfaceAnnexe() = 0;
  virtual void vReserve15() = 0;

 protected:
  ~IParseur() = default;
};

class IInterfaceAddRefRelease {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  ~IInterfaceAddRefRelease() = default;
};

class IParseurRtf2DocTT : public IInterfaceAddRefRelease {
 public:
  virtual int32_t nGetVersion() = 0;
  virtual bool bAnalyse(CXError* pclErreur) = 0;
  virtual bool bRemplitDocument(IDocumentTexteMDL* pDocument, CXError* pclErreur) = 0;

 protected:
  ~IParseurRtf2DocTT() = default;
};

class IConvertisseurRtf2DocTT : public IInterfaceAddRefRelease {
 public:
  virtual int32_t nGetVersion() = 0;
  virtual bool bConvertit(IParseurRtf2DocTT* pParseur, IDocumentTexteMDL* pDocument, CXError* pclErreur) = 0;
  virtual ~IConvertisseurRtf2DocTT() = default;
};

class IParseurFactory {
 public:
  virtual int32_t vnGetVersion() = 0;
  virtual void vAddRef() = 0;
  virtual void vRelease() = 0;
  virtual IDestinationParseur* vpCreeDestination(void*, int32_t nResolutionX, int32_t nResolutionY, void*) = 0;
  virtual IParseur* vpCreeParseurRTF(const char* pszRtf, int32_t nPremier, int32_t nDernier) = 0;
  virtual IParseur* vpCreeParseurHTML(const wchar_t* pszHtml, const wchar_t* pszBase, int32_t nLargeur,
                                      int32_t nHauteur) = 0;
  virtual IDestinationParseur* vpCreeDestinationPeintre(IPeintre* pPeintre) = 0;
  virtual IConvertisseurRtf2DocTT* vpCreeConvertisseurRtf2DocTT() = 0;
  virtual IParseurRtf2DocTT* vpCreeParseurRtf2DocTT(const char* pszRtf) = 0;
  virtual IParseurRtf2DocTT* vpCreeParseurRtf2DocTTLongueur(const char* pszRtf, int32_t nLongueur) = 0;
  virtual IParseur* vpCreeParseurHTMLMoteur(const char* pszHtml, const wchar_t* pszBase, int32_t nMoteur,
                                            int32_t nLargeur, int32_t nHauteur) = 0;
  virtual ~IParseurFactory() = default;
};

// Conversions between HTML, RTF and plain text (object 1); deleted through
// its first slot.
class IConvertisseurHtmlRtf {
 public:
  virtual ~IConvertisseurHtmlRtf() = default;
  virtual void ConvertitHtmlVersRtf(const wchar_t* pszHtml, int32_t nPageCode, CXYString<wchar_t>* psResultat) = 0;
  virtual void ConvertitRtfVersHtml(const wchar_t* pszRtf, CXYString<wchar_t>* psResultat) = 0;
  virtual void ConvertitHtmlVersTexte(const wchar_t* pszHtml, int32_t nPageCode, int32_t nOptions,
                                      CXYString<wchar_t>* psResultat) = 0;
  virtual void ConvertitRtfVersTexte(const wchar_t* pszRtf, CXYString<wchar_t>* psResultat) = 0;
  virtual void CopieChaineA(const char* pszTexte, CXYString<char>* psResultat) = 0;
  virtual void ConvertitTexteVersHtml(CXYString<wchar_t>* psResultat, const wchar_t* pszTexte, int32_t nCharset) = 0;
};
