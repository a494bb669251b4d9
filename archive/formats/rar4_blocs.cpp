#include "archive/formats/rar4_blocs.h"

#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "archive/formats/codes_archive.h"
#include "archive/zip/fichier_posix.h"
#include "archive/zip/pages_code.h"

namespace {

// Block kinds.
constexpr uint8_t kBlocArchive = 0x73;
constexpr uint8_t kBlocFichier = 0x74;
constexpr uint8_t kBlocFin = 0x7B;
// Every block starts with its header's CRC, kind, flags and size.
constexpr size_t kTailleBase = 7;
// Flags of every block: a 32-bit data size follows the base.
constexpr uint16_t kBlocLong = 0x8000;
// Flags of the archive block.
constexpr uint16_t kArchiveEntetesChiffres = 0x0080;
constexpr uint16_t kArchiveNumerotee = 0x0010;
// Flags of a file block.
constexpr uint16_t kFichierSuite = 0x0001;    // continues the previous volume's
constexpr uint16_t kFichierSuivant = 0x0002;  // goes on in the next volume
constexpr uint16_t kFichierChiffre = 0x0004;
constexpr uint16_t kFichierDictionnaire = 0x00E0;  // all three bits: a folder
constexpr uint16_t kFichierGrand = 0x0100;
constexpr uint16_t kFichierNomLarge = 0x0200;
// Flag of the end block: another volume follows.
constexpr uint16_t kFinVolumeSuivant = 0x0001;
// The fixed part of a file block after the base: sizes, system, CRC, date,
// version, method, name length, attributes.
constexpr size_t kTailleFichierFixe = 25;
// More volumes than this are taken for a damaged chain.
constexpr int32_t kVolumesMax = 1000;

uint16_t nLit16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t nLit32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool bLitExact(CPosixFile& cl, void* p, size_t n) {
  size_t nLu = 0;
  return cl.bLit(p, n, nLu) && nLu == n;
}

}  // namespace

std::wstring sNomLargeRar4(const unsigned char* pNom, size_t nNom, const unsigned char* pCode, size_t nCode) {
  // The first byte is the high byte that the one-byte forms take; then each
  // flag byte gives the forms of four characters, two bits each: 0 a low
  // byte alone, 1 a low byte with that high byte, 2 a whole 16-bit
  // character, 3 a run copied from the 8-bit name (with a correction added
  // to its bytes and the high byte when the run's length has its top bit).
  std::wstring s;
  if (nCode == 0) return s;
  size_t i = 0;
  const unsigned nHaut = pCode[i++];
  unsigned nDrapeaux = 0;
  int nBits = 0;
  const size_t nMax = 2048;
  while (i < nCode && s.size() < nMax) {
    if (nBits == 0) {
      nDrapeaux = pCode[i++];
      nBits = 8;
    }
    switch (nDrapeaux >> 6 & 3) {
      case 0:
        if (i >= nCode) return s;
        s += static_cast<wchar_t>(pCode[i++]);
        break;
      case 1:
        if (i >= nCode) return s;
        s += static_cast<wchar_t>(pCode[i++] + (nHaut << 8));
        break;
      case 2:
        if (i + 1 >= nCode) return s;
        s += static_cast<wchar_t>(pCode[i] | pCode[i + 1] << 8);
        i += 2;
        break;
      default: {
        if (i >= nCode) return s;
        unsigned nLongueur = pCode[i++];
        if (nLongueur & 0x80) {
          if (i >= nCode) return s;
          const unsigned nCorrection = pCode[i++];
          for (nLongueur = (nLongueur & 0x7F) + 2; nLongueur > 0 && s.size() < nNom; --nLongueur) {
            s += static_cast<wchar_t>(((pNom[s.size()] + nCorrection) & 0xFF) + (nHaut << 8));
          }
        } else {
          for (nLongueur += 2; nLongueur > 0 && s.size() < nNom; --nLongueur) s += static_cast<wchar_t>(pNom[s.size()]);
        }
        break;
      }
    }
    nDrapeaux = (nDrapeaux << 2) & 0xFF;
    nBits -= 2;
  }
  return s;
}

std::string CCatalogueRar4::sVolumeSuivant(const std::string& sVolume, bool bNumerote) {
  const size_t nBarre = sVolume.rfind('/');
  const size_t nPoint = sVolume.rfind('.');
  const bool bExtension = nPoint != std::string::npos && (nBarre == std::string::npos || nPoint > nBarre);
  if (bNumerote && bExtension) {
    // The digits just before the extension count up, keeping their width.
    size_t nDebut = nPoint;
    while (nDebut > 0 && std::isdigit(static_cast<unsigned char>(sVolume[nDebut - 1]))) --nDebut;
    if (nDebut < nPoint) {
      std::string sChiffres = sVolume.substr(nDebut, nPoint - nDebut);
      size_t k = sChiffres.size();
      while (k > 0 && sChiffres[k - 1] == '9') sChiffres[--k] = '0';
      if (k == 0) {
        sChiffres.insert(sChiffres.begin(), '1');
      } else {
        ++sChiffres[k - 1];
      }
      return sVolume.substr(0, nDebut) + sChiffres + sVolume.substr(nPoint);
    }
  }
  // Older names: ".rar", then ".r00" to ".r99", ".s00" and so on.
  const std::string sBase = bExtension ? sVolume.substr(0, nPoint) : sVolume;
  const std::string sExtension = bExtension ? sVolume.substr(nPoint + 1) : "";
  const bool bMajuscule = !sExtension.empty() && std::isupper(static_cast<unsigned char>(sExtension[0]));
  int nRang = -1;
  if (sExtension.size() == 3 && std::isalpha(static_cast<unsigned char>(sExtension[0])) &&
      std::isdigit(static_cast<unsigned char>(sExtension[1])) &&
      std::isdigit(static_cast<unsigned char>(sExtension[2]))) {
    nRang = (std::tolower(static_cast<unsigned char>(sExtension[0])) - 'r') * 100 + (sExtension[1] - '0') * 10 +
            (sExtension[2] - '0');
  }
  ++nRang;
  char sz[8];
  std::snprintf(sz, sizeof sz, ".%c%02d", static_cast<char>((bMajuscule ? 'R' : 'r') + nRang / 100), nRang % 100);
  return sBase + sz;
}

int32_t CCatalogueRar4::nLit(const std::string& sPremier, const FonctionOuvre& fOuvre) {
  m_entrees.clear();
  m_volumes.assign(1, sPremier);
  m_bNumerote = false;
  m_bSuiteAttendue = false;
  for (int32_t nVolume = 0;; ++nVolume) {
    CPosixFile clVolume;
    if (const int32_t nCode = fOuvre(clVolume, m_volumes.back(), nVolume); nCode != 0) return nCode;
    bool bSuivant = false;
    if (const int32_t nCode = nLitVolume(clVolume, nVolume, bSuivant); nCode != 0) return nCode;
    if (!bSuivant) break;
    if (nVolume + 1 >= kVolumesMax) return kCodeEndommage;
    m_volumes.push_back(sVolumeSuivant(m_volumes.back(), m_bNumerote));
  }
  // An entry announced to go on with no volume after it is cut.
  return m_bSuiteAttendue ? kCodeEndommage : 0;
}

int32_t CCatalogueRar4::nLitVolume(CPosixFile& clVolume, int32_t nVolume, bool& bSuivant) {
  const int64_t llTaille = clVolume.llTaille();
  unsigned char aMarqueur[sizeof kMarqueur];
  if (llTaille < static_cast<int64_t>(sizeof kMarqueur) || !clVolume.bPositionne(0) ||
      !bLitExact(clVolume, aMarqueur, sizeof aMarqueur) || std::memcmp(aMarqueur, kMarqueur, sizeof kMarqueur) != 0) {
    return kCodeEndommage;
  }
  bool bFinLue = false;
  bool bSuiteDansVolume = false;
  std::vector<unsigned char> entete;
  int64_t llPosition = sizeof kMarqueur;
  while (llPosition + static_cast<int64_t>(kTailleBase) <= llTaille) {
    unsigned char b[kTailleBase];
    if (!clVolume.bPositionne(llPosition) || !bLitExact(clVolume, b, sizeof b)) return kCodeEndommage;
    const uint16_t nCrc = nLit16(b);
    const uint8_t nType = b[2];
    const uint16_t nDrapeaux = nLit16(b + 3);
    const uint16_t nTailleEntete = nLit16(b + 5);
    if (nTailleEntete < kTailleBase || llPosition + nTailleEntete > llTaille) return kCodeEndommage;
    entete.assign(b, b + sizeof b);
    entete.resize(nTailleEntete);
    if (!bLitExact(clVolume, entete.data() + kTailleBase, nTailleEntete - kTailleBase)) return kCodeEndommage;
    if ((crc32(0, entete.data() + 2, nTailleEntete - 2) & 0xFFFF) != nCrc) return kCodeEndommage;
    uint64_t llDonnees = 0;
    if (nType == kBlocFichier) {
      if (const int32_t nCode = nEntete(entete.data(), nTailleEntete, nDrapeaux, nVolume, llDonnees); nCode != 0) {
        return nCode;
      }
      bSuiteDansVolume = (nDrapeaux & kFichierSuivant) != 0;
    } else if ((nDrapeaux & kBlocLong) != 0) {
      if (nTailleEntete < kTailleBase + 4) return kCodeEndommage;
      llDonnees = nLit32(entete.data() + kTailleBase);
    }
    if (nType == kBlocArchive) {
      if ((nDrapeaux & kArchiveEntetesChiffres) != 0) return kCodeMoteur;
      if (nVolume == 0) m_bNumerote = (nDrapeaux & kArchiveNumerotee) != 0;
    }
    if (nType == kBlocFin) {
      bFinLue = true;
      bSuivant = (nDrapeaux & kFinVolumeSuivant) != 0;
      break;
    }
    if (llDonnees > static_cast<uint64_t>(llTaille - llPosition - nTailleEntete)) return kCodeEndommage;
    llPosition += nTailleEntete + static_cast<int64_t>(llDonnees);
  }
  // Without an end block, a last entry that goes on asks for the next volume.
  if (!bFinLue) bSuivant = bSuiteDansVolume;
  return 0;
}

int32_t CCatalogueRar4::nEntete(const unsigned char* p, size_t nTaille, uint16_t nDrapeaux, int32_t nVolume,
                                uint64_t& llDonnees) {
  if (nTaille < kTailleBase + kTailleFichierFixe) return kCodeEndommage;
  const unsigned char* q = p + kTailleBase;
  uint64_t llStockee = nLit32(q);
  uint64_t llTaille = nLit32(q + 4);
  stEntreeRar4 e;
  e.nSysteme = q[8];
  e.nCrc = nLit32(q + 9);
  e.nDateDos = nLit32(q + 13);
  e.nMethode = q[18];
  const size_t nNom = nLit16(q + 19);
  e.nAttributs = nLit32(q + 21);
  size_t nSuite = kTailleBase + kTailleFichierFixe;
  if ((nDrapeaux & kFichierGrand) != 0) {
    if (nTaille < nSuite + 8) return kCodeEndommage;
    llStockee |= static_cast<uint64_t>(nLit32(p + nSuite)) << 32;
    llTaille |= static_cast<uint64_t>(nLit32(p + nSuite + 4)) << 32;
    nSuite += 8;
  }
  if (nNom == 0 || nTaille < nSuite + nNom) return kCodeEndommage;
  const unsigned char* pNom = p + nSuite;
  const auto* pFin = static_cast<const unsigned char*>(std::memchr(pNom, 0, nNom));
  if ((nDrapeaux & kFichierNomLarge) != 0 && pFin != nullptr) {
    const size_t nCourt = static_cast<size_t>(pFin - pNom);
    e.sNom = sNomLargeRar4(pNom, nCourt, pFin + 1, nNom - nCourt - 1);
  } else if ((nDrapeaux & kFichierNomLarge) != 0) {
    // Both forms are the same when the name is plain UTF-8.
    e.sNom = sDepuisUtf8(reinterpret_cast<const char*>(pNom), nNom);
  } else {
    e.sNom = sDepuisCp1252(reinterpret_cast<const char*>(pNom), pFin != nullptr ? pFin - pNom : nNom);
  }
  for (wchar_t& c : e.sNom) {
    if (c == L'\\') c = L'/';
  }
  if (e.sNom.empty()) return kCodeEndommage;
  e.bRepertoire = (nDrapeaux & kFichierDictionnaire) == kFichierDictionnaire;
  if (e.bRepertoire && e.sNom.back() != L'/') e.sNom += L'/';
  e.bChiffre = (nDrapeaux & kFichierChiffre) != 0;
  e.llTaille = llTaille;
  e.llTailleStockee = llStockee;
  e.nDernierVolume = nVolume;
  llDonnees = llStockee;

  if ((nDrapeaux & kFichierSuite) != 0) {
    // A later part of the entry the previous volume ended with: its data
    // adds up, and the last part's header holds the content's CRC.
    if (!m_bSuiteAttendue || m_entrees.empty() || m_entrees.back().sNom != e.sNom) return kCodeEndommage;
    stEntreeRar4& precedente = m_entrees.back();
    precedente.llTailleStockee += llStockee;
    precedente.nDernierVolume = nVolume;
    precedente.nCrc = e.nCrc;
  } else {
    if (m_bSuiteAttendue) return kCodeEndommage;
    m_entrees.push_back(std::move(e));
  }
  m_bSuiteAttendue = (nDrapeaux & kFichierSuivant) != 0;
  return 0;
}
