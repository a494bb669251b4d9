#include "archive/zip/zip_format.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "archive/zip/fichier_posix.h"
#include "archive/zip/pages_code.h"

void vAjoute16(std::string& s, uint32_t n) {
  s.push_back(static_cast<char>(n & 0xFF));
  s.push_back(static_cast<char>((n >> 8) & 0xFF));
}

void vAjoute32(std::string& s, uint32_t n) {
  vAjoute16(s, n & 0xFFFF);
  vAjoute16(s, n >> 16);
}

void vAjoute64(std::string& s, uint64_t n) {
  vAjoute32(s, static_cast<uint32_t>(n));
  vAjoute32(s, static_cast<uint32_t>(n >> 32));
}

uint32_t nDateDosLocale(int64_t llTempsUnix) {
  const time_t t = static_cast<time_t>(llTempsUnix);
  struct tm tmLocal {};
  if (!localtime_r(&t, &tmLocal) || tmLocal.tm_year < 80) return (1 << 21) | (1 << 16);  // 1980-01-01
  const uint32_t nDate = static_cast<uint32_t>(((tmLocal.tm_year - 80) << 9) | ((tmLocal.tm_mon + 1) << 5) | tmLocal.tm_mday);
  const uint32_t nHeure = static_cast<uint32_t>((tmLocal.tm_hour << 11) | (tmLocal.tm_min << 5) | (tmLocal.tm_sec / 2));
  return (nDate << 16) | nHeure;
}

void vDecoupeDateDos(stFICZIP& entree) {
  const uint32_t d = entree.nDateHeure;
  entree.nSeconde = static_cast<int32_t>((d & 0x1F) * 2);
  entree.nMinute = static_cast<int32_t>((d >> 5) & 0x3F);
  entree.nHeure = static_cast<int32_t>((d >> 11) & 0x1F);
  entree.nJour = static_cast<int32_t>((d >> 16) & 0x1F);
  entree.nMois = static_cast<int32_t>((d >> 21) & 0x0F);
  entree.nAnnee = static_cast<int32_t>(((d >> 25) & 0x7F) + 1980);
}

uint16_t nFlagsNiveau(int nNiveau) {
  switch (nNiveau) {
    case 1: return 6;
    case 2: return 4;
    case 8:
    case 9: return 2;
    default: return 0;
  }
}

std::wstring sDecodeNom(const char* p, size_t n, bool bUtf8) {
  return bUtf8 ? sDepuisUtf8(p, n) : sDepuisCp437(p, n);
}

std::string sEncodeNom(const std::wstring& sNom, bool& bUtf8) {
  if (!bUtf8) {
    bool bPerte = false;
    std::string s = sVersNomOem(sNom, &bPerte);
    if (!bPerte) return s;
    bUtf8 = true;
  }
  return sVersUtf8(sNom);
}

namespace {

constexpr uint8_t kHoteUnix = 3;
constexpr uint32_t kModeFichierParDefaut = 0100666;
constexpr uint32_t kTypeFichier = 0170000;
constexpr uint32_t kTypeRepertoire = 0040000;
constexpr uint32_t kDosLectureSeule = 0x01;
constexpr uint32_t kDosRepertoire = 0x10;
constexpr uint32_t kDosArchive = 0x20;

}  // namespace

uint32_t nAttributsExternes(uint32_t nAttributs) {
  if (nAttributs >> 16) return nAttributs;
  if ((nAttributs & kTypeFichier) == 0 && nAttributs != 0) return nAttributs;
  const uint32_t nMode = nAttributs != 0 ? nAttributs : kModeFichierParDefaut;
  uint32_t nDos = (nMode & kTypeFichier) == kTypeRepertoire ? kDosRepertoire : kDosArchive;
  if ((nMode & 0222) == 0) nDos |= kDosLectureSeule;
  return (nMode << 16) | nDos;
}

uint32_t nAttributsDepuisExternes(uint32_t nExternes, uint8_t nHote) {
  if (nHote != kHoteUnix) return nExternes + 0x1B6;
  const uint32_t nMode = nExternes >> 16;
  return (nMode & kTypeFichier) != 0 ? nMode : nExternes;
}

bool bTaillesZip64(const stFICZIP& entree, bool bArchiveZip64, uint64_t llOffset) {
  return bArchiveZip64 || entree.bZip64 || entree.llTailleOrigine > kMax32 || entree.llTailleStockee > kMax32 ||
         llOffset > kMax32;
}

std::string sEnteteLocale(const stFICZIP& entree, bool bZip64) {
  std::string s;
  s.reserve(kTailleEnteteLocale + entree.sNomCode.size() + 20);
  vAjoute32(s, kSignatureLocale);
  vAjoute16(s, bZip64 ? kVersionZip64 : kVersionStandard);
  vAjoute16(s, entree.nFlags);
  vAjoute16(s, entree.nMethode);
  vAjoute32(s, entree.nDateHeure);
  vAjoute32(s, entree.nCrc);
  vAjoute32(s, bZip64 ? kMax32 : static_cast<uint32_t>(entree.llTailleStockee));
  vAjoute32(s, bZip64 ? kMax32 : static_cast<uint32_t>(entree.llTailleOrigine));
  vAjoute16(s, static_cast<uint32_t>(entree.sNomCode.size()));
  vAjoute16(s, bZip64 ? 20 : 0);
  s += entree.sNomCode;
  if (bZip64) {
    vAjoute16(s, 1);
    vAjoute16(s, 16);
    vAjoute64(s, entree.llTailleOrigine);
    vAjoute64(s, entree.llTailleStockee);
  }
  return s;
}

size_t nLongueurEnteteLocale(const stFICZIP& entree, bool bZip64) {
  return kTailleEnteteLocale + entree.sNomCode.size() + (bZip64 ? 20 : 0);
}

std::string sEnteteCentrale(stFICZIP& entree, bool bZip64, uint64_t llOffset, uint32_t nDisque) {
  if (bZip64) {
    std::string sBloc;
    vAjoute16(sBloc, 1);
    vAjoute16(sBloc, 24);
    vAjoute64(sBloc, entree.llTailleOrigine);
    vAjoute64(sBloc, entree.llTailleStockee);
    vAjoute64(sBloc, llOffset);
    entree.sExtra = sBloc;
    entree.bZip64 = true;
  }
  const std::string sCommentaire = sVersNomOem(entree.sCommentaire);
  const uint16_t nVersion = bZip64 ? kVersionZip64 : kVersionStandard;
  std::string s;
  s.reserve(kTailleEnteteCentrale + entree.sNomCode.size() + entree.sExtra.size() + sCommentaire.size());
  vAjoute32(s, kSignatureCentrale);
  vAjoute16(s, (kHoteUnix << 8) | nVersion);
  vAjoute16(s, nVersion);
  vAjoute16(s, entree.nFlags);
  vAjoute16(s, entree.nMethode);
  vAjoute32(s, entree.nDateHeure);
  vAjoute32(s, entree.nCrc);
  vAjoute32(s, bZip64 ? kMax32 : static_cast<uint32_t>(entree.llTailleStockee));
  vAjoute32(s, bZip64 ? kMax32 : static_cast<uint32_t>(entree.llTailleOrigine));
  vAjoute16(s, static_cast<uint32_t>(entree.sNomCode.size()));
  vAjoute16(s, static_cast<uint32_t>(entree.sExtra.size()));
  vAjoute16(s, static_cast<uint32_t>(sCommentaire.size()));
  vAjoute16(s, std::min<uint32_t>(nDisque, 0xFFFF));
  vAjoute16(s, entree.nAttributsInternes);
  vAjoute32(s, nAttributsExternes(entree.nAttributs));
  vAjoute32(s, bZip64 ? kMax32 : static_cast<uint32_t>(llOffset));
  s += entree.sNomCode;
  s += entree.sExtra;
  s += sCommentaire;
  return s;
}

std::string sEnregistrementsFin(const stFINZIP& fin, bool bZip64, uint64_t llPosition, uint32_t nNombreDisques) {
  std::string s;
  if (bZip64) {
    vAjoute32(s, kSignatureFin64);
    vAjoute64(s, kTailleFin64 - 12);
    vAjoute16(s, kVersionZip64);
    vAjoute16(s, kVersionZip64);
    vAjoute32(s, fin.nDisque);
    vAjoute32(s, fin.nDisqueRepertoire);
    vAjoute64(s, fin.llEntreesDisque);
    vAjoute64(s, fin.llEntreesTotal);
    vAjoute64(s, fin.llTailleRepertoire);
    vAjoute64(s, fin.llOffsetRepertoire);
    vAjoute32(s, kSignatureLocalisateur64);
    vAjoute32(s, fin.nDisqueRepertoire);
    vAjoute64(s, llPosition);
    vAjoute32(s, nNombreDisques & 0xFF);
  }
  vAjoute32(s, kSignatureFin);
  vAjoute16(s, std::min<uint32_t>(fin.nDisque, 0xFFFF));
  vAjoute16(s, std::min<uint32_t>(fin.nDisqueRepertoire, 0xFFFF));
  // A value too large for its field is written as the field's maximum, the
  // mark that sends readers to the zip64 record (some readers take the
  // zip64 value only then).
  vAjoute16(s, static_cast<uint32_t>(std::min<uint64_t>(fin.llEntreesDisque, 0xFFFF)));
  vAjoute16(s, static_cast<uint32_t>(std::min<uint64_t>(fin.llEntreesTotal, 0xFFFF)));
  vAjoute32(s, static_cast<uint32_t>(std::min<uint64_t>(fin.llTailleRepertoire, kMax32)));
  vAjoute32(s, bZip64 ? kMax32 : static_cast<uint32_t>(fin.llOffsetRepertoire));
  std::string sCommentaire = sAnsiVersOem(sVersCp1252(fin.sCommentaire));
  sCommentaire.resize(fin.nLongueurCommentaire, ' ');
  vAjoute16(s, fin.nLongueurCommentaire);
  s += sCommentaire;
  return s;
}

bool bBlocZip64(const unsigned char* pExtra, size_t nExtra, const unsigned char*& pBloc, size_t& nBloc) {
  size_t i = 0;
  while (i + 4 <= nExtra) {
    const uint16_t nId = nLit16(pExtra + i);
    const size_t nTaille = nLit16(pExtra + i + 2);
    if (i + 4 + nTaille > nExtra) return false;
    if (nId == 1) {
      pBloc = pExtra + i + 4;
      nBloc = nTaille;
      return true;
    }
    i += 4 + nTaille;
  }
  return false;
}

namespace {

// Keeps the whole blocks of an extra field that fit the kept length, so that
// a rewritten directory never holds a cut block.
std::string sExtraGarde(const unsigned char* p, size_t n) {
  if (n <= kMaxExtraGarde) return std::string(reinterpret_cast<const char*>(p), n);
  size_t i = 0;
  while (i + 4 <= n) {
    const size_t nBloc = 4 + nLit16(p + i + 2);
    if (i + nBloc > kMaxExtraGarde || i + nBloc > n) break;
    i += nBloc;
  }
  return std::string(reinterpret_cast<const char*>(p), i);
}

}  // namespace

int nDecodeEnteteCentrale(const unsigned char* h, const unsigned char* p, size_t nVariable, stFICZIP& entree,
                          bool& bZip64) {
  if (nLit32(h) != kSignatureCentrale) return kZipMauvaiseArchive;
  const uint8_t nHote = h[5];
  entree.nVersionFaite = nLit16(h + 4);
  entree.nVersionRequise = nLit16(h + 6);
  entree.nFlags = nLit16(h + 8);
  entree.nMethode = nLit16(h + 10);
  entree.nDateHeure = nLit32(h + 12);
  entree.nCrc = nLit32(h + 16);
  entree.llTailleStockee = nLit32(h + 20);
  entree.llTailleOrigine = nLit32(h + 24);
  entree.nLongueurNom = nLit16(h + 28);
  entree.nLongueurExtra = nLit16(h + 30);
  entree.nLongueurCommentaire = nLit16(h + 32);
  entree.nDisque = nLit16(h + 34);
  entree.nAttributsInternes = nLit16(h + 36);
  entree.nAttributs = nAttributsDepuisExternes(nLit32(h + 38), nHote);
  entree.llOffsetLocal = nLit32(h + 42);
  if (static_cast<size_t>(entree.nLongueurNom) + entree.nLongueurExtra + entree.nLongueurCommentaire != nVariable)
    return kZipMauvaiseArchive;
  entree.bChiffre = (entree.nFlags & kFlagChiffre) != 0;
  entree.bUtf8 = (entree.nFlags & kFlagUtf8) != 0;
  const char* pNom = reinterpret_cast<const char*>(p);
  entree.sNomCode.assign(pNom, entree.nLongueurNom);
  entree.sNom = sDecodeNom(pNom, entree.nLongueurNom, entree.bUtf8);
  const unsigned char* pExtra = p + entree.nLongueurNom;
  entree.sExtra = sExtraGarde(pExtra, entree.nLongueurExtra);
  std::wstring sCommentaire = sDepuisCp437(reinterpret_cast<const char*>(pExtra + entree.nLongueurExtra),
                                           entree.nLongueurCommentaire);
  if (sCommentaire.size() > kMaxCommentaireGarde) sCommentaire.resize(kMaxCommentaireGarde);
  entree.sCommentaire = std::move(sCommentaire);
  vDecoupeDateDos(entree);

  const bool bMarques = entree.llTailleOrigine == kMax32 || entree.llTailleStockee == kMax32 ||
                        entree.llOffsetLocal == kMax32;
  const unsigned char* pBloc = nullptr;
  size_t nBloc = 0;
  if ((entree.nVersionRequise == kVersionZip64 || bMarques) && bBlocZip64(pExtra, entree.nLongueurExtra, pBloc, nBloc)) {
    bZip64 = true;
    entree.bZip64 = true;
    size_t i = 0;
    if (entree.llTailleOrigine == kMax32 && i + 8 <= nBloc) entree.llTailleOrigine = nLit64(pBloc + i), i += 8;
    if (entree.llTailleStockee == kMax32 && i + 8 <= nBloc) entree.llTailleStockee = nLit64(pBloc + i), i += 8;
    if (entree.llOffsetLocal == kMax32 && i + 8 <= nBloc) entree.llOffsetLocal = static_cast<int64_t>(nLit64(pBloc + i));
    if (nBloc >= 28) entree.nDisque = nLit32(pBloc + 24);
  }
  if (entree.llOffsetLocal < 0) return kZipMauvaiseArchive;
  return kZipOk;
}

int nChercheFin(CPosixFile& fichier, int64_t llTailleFichier, int64_t& llPosition) {
  static constexpr char kSignaturePropre[] = "ZVZIP10";
  char abDebut[7] = {};
  size_t nLu = 0;
  if (!fichier.bPositionne(0) || !fichier.bLit(abDebut, sizeof abDebut, nLu)) return kZipErreurES;
  if (nLu == sizeof abDebut && std::memcmp(abDebut, kSignaturePropre, sizeof abDebut) == 0) return kZipMauvaiseArchive;
  if (llTailleFichier < static_cast<int64_t>(kTailleFin)) return kZipMauvaiseArchive;

  const int64_t llFenetre = std::min<int64_t>(llTailleFichier, 65535);
  const int64_t llDebut = llTailleFichier - llFenetre;
  std::vector<unsigned char> tampon(static_cast<size_t>(llFenetre));
  if (!fichier.bPositionne(llDebut) || !fichier.bLit(tampon.data(), tampon.size(), nLu)) return kZipErreurES;
  if (nLu != tampon.size()) return kZipErreurES;
  // The record must leave its 22 bytes before the end of the file; a
  // signature closer to the end is comment text.
  for (int64_t i = llFenetre - static_cast<int64_t>(kTailleFin); i >= 0; --i) {
    const unsigned char* p = tampon.data() + i;
    if (p[0] == 'P' && p[1] == 'K' && p[2] == 5 && p[3] == 6) {
      llPosition = llDebut + i;
      return kZipOk;
    }
  }
  return kZipMauvaiseArchive;
}
