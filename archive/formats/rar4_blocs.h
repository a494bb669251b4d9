// The headers of a RAR archive of the fourth generation (marker "Rar!\x1A\x07\x00"),
// read by walking its blocks from volume to volume, never its data: the
// entries with their sizes, dates, attributes, protection and the CRC of
// their content, and the names of the volumes the archive spans.
// docs/rar_format.md gives the bytes.
//
// Contract: a pure reader; every length read from the file is checked
// against the file before it is used, so a damaged archive gives code 3,
// never an overread or a loop. Volume files are opened through the caller's
// function, which may ask the user for a missing one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPosixFile;

struct stEntreeRar4 {
  std::wstring sNom;  // "/" between folders; a folder's name ends with "/"
  uint64_t llTaille = 0;
  uint64_t llTailleStockee = 0;  // over every volume
  uint32_t nCrc = 0;             // of the whole content (its last part's header)
  uint32_t nDateDos = 0;
  uint32_t nAttributs = 0;
  uint8_t nMethode = 0;
  uint8_t nSysteme = 0;
  bool bRepertoire = false;
  bool bChiffre = false;
  int32_t nDernierVolume = 0;  // the volume holding its last part
};

class CCatalogueRar4 {
 public:
  // Opens volume nVolume (0 the first) at sChemin into the file: 0, or the
  // code that ends the reading.
  using FonctionOuvre = std::function<int32_t(CPosixFile& clVolume, const std::string& sChemin, int32_t nVolume)>;

  // Reads the archive whose first volume is sPremier: 0; 3 for a file that
  // is not a well-formed archive of this generation; 5 when its headers
  // are enciphered; or the opening function's code.
  int32_t nLit(const std::string& sPremier, const FonctionOuvre& fOuvre);

  const std::vector<stEntreeRar4>& Entrees() const { return m_entrees; }
  const std::vector<std::string>& Volumes() const { return m_volumes; }

  // The volume that follows sVolume: "a.part2.rar" after "a.part1.rar"
  // (numbered names), "a.r00" after "a.rar", "a.r01" after "a.r00" (the
  // older names).
  static std::string sVolumeSuivant(const std::string& sVolume, bool bNumerote);

  static constexpr unsigned char kMarqueur[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};

 private:
  // One volume's blocks; bSuivant tells whether another volume follows.
  int32_t nLitVolume(CPosixFile& clVolume, int32_t nVolume, bool& bSuivant);
  int32_t nEntete(const unsigned char* p, size_t nTaille, uint16_t nDrapeaux, int32_t nVolume, uint64_t& llDonnees);

  std::vector<stEntreeRar4> m_entrees;
  std::vector<std::string> m_volumes;
  bool m_bNumerote = false;
  bool m_bSuiteAttendue = false;  // the last entry goes on in the next volume
};

// The wide name of an entry stored with both forms: the 8-bit name, then
// the packed differences that give the wide one.
std::wstring sNomLargeRar4(const unsigned char* pNom, size_t nNom, const unsigned char* pCode, size_t nCode);
