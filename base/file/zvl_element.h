// CIXZVLElement: an element embedded in a library that the virtual machine
// loads (compiled elements, resources), read as a stream. The machine reads
// the element; the stream is read only and refuses every write with a
// message. One thread at a time.
#pragma once

#include <cstdint>

#include "base/stream/xstream.h"

// The element object handed out by the virtual machine, in the order of its
// interface. Operations that take an error object fill it on failure.
class IZVLElement {
 public:
  virtual void vRelease() = 0;
  virtual void vAjouteRef() = 0;
  virtual void vReserve3() = 0;
  virtual void vReserve4() = 0;
  virtual bool vbOuvre(CXError* pclErreur, const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                       uint32_t dwOptions, int32_t* pbCree) = 0;
  virtual void vFerme() = 0;
  virtual bool vbRouvre(CXError* pclErreur, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                        uint32_t dwOptions) = 0;
  virtual bool vbLitA(CXError* pclErreur, int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) = 0;
  virtual bool vbLit(CXError* pclErreur, void* pTampon, uint32_t nOctets, uint32_t* pnLus) = 0;
  virtual bool vbPositionne(CXError* pclErreur, int64_t llOffset, int32_t nOrigine) = 0;
  virtual int64_t vllGetTaille(CXError* pclErreur) = 0;
  virtual int64_t vllPositionneFin(CXError* pclErreur) = 0;
  virtual bool vbLitLigneW(CXError* pclErreur, wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque,
                           uint32_t dwOptions) = 0;
  virtual const wchar_t* vpszGetNom() = 0;
  virtual int64_t vllGetPosition() = 0;
  virtual bool vbEstOuvert() = 0;

 protected:
  ~IZVLElement() = default;
};

inline constexpr uint32_t kMessageElementEnEcriture = 28996;
inline constexpr uint32_t kMessageEcritureElement = 28881;

class CIXZVLElement : public IXStream {
 public:
  explicit CIXZVLElement(IZVLElement* pclElement);
  ~CIXZVLElement() override;

  bool vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
  void vFerme() override;
  bool vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) override;
  bool vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  int64_t vllGetTaille() override;
  int64_t vllPositionneFin() override;
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  bool vbAgranditDe(int64_t llOctets) override;
  bool vbEcritFormateListeW(const wchar_t* pszFormat, va_list args) override;
  bool vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) override;
  bool vbCopieVers(IXStream* pclDestination, int64_t llOctets) override;
  const wchar_t* vpszGetNom() override { return m_pclElement->vpszGetNom(); }
  int64_t vllGetPosition() override { return m_pclElement->vllGetPosition(); }
  bool vbEstOuvert() override { return m_pclElement->vbEstOuvert(); }
  int32_t vnGetAcces() override { return kAccesLecture; }

 protected:
  // Fills the error object with one of the stream's own messages.
  void Refuse(uint32_t nMessage, const wchar_t* pszNom);

  IZVLElement* m_pclElement;
};
