// Split volumes of zip archives: writing a copy of the archive as volumes
// ("name.z01", "name.z02" ... and "name.zip" holding the directory), joining
// the volumes of a split archive into one file, and reading an entry whose
// data lies on other volumes, with the question asked for a missing volume.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "archive/base/progression_zip.h"
#include "archive/base/question_volume.h"
#include "archive/formats/zv_win_zip.h"
#include "archive/outils/chemins.h"
#include "archive/zip/pages_code.h"
#include "base/component/component_definition.h"
#include "base/error/xerror.h"

namespace {

constexpr int32_t kVolumesMax = 100;
constexpr size_t kTailleBlocVolume = 32768;
// The first volume starts with this marker; it counts in the offsets of
// that volume's entries.
constexpr unsigned char kMarqueurVolumes[4] = {0x50, 0x4B, 0x07, 0x08};
constexpr int32_t kCodeUnSeulVolume = 22;

}  // namespace

int32_t CZVWinZip::nCompteVolumes(int64_t llTailleVolume, int64_t llReserve) {
  if (llTailleVolume < kTailleVolumeMin) {
    nErreur(kCodeTailleVolume);
    return -1;
  }
  const int64_t llTotal = m_zip.llTailleEstimee() + std::max<int64_t>(llReserve, 0) + 4;
  const int64_t llUtile = llTailleVolume - 8;
  const int64_t llNombre = (llTotal + llUtile - 1) / llUtile;
  return static_cast<int32_t>(std::min<int64_t>(llNombre, INT32_MAX));
}

int32_t CZVWinZip::nNombreVolumes(int64_t llTailleVolume, int64_t llReserve) {
  const int32_t n = nCompteVolumes(llTailleVolume, llReserve);
  if (n >= 0) nErreur(0);
  return n;
}

bool CZVWinZip::bCopiePlage(CPosixFile& clSource, int64_t llDebut, int64_t llFin, CPosixFile& clCible) {
  unsigned char* pBloc = pTampon(kTailleBlocVolume);
  if (pBloc == nullptr || !clSource.bPositionne(llDebut)) return false;
  while (llDebut < llFin) {
    const size_t nDemande = static_cast<size_t>(std::min<int64_t>(kTailleBlocVolume, llFin - llDebut));
    size_t nLu = 0;
    if (!clSource.bLit(pBloc, nDemande, nLu) || nLu == 0 || !clCible.bEcrit(pBloc, nLu)) return false;
    llDebut += static_cast<int64_t>(nLu);
  }
  return true;
}

int32_t CZVWinZip::nEcritVolume(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume, int64_t llReserve) {
  const std::wstring sCible = pszCible != nullptr ? pszCible : L"";
  m_sFichierErreur = sCible;
  if (m_bMultiVolume) return nErreur(kCodeMultiVolume);
  if (!m_bOuvert) return nErreur(kCodeFermee);
  const std::wstring sBase = sSansExtension(sCible);
  // The last volume takes the ".zip" name: it must not be the archive
  // either, which it would overwrite while reading it.
  if (bEstFichierArchive(sCible.c_str()) || bEstFichierArchive((sBase + L".zip").c_str())) {
    return nErreur(kCodeCreation);
  }
  const int32_t nVolumes = nCompteVolumes(llTailleVolume, llReserve);
  if (nVolumes < 0) return m_nDerniereErreur;
  if (nVolume < 0 || nVolume >= nVolumes) return nErreur(kCodeIndice);
  if (nVolumes <= 1) return nErreur(kCodeUnSeulVolume);
  if (nVolumes > kVolumesMax) return nErreur(kCodeTropDeVolumes);

  const std::filesystem::path chemin(sVersUtf8(sBase));
  if (!chemin.has_filename()) return nErreur(kCodeNomVide);
  if (chemin.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(chemin.parent_path(), ec);
    if (!std::filesystem::is_directory(chemin.parent_path(), ec)) return nErreur(kCodeCreation);
  }
  wchar_t szExtension[16];
  if (nVolume == 0) {
    std::swprintf(szExtension, 16, L".zip");
  } else {
    std::swprintf(szExtension, 16, L".z%02i", nVolume);
  }
  const std::wstring sVolume = sBase + szExtension;
  m_sFichierErreur = sVolume;
  CPosixFile clVolume;
  if (!clVolume.bOuvre(sVersUtf8(sVolume), kAccesLectureEcriture, kCreationVide)) return nErreur(kCodeCreation);
  if (nVolume == 1 && !clVolume.bEcrit(kMarqueurVolumes, sizeof kMarqueurVolumes)) return nErreur(kCodeEcriture);

  if (!m_clFichier.bEstOuvert()) vAccesFichier(true);
  if (!m_clFichier.bEstOuvert()) return nErreur(kCodeReouverture);
  m_zip.vRepartitVolumes(llTailleVolume, nVolumes, llReserve, m_zip.llTailleEstimee());
  int64_t llDebut = 0, llFin = 0;
  if (!m_zip.bPlageVolume(nVolume, llDebut, llFin)) return nErreur(kCodeIndice);
  const int64_t llDecalage = m_zip.llDecalage();
  if (!bCopiePlage(m_clFichier, llDecalage + llDebut, llDecalage + llFin, clVolume)) return nErreur(kCodeEcriture);
  if (nVolume == 0) {
    // The directory with the rebased disk numbers and offsets goes behind
    // the data of the last volume.
    m_zip.vChangeFlux(&clVolume);
    const int nMoteur = m_zip.nEcritRepertoire(true, false);
    m_zip.vChangeFlux(&m_clFichier);
    if (nMoteur != kZipOk) return nErreur(kCodeEcriture);
  }
  return nErreur(0);
}

int32_t CZVWinZip::nEcritVolumeDeplace(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume,
                                       int64_t llReserve) {
  const int32_t nCode = nEcritVolume(pszCible, llTailleVolume, nVolume, llReserve);
  if (nCode != 0 || nVolume != 0) return nCode;
  // The volumes are the archive now: its file goes, and the object no
  // longer answers for it.
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  m_bOuvert = 0;
  m_clRepertoire.vVide();
  if (::unlink(sVersUtf8(m_sChemin).c_str()) != 0) return nErreur(kCodeCreation);
  return nErreur(0);
}

std::wstring CZVWinZip::sCheminDisque(uint32_t nDisque) {
  // The last volume, which holds the end records, is the archive's file.
  if (nDisque == m_zip.nDisque()) return m_sChemin;
  return sSansExtension(m_sChemin) + m_zip.pszExtensionVolumeEntree(static_cast<int>(nDisque));
}

int32_t CZVWinZip::nDemandeVolume(CPosixFile& clVolume, uint32_t nDisque, pfnQUESTIONVOLUME pfnQuestion,
                                  void* pDonnees) {
  const int32_t nNumero = nDisque == m_zip.nDisque() ? 1 : static_cast<int32_t>(nDisque) + 2;
  return nOuvreVolumeDemande(clVolume, sCheminDisque(nDisque), nNumero, pfnQuestion, pDonnees);
}

int32_t CZVWinZip::nRegroupeVolumes(const wchar_t* pszChemin, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                    CJaugeZip* pclJauge) {
  const std::wstring sCible = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = sCible;
  if (!m_bMultiVolume) return nErreur(kCodeNonMultiVolume);
  if (!m_bOuvert) return nErreur(kCodeFermee);
  if (sCible.empty()) return nErreur(kCodeNomVide);
  const uint32_t nDisques = m_zip.nDisque() + 1;
  // Neither the archive nor one of its volumes may be the target: it would
  // be emptied before it is read.
  if (bEstFichierArchive(sCible.c_str())) return nErreur(kCodeCreation);
  for (uint32_t i = 0; i < nDisques; ++i) {
    if (bMemeFichier(sCible, sCheminDisque(i))) return nErreur(kCodeCreation);
  }
  m_clFichier.vFerme();
  CJaugeZip::vNombreEtapes(pclJauge, static_cast<int32_t>(nDisques));
  CPosixFile clCible;
  if (!clCible.bOuvre(sVersUtf8(sCible), kAccesLectureEcriture, kCreationVide)) {
    vAccesFichier(true);
    return nErreur(kCodeCreation);
  }
  int32_t nCode = 0;
  for (uint32_t i = 0; i < nDisques && nCode == 0; ++i) {
    CPosixFile clVolume;
    nCode = nDemandeVolume(clVolume, i, pfnQuestion, pDonnees);
    if (nCode != 0) break;
    CJaugeZip::vTexte(pclJauge, sCheminDisque(i).c_str());
    const int64_t llSortie = clCible.llTaille();
    const int64_t llTaille = clVolume.llTaille();
    const int64_t llDebut = i == 0 ? static_cast<int64_t>(sizeof kMarqueurVolumes) : 0;
    if (llSortie < 0 || llTaille < llDebut) {
      nCode = kCodeLecture;
      break;
    }
    m_sFichierErreur = sCible;
    if (!clCible.bPositionne(llSortie) || !bCopiePlage(clVolume, llDebut, llTaille, clCible)) {
      nCode = kCodeEcriture;
      break;
    }
    m_zip.vRegroupeVolume(i, llSortie);
    if (!CJaugeZip::bAvance(pclJauge, 100, -1)) nCode = kCodeArretProgression;
  }
  if (nCode == 0) {
    // The directory with the joined offsets, on disk 0, replaces the one
    // copied from the last volume.
    m_zip.vChangeFlux(&clCible);
    if (m_zip.nEcritRepertoire(true, false) != kZipOk) nCode = kCodeEcriture;
    m_zip.vChangeFlux(&m_clFichier);
  }
  clCible.vFerme();
  vAccesFichier(true);
  return nErreur(nCode);
}

CZVWinZip::CLectureVolumes::~CLectureVolumes() {
  if (m_clVolume.bEstOuvert()) m_clArchive.m_zip.vChangeFlux(&m_clArchive.m_clFichier);
}

int32_t CZVWinZip::CLectureVolumes::nOuvreDisque(uint32_t nDisque) {
  CWinZip& zip = m_clArchive.m_zip;
  zip.vChangeFlux(&m_clArchive.m_clFichier);
  m_clVolume.vFerme();
  m_nDisque = nDisque;
  // The last disk is the archive's own file, already open.
  if (nDisque == zip.nDisque()) return 0;
  if (const int32_t nCode = m_clArchive.nDemandeVolume(m_clVolume, nDisque, m_pfnQuestion, m_pDonnees); nCode != 0) {
    return nCode;
  }
  zip.vChangeFlux(&m_clVolume);
  return 0;
}

int32_t CZVWinZip::CLectureVolumes::nDebut() {
  if (!m_clArchive.m_bMultiVolume) return 0;
  const stFICZIP* pEntree = m_clArchive.m_zip.pEntreeCourante();
  return pEntree != nullptr ? nOuvreDisque(pEntree->nDisque) : 0;
}

int32_t CZVWinZip::CLectureVolumes::nLit(void* pBuffer, size_t nLongueur, size_t& nProduits) {
  CWinZip& zip = m_clArchive.m_zip;
  for (;;) {
    if (!zip.bLitDonnees(pBuffer, nLongueur, nProduits)) return kCodeLecture;
    if (nProduits > 0) return 0;
    // Nothing more on this volume: the data goes on at the start of the
    // next one, never beyond the last.
    if (!m_clArchive.m_bMultiVolume || m_nDisque >= zip.nDisque()) return kCodeLecture;
    if (const int32_t nCode = nOuvreDisque(m_nDisque + 1); nCode != 0) return nCode;
  }
}
