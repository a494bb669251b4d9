// CXFile: the file object that binary files derive from. It is not itself a
// stream: it holds one (created on the first open by vpclCreeFlux, a disk
// file by default, or given at construction) and forwards the stream
// operations to it. Closing keeps the stream object, so a later open reuses
// it. One thread at a time.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/stream/xstream.h"

class CXFile {
 public:
  explicit CXFile(IXStream* pclFlux = nullptr);
  virtual ~CXFile();
  CXFile(const CXFile&) = delete;
  CXFile& operator=(const CXFile&) = delete;

  virtual bool Ouvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
                     int32_t* pbCree);
  virtual void vFerme();
  virtual bool vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions);
  virtual bool vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits);
  virtual bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus);
  virtual bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits);
  virtual bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus);
  virtual bool vbPositionne(int64_t llOffset, int32_t nOrigine);
  virtual int64_t vllGetTaille();
  virtual int64_t vllPositionneFin();
  virtual bool vbSynchronise();
  virtual bool vbSetTaille(int64_t llValeur, int32_t nMode);
  virtual bool vbAgranditDe(int64_t llOctets);
  bool vbEcritFormateA(const char* pszFormat, ...);
  virtual bool vbEcritFormateListeA(const char* pszFormat, va_list args);
  bool vbEcritFormateW(const wchar_t* pszFormat, ...);
  virtual bool vbEcritFormateListeW(const wchar_t* pszFormat, va_list args);
  virtual bool vbLitLigneA(char* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions);
  virtual bool vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions);
  virtual bool vbCopieVers(CXFile* pclDestination, int64_t llOctets);
  virtual bool vbVerrouille(int64_t llOffset, int64_t llLongueur);
  virtual bool vbDeverrouille(int64_t llOffset, int64_t llLongueur);
  virtual bool vbEssaieVerrou(int64_t llOffset, int64_t llLongueur);
  virtual bool vbEssaieDeverrou(int64_t llOffset, int64_t llLongueur);
  // These four answer null, -1 or false when no stream is held.
  virtual const wchar_t* vpszGetNom();
  virtual int64_t vllGetPosition();
  virtual bool vbEstOuvert();
  virtual CXError* vpclGetErreur();
  // Called by Ouvre right after vpclCreeFlux: drops the stream held so far.
  virtual void vSurCreationFlux();
  // The stream of a first open (not yet referenced); a disk file by default.
  virtual IXStream* vpclCreeFlux(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                                 uint32_t dwOptions);
  virtual CXError* vpclGetErreurFlux();
  // A line ended by CR, CR LF or LF.
  virtual bool vbLitLigne(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque);
  virtual int32_t vnGetAcces();

  IXStream* pclGetFlux() const { return m_pclFlux; }
  // Holds the given stream (one reference taken) instead of its own; a
  // later open reuses it.
  void AttacheFlux(IXStream* pclFlux);

 protected:
  IXStream* m_pclFlux = nullptr;
  int32_t m_bCreeIci = 0;
};
