// The engine's build of the disk file and of the library element stream:
// the framework's classes, fields, messages and algorithms, with one
// difference of convention: an operation that fails fills the error object
// as the framework does and then throws a copy of it (LeveErreurFichier).
// An operation that returns has succeeded; its flag is always true.
//
// They live in the namespace moteur because the framework's classes of the
// same names are linked into the engine too.
//
// Contract: as the framework's disk file (one thread at a time; process-wide
// POSIX record locks). A caller that must clean up catches the error,
// cleans up and throws it on.
#pragma once

#include <cstdint>

#include "base/file/disk_file.h"
#include "base/file/zvl_element.h"
#include "engine/manager/object_with_id.h"

namespace moteur {

class CDiskFile : public ::CDiskFile {
 public:
  bool vbOuvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
  bool vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) override;
  bool vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  bool vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbPositionne(int64_t llOffset, int32_t nOrigine) override;
  int64_t vllGetTaille() override;
  int64_t vllPositionneFin() override;
  bool vbSynchronise() override;
  // A mode other than 0 or 1 does nothing.
  bool vbSetTaille(int64_t llValeur, int32_t nMode) override;
  bool vbAgranditDe(int64_t llOctets) override;
  // Size 0 only truncates.
  bool vbFixeTaille(int64_t llTaille) override;
  // Blocks of 1 MiB; std::bad_alloc when the block cannot be had.
  bool vbCopieVers(IXStream* pclDestination, int64_t llOctets) override;
  bool vbSetNomAffiche(const wchar_t* pszNom) override;
  bool vbLitEnPosition(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) override;
  bool vbEcritEnPosition(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) override;
  int64_t vllGetTailleSansPositionner() override;
  bool vbVerrouille(int64_t llOffset, int64_t llLongueur) override;
  bool vbDeverrouille(int64_t llOffset, int64_t llLongueur) override;
  // Unlocking answers the system's result; locking waits and throws.
  bool vbVerrouilleFichier(bool bVerrouille, bool bExclusif) override;
  bool vbCopieVersFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets) override;
  bool vbAjouteDepuisFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets) override;
  // Sets the access and modification times (file times) of the file named
  // by the stored path; false with errno on failure.
  bool bSetDatesFlux(uint64_t nAcces, uint64_t nModification);

 protected:
  // Throws the error object when b is false; answers true otherwise.
  bool bOuLeve(bool b);
};

class CIXZVLElement : public ::CIXZVLElement {
 public:
  using ::CIXZVLElement::CIXZVLElement;

  bool vbOuvre(const wchar_t* pszNom, int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions,
               int32_t* pbCree) override;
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
  // False at the end of the data (the element reports false with no error).
  bool vbLitLigneW(wchar_t* pszDestination, uint32_t nCapacite, int32_t* pbTronque, uint32_t dwOptions) override;
  bool vbCopieVers(IXStream* pclDestination, int64_t llOctets) override;

 private:
  bool bOuLeve(bool b);
};

// A disk file that other parts can reach by its identifier in the engine
// manager (kind 8), for example to write a stream received from a server.
class CDiskFileWithId : public CDiskFile, public CObjectWithId {
 public:
  static constexpr int32_t kTypeId = 8;
  CDiskFileWithId() : CObjectWithId(kTypeId) {}
};

}  // namespace moteur

// Reads a whole file into a byte string; throws on failure.
bool bLitFichierCompletMoteur(CXYString<char>& sOctets, const wchar_t* pszChemin);
