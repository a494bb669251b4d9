// Project and analysis element files (docs/project_element_file.md): after
// the binary-file header, a 32-bit word and a chain of elements, newest
// first; each element is one version of the document: an element header,
// a table of parts and the parts' data. CEltProjetFile walks the chain when
// the file is opened, loads the requested version's header and part tables,
// and reads single parts or sub-parts on request.
//
// Every position and count read from the file is checked against the file's
// size before it is used: a chain that loops or leaves the file, or an
// element header that does not fit, is reported as a damaged file and never
// read as valid. One thread at a time, like every CXFile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/io/binary_file.h"

class CZVBuffer;

inline constexpr uint32_t kTypeFichierAnalyse = 0x70004;
inline constexpr uint8_t kPartieAvecSousParties = 0x10;
inline constexpr uint32_t kPartieAbsente = 0xFFFFFFFF;

class CEltProjetFile : public CZVFileBinary {
 public:
  explicit CEltProjetFile(uint32_t nTypeFichier);
  ~CEltProjetFile() override;

  // Frees the tables, then closes the stream.
  void vFerme() override { LibereTables(); }
  bool vbLitEntete(int64_t& llPosition) override;
  void vEcritEntete(int64_t& llPosition) override;

  // Position and size of part nPartie, or of one of its sub-parts when the
  // part holds a sub-part directory (see the selector rules in the format
  // document). Throws the engine error when the directory cannot be read.
  void PlacePartie(uint32_t nPartie, int32_t nSelecteur, int64_t* pllPosition, uint32_t* pnTaille,
                   uint16_t* pnIdentifiant, int32_t nIdentifiantSecours);
  // Reads a part (selector 0) or a sub-part into the buffer; an absent part
  // reads nothing and succeeds.
  bool LitPartie(uint32_t nPartie, CZVBuffer& clBuffer, int32_t nSelecteur, uint16_t* pnIdentifiant,
                 int32_t nIdentifiantSecours);
  void LibereTables();

  // 0 = the newest version.
  void SetVersionDemandee(uint32_t nVersion) { m_nVersionDemandee = nVersion; }
  // Parts of the element a new file is written with.
  void SetNombreParties(uint32_t nParties) { m_nNbParties = nParties; }
  void SetVersionsElement(uint32_t nSupportee, uint32_t nMinimumLecteur) {
    m_nVersionSupportee = nSupportee;
    m_nVersionMinimumLecteur = nMinimumLecteur;
  }

  uint32_t nGetVersionElement() const { return m_nVersionElement; }
  uint32_t nGetNbPartiesLues() const { return m_nNbPartiesLues; }
  uint32_t nGetNbVersions() const { return m_nNbVersions; }
  const uint16_t* pGetVersionEcrivain() const { return m_anVersionEcrivain; }
  const wchar_t* pszGetIdentifiantEcrivain() const { return m_szIdentifiantBuild; }
  uint8_t nGetDrapeauPartie(uint32_t nPartie) const;
  uint32_t nGetTaillePartie(uint32_t nPartie) const;
  const uint8_t* pGetSecondeTable() const { return m_tabSeconde.empty() ? nullptr : m_tabSeconde.data(); }

 private:
  int64_t llPositionPartie(uint32_t nPartie) const;
  void VideTables();
  void LitEnteteElement(int64_t llElement);
  // Reads exactly nOctets at the position; false (with the byte-count
  // diagnostic on the file's error) when fewer came.
  bool bLitExact(int64_t llPosition, void* pDestination, uint32_t nOctets);
  void EcritExact(int64_t llPosition, const void* pDonnees, uint32_t nOctets);
  // Builds the file's error for a failure (diagnostics kept) and throws it.
  [[noreturn]] void LeveErreur(uint32_t nMessage, ...);
  void AjouteDiagnostic(const wchar_t* pszFormat, ...);
  [[noreturn]] void LeveErreurEnteteElement();
  int64_t llDebutDonnees() const { return m_llElement + 8 + m_nTailleEnteteElement; }

  uint32_t m_nVersionElement = 0;
  uint32_t m_nMotApresEntete = 0;
  int64_t m_llPremierElement = 0;
  uint32_t m_nNbParties = 0;
  uint32_t m_nVersionDemandee = 0;
  uint32_t m_nTailleEnteteElement = 0;
  int64_t m_llElement = 0;
  int64_t m_llNombreParties = 0;
  int64_t m_llReserve = 0;
  uint16_t m_anVersionEcrivain[5] = {};
  wchar_t m_szIdentifiantBuild[11] = {};
  uint32_t m_nNbPartiesLues = 0;
  uint32_t m_nNbVersions = 0;
  uint32_t m_nVersionSupportee = 0x001A0040;
  uint32_t m_nVersionMinimumLecteur = 0x001A0030;
  std::vector<std::wstring> m_tabDiagnostics;  // detail lines of the failure being built
  std::vector<uint8_t> m_tabParties;  // 5 bytes a part: flag, 32-bit size
  std::vector<uint8_t> m_tabSeconde;  // 8 bytes a part, owned by the parts' readers
};

// The analysis file: type 0x70004, element versions of the analysis.
class CZVDProjetFile : public CEltProjetFile {
 public:
  CZVDProjetFile() : CEltProjetFile(kTypeFichierAnalyse) { SetVersionsElement(0x2FFF0, 0); }
};
