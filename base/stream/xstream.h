// IXStream: the one byte-stream interface of the framework. Disk files,
// library elements, file name objects and memory streams all present it, so
// serialisers read and write without knowing what lies underneath.
//
// Contract: a stream is used by one thread at a time (only its reference
// count is atomic). Operations answer true on success; the diagnosis of a
// failure is left in the stream's own error object (vpclGetErreur). The
// default bodies below are those of a stream that supports nothing.
//
// Parameters shared by every stream:
//   access   0 read, 1 write, 2 both (-1: the default, read, for disk files)
//   lock     0 shared, 1 exclusive, 2 none
//   creation 0 existing only, 64 create when absent, 576 create or empty
//   origin   0 start, 1 current position, 2 end
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdlib>

#include "base/object/zv_unknown.h"
#include "base/stream/stream_modes.h"

class CXError;
class CDiskFile;

inline constexpr uint32_t kOptionSynchrone = 2;
inline constexpr uint32_t kOptionRepertoire = 65536;
// Option of the line readers: only CR LF ends a line.
inline constexpr uint32_t kLigneCRLFSeul = 1;

// What vMappeZone asks to hold the bytes of a zone it has to copy.
class IFournisseurBloc {
 public:
  // Allocates a block of n bytes; false when it cannot.
  virtual bool bAlloue(uint64_t n) = 0;
  virtual void* pGetDonnees() = 0;
  virtual uint64_t nGetTaille() = 0;

 protected:
  ~IFournisseurBloc() = default;
};

// A zone of a stream: a pointer and a size; null and 0 when it failed.
struct stZONE {
  const void* pDonnees;
  uint64_t nTaille;
};

class IXStream : public CZVUnknown {
 public:
  IXStream();
  ~IXStream() override;

  virtual bool vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
                       int32_t* pbCree);
  virtual void vFerme() = 0;
  virtual bool vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions);
  virtual bool vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits);
  virtual bool vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus);
  virtual bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits);
  // Without pnLus exactly nOctets must come, else the read fails; with it a
  // shorter read succeeds and tells how many (0 at the end).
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
  // One line into pszDestination (capacity in characters, terminator
  // included); false at the end of the data.
  virtual bool vbLitLigneA(char* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions);
  virtual bool vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions);
  // Copies llOctets bytes (negative: up to the end) from the position.
  virtual bool vbCopieVers(IXStream* pclDestination, int64_t llOctets);
  virtual bool vbVerrouille(int64_t llOffset, int64_t llLongueur);
  virtual bool vbDeverrouille(int64_t llOffset, int64_t llLongueur);
  // The raw lock attempts: they leave the error object alone.
  virtual bool vbEssaieVerrou(int64_t llOffset, int64_t llLongueur);
  virtual bool vbEssaieDeverrou(int64_t llOffset, int64_t llLongueur);
  virtual const wchar_t* vpszGetNom();
  virtual int64_t vllGetPosition();
  virtual bool vbEstOuvert();
  virtual CXError* vpclGetErreur();
  virtual CXError* vpclGetErreurFlux();
  virtual bool vbSetNomAffiche(const wchar_t* pszNom);
  virtual int32_t vnGetAcces() = 0;
  virtual int32_t vnReserveZero();
  virtual bool vbVerrouilleFichier(bool bVerrouille, bool bExclusif);
  virtual stZONE vMappeZone(int64_t llOffset, uint64_t nOctets, IFournisseurBloc* pclFournisseur);
  virtual bool vbFixeTaille(int64_t llTaille);
  virtual CDiskFile* vpclGetDiskFile();

 protected:
  CXError* m_pclErreur;
};

// The copy shared by every stream family: reads blocks of nBloc bytes from
// the source's position and writes them to the destination's. S and D are
// any types with the stream operations (streams, file name objects);
// operations that throw pass their exception on, the block being freed on
// the way. False when the block cannot be allocated or an operation fails.
template <class S, class D>
bool bCopieParBlocs(S& clSource, D& clDestination, int64_t llOctets, uint32_t nBloc) {
  if (llOctets < 0) {
    const int64_t llTaille = clSource.vllGetTaille();
    const int64_t llPosition = clSource.vllGetPosition();
    if (llTaille < 0 || llPosition < 0) return false;
    llOctets = llTaille - llPosition;
  }
  if (llOctets <= 0) return true;
  struct Bloc {
    void* p;
    ~Bloc() { std::free(p); }
  } stBloc{std::malloc(nBloc)};
  if (stBloc.p == nullptr) return false;
  while (llOctets > 0) {
    uint32_t nLus = 0;
    if (!clSource.vbLit(stBloc.p, nBloc, &nLus)) return false;
    uint32_t nUtiles = nLus;
    if (static_cast<int64_t>(nLus) > llOctets) {
      nUtiles = static_cast<uint32_t>(llOctets);
      if (!clSource.vbPositionne(-static_cast<int64_t>(nLus - nUtiles), kOrigineCourant)) return false;
    }
    if (nUtiles > 0 && !clDestination.vbEcrit(stBloc.p, nUtiles, nullptr)) return false;
    llOctets -= nUtiles;
    if (nLus < nBloc) break;
  }
  return true;
}
