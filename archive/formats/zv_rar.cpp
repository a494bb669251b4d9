#include "archive/formats/zv_rar.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "archive/base/progression_zip.h"
#include "archive/catalogue/date_archive.h"
#include "archive/formats/codes_archive.h"
#include "archive/outils/dates_disque.h"
#include "archive/zip/fichier_posix.h"
#include "archive/zip/pages_code.h"
#include "base/array/simple_buffer.h"

namespace {

constexpr size_t kTailleBloc = 65536;

}  // namespace

CZVRar::CZVRar() {
  m_nType = kArchiveRar;
  m_bEcriture = 0;
  m_nVolumes = 1;
}

CZVRar::~CZVRar() { vFermeLecture(); }

void CZVRar::vFermeLecture() {
  if (m_pLecture != nullptr) archive_read_free(m_pLecture);
  m_pLecture = nullptr;
  m_nProchaine = 0;
}

int32_t CZVRar::nOuvre(const wchar_t* pszChemin, int32_t, int64_t) {
  vFermeLecture();
  m_clRepertoire.vVide();
  m_bOuvert = 0;
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = m_sChemin;
  const int32_t nCode = m_catalogue.nLit(
      sVersUtf8(m_sChemin), [&](CPosixFile& clVolume, const std::string& sVolume, int32_t nVolume) -> int32_t {
        if (nVolume == 0) return clVolume.bOuvre(sVolume, kAccesLecture) ? 0 : kCodeCreation;
        const std::wstring sLarge = sDepuisUtf8(sVolume.data(), sVolume.size());
        return nOuvreVolumeDemande(clVolume, sLarge, nVolume + 1, m_pfnQuestion, nullptr);
      });
  if (nCode != 0) return nErreur(nCode);
  for (const stEntreeRar4& e : m_catalogue.Entrees()) {
    stDateArchive stDate;
    zvzip::bDateDOSVersDate(e.nDateDos, stDate);
    auto pclEntree = std::make_unique<CRepEntree>();
    pclEntree->bInitValeurs(e.sNom, e.llTaille, e.llTailleStockee, stDate, stDate, stDate,
                            static_cast<int32_t>(e.nAttributs), e.bChiffre ? 1 : 0, 0, 0);
    m_clRepertoire.bAjouteEntree(std::move(pclEntree));
  }
  m_nVolumes = static_cast<int32_t>(m_catalogue.Volumes().size());
  m_bMultiVolume = m_nVolumes > 1;
  m_bOuvert = 1;
  return nErreur(0);
}

int64_t CZVRar::nTailleFichierArchive() {
  int64_t llTotal = 0;
  for (const std::string& sVolume : m_catalogue.Volumes()) {
    struct stat st {};
    if (::stat(sVolume.c_str(), &st) == 0) llTotal += st.st_size;
  }
  return llTotal;
}

int32_t CZVRar::nChangeMotDePasse(const wchar_t* pszMotDePasse) {
  // Kept for the language's sake: protected entries are refused all the
  // same, since the reading library cannot decipher them.
  m_sMotDePasse = pszMotDePasse != nullptr ? pszMotDePasse : L"";
  return nErreur(0);
}

int32_t CZVRar::nMotDePasse(std::wstring& sMotDePasse) {
  sMotDePasse = m_sMotDePasse;
  return 0;
}

int32_t CZVRar::nLitEntree(int32_t nIndice, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                           const std::function<bool(const void*, size_t)>& fEcrit) {
  const std::vector<stEntreeRar4>& entrees = m_catalogue.Entrees();
  if (nIndice < 0 || static_cast<size_t>(nIndice) >= entrees.size()) return kCodeAbsent;
  const stEntreeRar4& e = entrees[static_cast<size_t>(nIndice)];
  if (e.bChiffre) return kCodeMoteur;
  if (m_pLecture == nullptr || nIndice < m_nProchaine) {
    vFermeLecture();
    // Every volume up to the entry's last is there, or asked for, before
    // the library walks them.
    const std::vector<std::string>& volumes = m_catalogue.Volumes();
    for (int32_t v = 0; v <= e.nDernierVolume && static_cast<size_t>(v) < volumes.size(); ++v) {
      CPosixFile clVolume;
      const std::wstring sVolume =
          sDepuisUtf8(volumes[static_cast<size_t>(v)].data(), volumes[static_cast<size_t>(v)].size());
      if (const int32_t nCode = nOuvreVolumeDemande(clVolume, sVolume, v + 1, pfnQuestion, pDonnees); nCode != 0) {
        return nCode;
      }
    }
    std::vector<const char*> noms;
    for (const std::string& s : volumes) noms.push_back(s.c_str());
    noms.push_back(nullptr);
    m_pLecture = archive_read_new();
    if (m_pLecture == nullptr) return kCodeMemoire;
    // The fourth generation only: the fifth is refused by the kind test.
    if (archive_read_support_format_rar(m_pLecture) != ARCHIVE_OK ||
        archive_read_open_filenames(m_pLecture, noms.data(), kTailleBloc) != ARCHIVE_OK) {
      vFermeLecture();
      return kCodeCreation;
    }
  }
  archive_entry* pclEntree = nullptr;
  while (m_nProchaine <= nIndice) {
    const int nLu = archive_read_next_header(m_pLecture, &pclEntree);
    if (nLu != ARCHIVE_OK && nLu != ARCHIVE_WARN) {
      vFermeLecture();
      return kCodeLecture;
    }
    if (m_nProchaine++ < nIndice && archive_read_data_skip(m_pLecture) != ARCHIVE_OK) {
      vFermeLecture();
      return kCodeLecture;
    }
  }
  // The library checks neither the CRC of stored content nor, always, its
  // length: both are checked here against the headers.
  std::unique_ptr<unsigned char[]> bloc(new unsigned char[kTailleBloc]);
  uLong nCrc = crc32(0, nullptr, 0);
  uint64_t llTotal = 0;
  for (;;) {
    const la_ssize_t n = archive_read_data(m_pLecture, bloc.get(), kTailleBloc);
    if (n < 0) {
      vFermeLecture();
      return kCodeLecture;
    }
    if (n == 0) break;
    llTotal += static_cast<uint64_t>(n);
    if (llTotal > e.llTaille) {
      vFermeLecture();
      return kCodeEndommage;
    }
    nCrc = crc32(nCrc, bloc.get(), static_cast<uInt>(n));
    if (!fEcrit(bloc.get(), static_cast<size_t>(n))) {
      vFermeLecture();
      return kCodeCreation;
    }
  }
  if (llTotal != e.llTaille || nCrc != e.nCrc) {
    vFermeLecture();
    return kCodeEndommage;
  }
  return 0;
}

int32_t CZVRar::nDebutExtraction(const wchar_t* pszNom) {
  // A single extraction starts a fresh walk; inside a loop the walk under
  // way serves the next entries.
  if (!m_bDansBoucle) {
    vFermeLecture();
    vCompteExtractionUnitaire();
  }
  m_sFichierErreur = pszNom != nullptr ? pszNom : L"";
  return nChercheEntree(pszNom);
}

int32_t CZVRar::nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                                void* pDonnees, int64_t, int32_t, uint32_t nDrapeaux, CJaugeZip* pclJauge) {
  const int32_t nIndice = nDebutExtraction(pszNom);
  if (nIndice < 0) return nErreur(kCodeAbsent);
  const stEntreeRar4& e = m_catalogue.Entrees()[static_cast<size_t>(nIndice)];
  int32_t nCode = 0;
  if (e.bRepertoire) {
    if (pszDestination != nullptr && *pszDestination != 0 && nOuvreDestination(pszDestination, true) < 0) {
      nCode = kCodeCreation;
    }
  } else if (e.bChiffre) {
    nCode = kCodeMoteur;
  } else {
    vSupprimeSiRemplace(nDrapeaux, pszDestination);
    // Opened by the base's confined path: no symbolic link is followed and
    // the stored name never leads outside.
    const int nDescripteur = nOuvreDestination(pszDestination, false);
    if (nDescripteur < 0) return nErreur(kCodeCreation);
    nCode = nLitEntree(nIndice, pfnQuestion, pDonnees, [&](const void* p, size_t n) { return bEcritDescripteur(nDescripteur, p, n); });
    if (nCode == 0) {
      stDateArchive stDate;
      zvzip::bDateDOSVersDate(e.nDateDos, stDate);
      PoseDate(nDescripteur, stDate);
    }
    ::close(nDescripteur);
    // What was written of a content that failed its check goes.
    if (nCode != 0) ::unlink(sVersUtf8(pszDestination).c_str());
  }
  if (!m_bDansBoucle) vFermeLecture();
  if (nCode != 0) return nErreur(nCode);
  return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : kCodeArretProgression);
}

int32_t CZVRar::nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                       void* pDonnees, CJaugeZip* pclJauge) {
  const int32_t nIndice = nDebutExtraction(pszNom);
  if (nIndice < 0) return nErreur(kCodeAbsent);
  const stEntreeRar4& e = m_catalogue.Entrees()[static_cast<size_t>(nIndice)];
  // Straight into the buffer, sized from the header: the content's check
  // refuses any other length.
  clTampon.vSetTaille(e.llTaille);
  if (clTampon.nGetTaille() != e.llTaille) return nErreur(kCodeMemoire);
  auto* p = static_cast<unsigned char*>(clTampon.pGetDonnees());
  uint64_t llFait = 0;
  const int32_t nCode = e.bRepertoire ? 0 : nLitEntree(nIndice, pfnQuestion, pDonnees, [&](const void* q, size_t n) {
    std::memcpy(p + llFait, q, n);
    llFait += n;
    return true;
  });
  if (!m_bDansBoucle) vFermeLecture();
  if (nCode != 0) {
    clTampon.vSetTaille(0);
    return nErreur(nCode);
  }
  return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : kCodeArretProgression);
}
