// Split volumes of own-format archives: the first volume holds the header,
// the volume count and size, the catalogue and the first piece of the data;
// "name.001", "name.002"... hold the rest behind an 8-byte header each.
// Writing copies the archive's data into them; joining puts them back
// behind one header with the catalogue at the end.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "archive/base/progression_zip.h"
#include "archive/formats/codes_archive.h"
#include "archive/formats/zv_zip.h"
#include "archive/outils/chemins.h"
#include "archive/zip/pages_code.h"

namespace {

constexpr size_t kTailleBlocVolume = 32768;

// Copies llLongueur bytes from a position of one file to the end of what
// was written to the other.
bool bCopie(CPosixFile& clSource, int64_t llDe, int64_t llLongueur, CPosixFile& clCible) {
  std::vector<unsigned char> bloc(kTailleBlocVolume);
  if (!clSource.bPositionne(llDe)) return false;
  while (llLongueur > 0) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(llLongueur, static_cast<int64_t>(bloc.size())));
    size_t nLu = 0;
    if (!clSource.bLit(bloc.data(), n, nLu) || nLu != n || !clCible.bEcrit(bloc.data(), n)) return false;
    llLongueur -= static_cast<int64_t>(n);
  }
  return true;
}

}  // namespace

int32_t CZVZip::nNombreVolumes(int64_t llTailleVolume, int64_t llReserve) {
  if (llTailleVolume < kTailleVolumeMin) {
    nErreur(kCodeTailleVolume);
    return -1;
  }
  const int64_t llTotal =
      std::max<int64_t>(llReserve, 0) + (llFinDonnees() - m_llDebut - zvz::kTailleEntete) + m_clRepertoire.nTailleCatalogue() + 9;
  const int64_t llParVolume = llTailleVolume - zvz::kTailleEntete;
  nErreur(0);
  return static_cast<int32_t>(std::min<int64_t>((llTotal + llParVolume - 1) / llParVolume, INT32_MAX));
}

int32_t CZVZip::nEcritVolume(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume, int64_t llReserve) {
  const std::wstring sCible = pszCible != nullptr ? pszCible : L"";
  m_sFichierErreur = sCible;
  if (m_bMultiVolume) return nErreur(kCodeMultiVolume);
  if (!m_bOuvert) return nErreur(kCodeFermee);
  if (bEstFichierArchive(sCible.c_str()) || bMemeFichier(sCible, m_sChemin)) return nErreur(kCodeCreation);
  llReserve = std::max<int64_t>(llReserve, 0);
  const int32_t nVolumes = nNombreVolumes(llTailleVolume, llReserve);
  if (nVolumes < 0) return m_nDerniereErreur;
  // The volume byte holds the index in 7 bits and the count is one byte.
  if (nVolumes > zvz::kVolumesMax) return nErreur(kCodeTropDeVolumes);
  if (nVolume < 0 || nVolume >= nVolumes) return nErreur(kCodeIndice);
  // The header, the catalogue and the reserve must leave room in the first
  // volume: a negative first piece would misplace every later byte.
  const int64_t llPremier = llPremierMorceau(llTailleVolume, llReserve);
  if (llPremier < 0) return nErreur(kCodeTailleVolume);
  const std::filesystem::path chemin(sVersUtf8(sCible));
  if (!chemin.has_filename()) return nErreur(kCodeNomVide);
  std::error_code ec;
  if (chemin.has_parent_path()) std::filesystem::create_directories(chemin.parent_path(), ec);
  const std::wstring sVolume = nVolume == 0 ? sCible : sCheminVolume(sSansExtension(sCible), nVolume);
  m_sFichierErreur = sVolume;
  CPosixFile clVolume;
  if (!clVolume.bOuvre(sVersUtf8(sVolume), kAccesLectureEcriture, kCreationVide)) return nErreur(kCodeCreation);
  if (!m_clFichier.bEstOuvert()) vAccesFichier(true);
  const int64_t llDonnees = llFinDonnees() - m_llDebut - zvz::kTailleEntete;
  unsigned char abEntete[zvz::kTailleEnteteVolumes];
  std::copy(std::begin(zvz::kSignature), std::end(zvz::kSignature), abEntete);
  abEntete[7] = static_cast<unsigned char>(zvz::kVolumeMulti | nVolume);
  int64_t llDebut = 0, llLongueur = 0;
  bool bOk = true;
  if (nVolume == 0) {
    abEntete[8] = static_cast<unsigned char>(nVolumes);
    zvz::vAjoute32(abEntete + 9, static_cast<uint32_t>(llTailleVolume));
    bOk = clVolume.bEcrit(abEntete, zvz::kTailleEnteteVolumes) && m_clRepertoire.nEcritCatalogue(clVolume) == 0;
    llLongueur = std::min(llPremier, llDonnees);
  } else {
    bOk = clVolume.bEcrit(abEntete, zvz::kTailleEntete);
    llDebut = llPremier + (llTailleVolume - zvz::kTailleEntete) * (nVolume - 1);
    llLongueur = std::clamp<int64_t>(llDonnees - llDebut, 0, llTailleVolume - zvz::kTailleEntete);
  }
  bOk = bOk && bCopie(m_clFichier, m_llDebut + zvz::kTailleEntete + llDebut, llLongueur, clVolume);
  return nErreur(bOk ? 0 : kCodeCreation);
}

int32_t CZVZip::nEcritVolumeDeplace(const wchar_t* pszCible, int64_t llTailleVolume, int32_t nVolume,
                                    int64_t llReserve) {
  // The source goes only once its first volume, written last, is whole: a
  // failure on the way leaves it as it was.
  const int32_t nCode = nEcritVolume(pszCible, llTailleVolume, nVolume, llReserve);
  if (nCode != 0 || nVolume != 0) return nCode;
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  m_bOuvert = 0;
  return nErreur(std::remove(sVersUtf8(m_sChemin).c_str()) == 0 ? 0 : kCodeCreation);
}

int32_t CZVZip::nRegroupeVolumes(const wchar_t* pszChemin, pfnQUESTIONVOLUME pfnQuestion, void* pDonnees,
                                 CJaugeZip* pclJauge) {
  const std::wstring sCible = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = sCible;
  if (!m_bMultiVolume) return nErreur(kCodeNonMultiVolume);
  if (!m_bOuvert) return nErreur(kCodeFermee);
  if (sCible.empty()) return nErreur(kCodeNomVide);
  const std::wstring sBase = sSansExtension(m_sChemin);
  for (int32_t i = 0; i < m_nVolumes; ++i) {
    if (bMemeFichier(sCible, sCheminVolume(sBase, i))) return nErreur(kCodeCreation);
  }
  CJaugeZip::vNombreEtapes(pclJauge, m_nVolumes);
  CPosixFile clCible;
  if (!clCible.bOuvre(sVersUtf8(sCible), kAccesLectureEcriture, kCreationVide)) return nErreur(kCodeCreation);
  unsigned char abEntete[zvz::kTailleEntete] = {};
  std::copy(std::begin(zvz::kSignature), std::end(zvz::kSignature), abEntete);
  if (!clCible.bEcrit(abEntete, sizeof abEntete)) return nErreur(kCodeCreation);
  const int64_t llDonnees = llFinDonnees() - zvz::kTailleEntete;
  int64_t llCopies = 0;
  for (int32_t i = 0; i < m_nVolumes; ++i) {
    const std::wstring sVolume = sCheminVolume(sBase, i);
    CJaugeZip::vTexte(pclJauge, sVolume.c_str());
    CPosixFile clVolume;
    if (const int32_t nCode = nOuvreVolumeDemande(clVolume, sVolume, i + 1, pfnQuestion, pDonnees); nCode != 0)
      return nErreur(nCode);
    // Each volume says which it is: another one in its place stops the join.
    unsigned char ab[zvz::kTailleEntete];
    size_t nLu = 0;
    if (!clVolume.bLit(ab, sizeof ab, nLu) || nLu != sizeof ab ||
        !std::equal(std::begin(zvz::kSignature), std::end(zvz::kSignature), ab) ||
        (ab[7] & zvz::kIndiceVolume) != i) {
      m_sFichierErreur = sVolume;
      return nErreur(kCodeAbandon);
    }
    const int64_t llDebut = i == 0 ? zvz::kTailleEnteteVolumes + m_clRepertoire.nTailleCatalogue() : zvz::kTailleEntete;
    const int64_t llLongueur = std::min(clVolume.llTaille() - llDebut, llDonnees - llCopies);
    if (llLongueur < 0 || !bCopie(clVolume, llDebut, llLongueur, clCible)) return nErreur(kCodeCreation);
    llCopies += llLongueur;
    CJaugeZip::bAvance(pclJauge, 100, -1);
  }
  if (llCopies != llDonnees) return nErreur(kCodeEndommage);
  unsigned char abTaille[4];
  zvz::vAjoute32(abTaille, static_cast<uint32_t>(m_clRepertoire.nTailleCatalogue()));
  if (m_clRepertoire.nEcritCatalogue(clCible) != 0 || !clCible.bEcrit(abTaille, sizeof abTaille)) {
    return nErreur(kCodeCreation);
  }
  return nErreur(0);
}
