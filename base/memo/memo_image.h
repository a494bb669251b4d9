// The in-memory value behind a binary or image memo of the language: the
// memo's bytes, up to five texts and five numbers that describe them, and
// the ways to obtain the bytes while they are not loaded yet (a file path in
// text 1, a loader function, source objects, an image object).
//
// Contract: reference counted (CZVUnknown); one thread uses a memo image at a
// time. Flag 0x01 is set exactly when the content holds the memo's bytes.
#pragma once

#include <cstdint>

#include "base/object/zv_unknown.h"
#include "base/string/xystring.h"

class CSimpleBuffer;
class CXError;
class CYJMemoImage;

// Finds the bytes behind a path for the memo's owner (a project library, a
// remote file, …). Its first operation belongs to the owner.
class IResolveurMemo {
 public:
  virtual void vReserve1() {}
  // The bytes at the path into clOctets; false (with the reason in
  // clErreur) when they cannot be had.
  virtual bool vbLitChemin(const wchar_t* pszChemin, CSimpleBuffer& clOctets, CXError& clErreur) = 0;

 protected:
  ~IResolveurMemo() = default;
};

// An object able to produce the memo's bytes (the components that create
// them define how). Reference counted through its first two operations.
class ISourceMemo {
 public:
  virtual void vAjouteReference() = 0;
  virtual void vLibere() = 0;
  virtual bool vbProduitContenu(CSimpleBuffer& clOctets, CXError& clErreur) = 0;

 protected:
  ~ISourceMemo() = default;
};

// The image-export parameter block of the drawing component (72 bytes).
struct stPARAMSAUVEIMAGE {
  uint32_t nTaille;
  int32_t nIndex;
  uint32_t dwCouleurCle;
  int32_t nFormat;
  int32_t nQualite;
  uint8_t abReserve[52];
};
static_assert(sizeof(stPARAMSAUVEIMAGE) == 72);
// Size 72, index -1, colour key 0xFF00FF, format code 2, quality 255.
void InitParamSauveImage(stPARAMSAUVEIMAGE& stParam);

// An image object of the drawing component.
class IImageMemo : public ISourceMemo {
 public:
  // Loads the image from what the memo image describes.
  virtual bool vbCharge(IResolveurMemo* pResolveur, CYJMemoImage& clMemo, CXError& clErreur) = 0;
  // The format the image reports, for its saving.
  virtual int32_t vnFormat() = 0;
  virtual bool vbSauve(CSimpleBuffer& clOctets, const stPARAMSAUVEIMAGE& stParam, int32_t nFormat,
                       CXError& clErreur) = 0;

 protected:
  ~IImageMemo() = default;
};

// How image objects are created: the drawing component's binding installs
// its creator when it is loaded (none before: creation fails). The result
// carries one reference for the caller.
using pfnCREEIMAGEPNT = IImageMemo* (*)(ISourceMemo* pSource, int32_t nOption, uint32_t dwFlags);
void DefinitCreationImage(pfnCREEIMAGEPNT pfnCreation);
IImageMemo* piCreeImagePNT(ISourceMemo* pSource, int32_t nOption, uint32_t dwFlags);

inline constexpr uint32_t kMemoContenuCharge = 0x01;
inline constexpr uint32_t kMemoSourceFlux = 0x10;
inline constexpr uint32_t kMemoSourceObjet = 0x80;

class CYJMemoImage : public CZVUnknown {
 public:
  using pfnCHARGEUR = void (*)(CYJMemoImage& clMemo);

  CYJMemoImage() = default;
  ~CYJMemoImage() override;

  // Each text is a malloc'd copy; null clears it.
  virtual void vSetTexte1(const wchar_t* psz);
  virtual void vSetTexte2(const wchar_t* psz);
  virtual void vSetTexte3(const wchar_t* psz);
  virtual void vSetPropriete1(int64_t n) { m_nPropriete1 = n; }
  virtual void vSetPropriete2(int64_t n) { m_nPropriete2 = n; }
  virtual void vSetPropriete3(int64_t n) { m_nPropriete3 = n; }
  virtual void vSetPropriete4(int64_t n) { m_nPropriete4 = n; }
  virtual void vSetTexte4(const wchar_t* psz);
  virtual void vSetTexte5(const wchar_t* psz);
  // Shares the bytes as the content and marks it loaded.
  virtual void vSetContenu(const CXYString<char>& sContenu);
  virtual void vSetSource(pfnCHARGEUR pfnChargeur) { m_pfnChargeur = pfnChargeur; }
  virtual void vSetPropriete5(int64_t n) { m_nPropriete5 = n; }

  // Each keeps a new reference and releases the object it replaces.
  void SetSourceFlux(ISourceMemo* pSource);
  void SetSourceObjet(ISourceMemo* pSource);
  void SetImage(IImageMemo* pImage);

  void Copie(const CYJMemoImage& clAutre);
  // Makes sure the content is loaded: true when it is (or already was).
  bool bChargeContenu(IResolveurMemo* pResolveur);

  const wchar_t* pszGetTexte1() const { return m_pszTexte1; }
  const wchar_t* pszGetTexte2() const { return m_pszTexte2; }
  const wchar_t* pszGetTexte3() const { return m_pszTexte3; }
  const wchar_t* pszGetTexte4() const { return m_pszTexte4; }
  const wchar_t* pszGetTexte5() const { return m_pszTexte5; }
  int64_t nGetPropriete1() const { return m_nPropriete1; }
  int64_t nGetPropriete2() const { return m_nPropriete2; }
  int64_t nGetPropriete3() const { return m_nPropriete3; }
  int64_t nGetPropriete4() const { return m_nPropriete4; }
  int64_t nGetPropriete5() const { return m_nPropriete5; }
  uint32_t dwGetFlags() const { return m_dwFlags; }
  const CXYString<char>& sGetContenu() const { return m_sContenu; }
  pfnCHARGEUR pfnGetSource() const { return m_pfnChargeur; }
  ISourceMemo* pGetSourceFlux() const { return m_pSourceFlux; }
  ISourceMemo* pGetSourceObjet() const { return m_pSourceObjet; }
  IImageMemo* pGetImage() const { return m_pImage; }

 protected:
  // The steps of bChargeContenu, for the variants that load otherwise. Each
  // answers true when the content is loaded by it.
  // The file (or resolved path) named by text 1; its failures go to clErreur.
  bool bChargeDepuisTexte1(IResolveurMemo* pResolveur, CXError& clErreur);
  // The loader function, when one is set and it loads the content.
  bool bChargeDepuisChargeur();
  // The stream source, then the object source.
  bool bChargeDepuisSources();
  void ModifieFlags(uint32_t dwAjoutes, uint32_t dwRetires) { m_dwFlags = (m_dwFlags | dwAjoutes) & ~dwRetires; }

 private:
  // The bytes become the content; false when they are too long for a string.
  bool bPrendOctets(CSimpleBuffer& clOctets);
  // Asks a source for the bytes; on success the source is released and its
  // place emptied.
  bool bChargeDepuisSource(ISourceMemo*& pSource, uint32_t dwFlag);
  bool bChargeDepuisImage(IResolveurMemo* pResolveur);

  wchar_t* m_pszTexte1 = nullptr;
  wchar_t* m_pszTexte2 = nullptr;
  wchar_t* m_pszTexte3 = nullptr;
  int64_t m_nPropriete1 = 0;
  int64_t m_nPropriete2 = 0;
  int64_t m_nPropriete3 = 0;
  int64_t m_nPropriete4 = -1;  // an index; -1 none
  wchar_t* m_pszTexte4 = nullptr;
  wchar_t* m_pszTexte5 = nullptr;
  uint32_t m_dwFlags = 0;
  CXYString<char> m_sContenu;
  pfnCHARGEUR m_pfnChargeur = nullptr;
  int64_t m_nPropriete5 = 0;
  ISourceMemo* m_pSourceFlux = nullptr;
  IImageMemo* m_pImage = nullptr;
  ISourceMemo* m_pSourceObjet = nullptr;
};
