// The tar stream: 512-byte header blocks, each entry's data padded to a
// multiple of 512, two zero blocks as the end marker (docs/tar_format.md).
// Written as ustar; read as ustar and as the GNU form of its header.
//
// Contract: used under the owning archive's lock. The stream is a plain
// file (a compressed archive is worked on through an uncompressed copy).
// The position of the end marker is kept once known, so an addition does
// not read every header again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "archive/zip/fichier_posix.h"

// Sizes are stored in 11 octal digits: larger files are refused, never cut.
inline constexpr uint64_t kTailleTarMax = (1ull << 33) - 1;
inline constexpr int kTailleBlocTar = 512;

struct stEntreeTar {
  std::wstring sNom;
  int32_t nType = -1;      // '0' file, '5' directory, 'g' global header, -1 end marker
  uint64_t llTaille = 0;
  int64_t llDate = 0;      // seconds since 1970-01-01 UTC
  int64_t llDonnees = 0;   // position of the data, just behind the header
  char cRefuse = 0;        // the type flag of a header this reader refuses
};

class CTarball {
 public:
  // Opens the file (created when writing and missing, never cut).
  bool bOuvre(const std::string& sChemin, bool bEcriture);
  void Ferme();
  bool bEstOuvert() const { return m_clFichier.bEstOuvert(); }

  // Reads the header at position 0, then the next one; false on a refused
  // or cut header (e.cRefuse then names a refused type flag).
  bool bLitPremierEntete(stEntreeTar& e);
  bool bLitEnteteSuivant(stEntreeTar& e);
  bool bFin() const { return m_bFin; }
  bool bEstValide();

  // Appends one entry and the end marker; fLit fills the buffer with the
  // next bytes of the data (false on a read failure). 37 for a name too
  // long, 24 for data too large, 5 on another failure.
  int32_t nAjoute(stEntreeTar& e, const std::function<bool(void*, size_t)>& fLit);
  // Copies the entry's data through fEcrit (false stops): 0, 3 on a short
  // stream, 36 on a failed write.
  int32_t nLit(const stEntreeTar& e, const std::function<bool(const void*, size_t)>& fEcrit);
  // Rewrites the entry's header with its new name: 0, 37, 1.
  int32_t nRenomme(const stEntreeTar& e, const std::wstring& sNom);
  bool bVide();
  int64_t llTaille();

  // The first two bytes are a gzip signature.
  static bool bEstGzip(const std::string& sChemin);
  // The first block of the file is a valid tar header.
  static bool bEnteteValide(const std::string& sChemin);
  // The name as stored: leading "/", "./" and "../" parts dropped, "" and
  // ".." made ".".
  static std::string sNomNettoye(std::string s);

 private:
  bool bLitEntete(int64_t llPosition, stEntreeTar& e);
  // Where the next entry goes: the end marker's position, 0 for an empty
  // stream, -1 when a header before the end is refused or cut.
  int64_t llPositionAjout();

  CPosixFile m_clFichier;
  bool m_bEcriture = false;
  int64_t m_llSuivant = 0;
  bool m_bFin = false;
  int64_t m_llAjout = -1;  // known position of the end marker
};
