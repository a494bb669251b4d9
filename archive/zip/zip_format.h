// The bytes of a zip archive: the entry record the engine keeps for every
// entry, and the building and parsing of local headers, central headers, the
// end records and zip64 blocks. Nothing here touches a file except the end
// record search; every parser checks lengths against the bytes it was given.
// docs/zip_format.md describes every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CPosixFile;

inline constexpr uint32_t kSignatureLocale = 0x04034B50;
inline constexpr uint32_t kSignatureCentrale = 0x02014B50;
inline constexpr uint32_t kSignatureFin = 0x06054B50;
inline constexpr uint32_t kSignatureFin64 = 0x06064B50;
inline constexpr uint32_t kSignatureLocalisateur64 = 0x07064B50;
inline constexpr uint32_t kSignatureDescripteur = 0x08074B50;

inline constexpr size_t kTailleEnteteLocale = 30;
inline constexpr size_t kTailleEnteteCentrale = 46;
inline constexpr size_t kTailleFin = 22;
inline constexpr size_t kTailleFin64 = 56;
inline constexpr size_t kTailleLocalisateur64 = 20;
inline constexpr size_t kTailleDescripteur = 12;
inline constexpr size_t kMaxExtraGarde = 264;
inline constexpr size_t kMaxCommentaireGarde = 260;
inline constexpr uint32_t kMax32 = 0xFFFFFFFF;

inline constexpr uint16_t kFlagChiffre = 0x0001;
inline constexpr uint16_t kFlagDescripteur = 0x0008;
inline constexpr uint16_t kFlagUtf8 = 0x0800;
inline constexpr uint16_t kMethodeStockee = 0;
inline constexpr uint16_t kMethodeDeflate = 8;
inline constexpr uint16_t kVersionZip64 = 45;
inline constexpr uint16_t kVersionStandard = 20;

// Engine codes.
inline constexpr int kZipOk = 0;
inline constexpr int kZipMauvaiseArchive = 3;
inline constexpr int kZipPasDEntree = 4;
inline constexpr int kZipErreurES = 5;
inline constexpr int kZipMemoire = 9;
inline constexpr int kZipErreurCrc = 13;
inline constexpr int kZipMauvaisMotDePasse = 14;
inline constexpr int kZipMethodeNonGeree = 15;  // compressed otherwise than stored or deflated
inline constexpr int kZipMultiDisque = 101;
inline constexpr int kZipRenommageZip64 = 108;
inline constexpr int kZipFinListe = 1002;
inline constexpr int kZipMemoireNom = 1003;

// One entry of the archive, as the central directory describes it.
struct stFICZIP {
  std::wstring sNom;      // "/" separated
  std::string sNomCode;   // the name's bytes as stored (UTF-8 or code page 437)
  std::string sExtra;     // central extra field kept as read, at most kMaxExtraGarde bytes
  std::wstring sCommentaire;
  int64_t llOffsetLocal = 0;  // relative to the start of the archive in its file
  int64_t llOffsetRebase = 0;
  int32_t nSeconde = 0, nMinute = 0, nHeure = 0, nJour = 0, nMois = 0, nAnnee = 0;
  uint16_t nVersionFaite = 0;
  uint16_t nVersionRequise = kVersionStandard;
  uint16_t nFlags = 0;
  uint16_t nMethode = kMethodeDeflate;
  uint32_t nDateHeure = 0;
  uint32_t nCrc = 0;
  uint64_t llTailleStockee = 0;  // counts the encryption header of an encrypted entry
  uint64_t llTailleOrigine = 0;
  uint16_t nLongueurNom = 0;
  uint16_t nLongueurExtra = 0;
  uint16_t nLongueurCommentaire = 0;
  uint32_t nDisque = 0;
  uint32_t nDisqueRebase = 0;
  uint16_t nAttributsInternes = 0;
  uint32_t nAttributs = 0;
  bool bChiffre = false;
  std::wstring sMotDePasse;  // a new encrypted entry's password
  unsigned char abEnteteChiffre[12] = {};
  bool bUtf8 = false;
  bool bZip64 = false;  // written with zip64 sizes; stays so once written that way
};

// Values of the end of central directory record(s).
struct stFINZIP {
  uint32_t nDisque = 0;
  uint32_t nDisqueRepertoire = 0;
  uint64_t llEntreesDisque = 0;
  uint64_t llEntreesTotal = 0;
  uint64_t llTailleRepertoire = 0;
  uint64_t llOffsetRepertoire = 0;
  std::wstring sCommentaire;
  uint16_t nLongueurCommentaire = 0;
};

// Little-endian fields.
inline uint16_t nLit16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t nLit32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t nLit64(const unsigned char* p) { return nLit32(p) | (static_cast<uint64_t>(nLit32(p + 4)) << 32); }
void vAjoute16(std::string& s, uint32_t n);
void vAjoute32(std::string& s, uint32_t n);
void vAjoute64(std::string& s, uint64_t n);

// Date-time words.
uint32_t nDateDosLocale(int64_t llTempsUnix);
void vDecoupeDateDos(stFICZIP& entree);
// The deflate option bits of the general purpose flags for a level.
uint16_t nFlagsNiveau(int nNiveau);

// Name and comment encodings of an entry.
std::wstring sDecodeNom(const char* p, size_t n, bool bUtf8);
// The stored bytes of a name: UTF-8 when bUtf8 is set or when the 8-bit
// form would lose a character (bUtf8 is then set: the entry takes the UTF-8
// flag), else the 8-bit form.
std::string sEncodeNom(const std::wstring& sNom, bool& bUtf8);

// External attributes of host 3: the Unix mode in the high half, the MS-DOS
// attributes in the low byte (0x10 directory, 0x01 read-only, 0x20 archive).
// An attribute word that holds a Unix mode (file type bits set) is written
// that way and read back from the high half; a word without one (from
// another host) is written as it is, and so is a word that already fills
// the high half. Data without a source (0) is a regular file, mode 0666.
uint32_t nAttributsExternes(uint32_t nAttributs);
uint32_t nAttributsDepuisExternes(uint32_t nExternes, uint8_t nHote);

// Whether an entry is written with zip64 sizes.
bool bTaillesZip64(const stFICZIP& entree, bool bArchiveZip64, uint64_t llOffset);

// Local header with name and extra field (the zip64 block when bZip64).
std::string sEnteteLocale(const stFICZIP& entree, bool bZip64);
size_t nLongueurEnteteLocale(const stFICZIP& entree, bool bZip64);
// Central header; with zip64 sizes the entry's extra field becomes the zip64
// block, which is why the entry is not const.
std::string sEnteteCentrale(stFICZIP& entree, bool bZip64, uint64_t llOffset, uint32_t nDisque);
// End records: the zip64 pair (when bZip64) at llPosition, then the end record.
std::string sEnregistrementsFin(const stFINZIP& fin, bool bZip64, uint64_t llPosition, uint32_t nNombreDisques);

// Parses a central header from pEntete (its 46 fixed bytes) and the
// variable part p of nVariable bytes (name, extra, comment). bZip64 is set
// when a zip64 block was read. Returns kZipOk or kZipMauvaiseArchive.
int nDecodeEnteteCentrale(const unsigned char* pEntete, const unsigned char* p, size_t nVariable, stFICZIP& entree,
                          bool& bZip64);

// The values of the zip64 extra block of an extra field; false without one.
bool bBlocZip64(const unsigned char* pExtra, size_t nExtra, const unsigned char*& pBloc, size_t& nBloc);

// Searches the last 65,535 bytes of the file backwards for the end record;
// kZipOk and its position, or kZipMauvaiseArchive / kZipErreurES.
int nChercheFin(CPosixFile& fichier, int64_t llTailleFichier, int64_t& llPosition);
