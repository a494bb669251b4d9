#include "archive/formats/zv_win_zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <new>
#include <vector>

#include "archive/base/progression_zip.h"
#include "archive/catalogue/date_archive.h"
#include "archive/outils/dates_disque.h"
#include "archive/outils/liste_noms.h"
#include "archive/zip/pages_code.h"
#include "base/array/simple_buffer.h"
#include "base/string/tstring.h"

namespace {

// Source bytes go to the engine in chunks of this size, extracted bytes come
// out in blocks of the other.
constexpr size_t kTailleMorceau = 262139;
constexpr size_t kTailleBlocExtraction = 32768;
constexpr int32_t kAttributRepertoire = 0x4000;
// Encrypted entries store a 12-byte header in front of their data.
constexpr uint64_t kEnteteChiffre = 12;
// Deflate never expands by more than this: an entry that claims more than
// its stored bytes could give is damaged.
constexpr uint64_t kRapportDeflateMax = 1032;
constexpr int32_t kOptionZip64 = 1;

std::wstring sNomNormalise(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  return s;
}

std::string sSysteme(const std::wstring& s) { return sVersUtf8(s); }

}  // namespace

int32_t nCodeDeMoteur(int nMoteur) {
  switch (nMoteur) {
    case kZipOk:
      return 0;
    case kZipMauvaiseArchive:
      return kCodeEndommage;
    case kZipPasDEntree:
    case kZipErreurES:
    case kZipFinListe:
      return kCodeMoteur;
    case kZipMemoire:
    case kZipMemoireNom:
      return kCodeMemoire;
    case kZipErreurCrc:
      return kCodeLecture;
    case kZipMauvaisMotDePasse:
      return kCodeMotDePasse;
    case kZipMethodeNonGeree:
      return kCodeMethodeNonGeree;
    case kZipMultiDisque:
      return kCodeMultiVolume;
    case kZipRenommageZip64:
      return kCodeZip64Requis;
    default:
      return kCodeInattendu;
  }
}

CZVWinZip::CZVWinZip() {
  m_nType = kArchiveZip;
  m_bEcriture = 1;
  m_nVolumes = 1;
  m_zip.vChangeFlux(&m_clFichier);
}

CZVWinZip::~CZVWinZip() {
  // Entries added in a batch that was never ended have no directory yet:
  // closing writes it rather than lose them.
  if (m_bLot) nFinModification();
  m_clRepertoire.vVide();
  vLibereFluxEtranger();
  if (!m_bMultiVolume) vAccesFichier(false);
  m_clFichier.vFerme();
}

void CZVWinZip::vLibereFluxEtranger() {
  m_clFluxEtranger.vFerme();
  m_zip.vChangeFlux(&m_clFichier);
}

void CZVWinZip::vPrepareCreation(std::wstring sChemin, int64_t llDebut) {
  vLibereFluxEtranger();
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  m_clRepertoire.vVide();
  m_sChemin = std::move(sChemin);
  m_sFichierErreur = m_sChemin;
  m_bEcriture = 1;
  m_bMultiVolume = 0;
  m_nVolumes = 1;
  m_llDebut = llDebut;
}

int32_t CZVWinZip::nEcritArchiveVide(CPosixFile& clFlux, int64_t llDebut) {
  m_zip.vChangeFlux(&clFlux);
  m_zip.vChangeDecalage(llDebut);
  const bool bOk = clFlux.bChangeTaille(llDebut) && m_zip.nOuvre(sSysteme(m_sChemin), true) == kZipOk &&
                   m_zip.nEcritRepertoire(false, false) == kZipOk;
  return bOk ? 0 : kCodeCreation;
}

int32_t CZVWinZip::nCree(const wchar_t* pszChemin) {
  vPrepareCreation(pszChemin != nullptr ? pszChemin : L"", 0);
  if (!m_clFichier.bOuvre(sSysteme(m_sChemin), kAccesLectureEcriture, kCreationVide)) {
    return nErreur(kCodeCreation);
  }
  const int32_t nCode = nEcritArchiveVide(m_clFichier, 0);
  m_clFichier.vFerme();
  return nErreur(nCode);
}

int32_t CZVWinZip::nCreeDansFichier(CPosixFile& clFichier, int64_t llDebut) {
  const std::string sChemin = clFichier.sChemin();
  vPrepareCreation(sDepuisUtf8(sChemin.data(), sChemin.size()), llDebut);
  const bool bOuvertIci = !clFichier.bEstOuvert();
  // Created when missing but never truncated: the bytes in front of the
  // start offset are the caller's, only what follows them is replaced.
  if (bOuvertIci && !clFichier.bOuvre(sChemin, kAccesLectureEcriture, kCreationSiAbsent)) return nErreur(kCodeCreation);
  const int64_t llTaille = clFichier.llTaille();
  const int32_t nCode =
      llDebut >= 0 && llDebut <= llTaille ? nEcritArchiveVide(clFichier, llDebut) : kCodeCreation;
  m_zip.vChangeFlux(&m_clFichier);
  if (bOuvertIci) clFichier.vFerme();
  return nErreur(nCode);
}

int32_t CZVWinZip::nOuvre(const wchar_t* pszChemin, int32_t nOptions, int64_t llDebut) {
  vLibereFluxEtranger();
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  m_bOuvert = 0;
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierErreur = m_sChemin;
  m_bEcriture = nOptions & 1;
  m_llDebut = llDebut;
  const std::string sChemin = sSysteme(m_sChemin);
  if (!m_clFichier.bOuvre(sChemin, kAccesLecture)) return nErreur(kCodeAbsent);
  m_zip.vChangeDecalage(llDebut);
  if (m_zip.nOuvre(sChemin, false) != kZipOk) {
    m_clFichier.vFerme();
    return nErreur(kCodeEndommage);
  }
  m_bMultiVolume = m_zip.bMultiDisque() ? 1 : 0;
  m_nVolumes = m_bMultiVolume ? static_cast<int32_t>(m_zip.nDisque()) + 1 : 1;
  m_clFichier.vFerme();
  vAccesFichier(true);
  m_bOuvert = 1;
  return nErreur(nChargeCatalogue());
}

int32_t CZVWinZip::nOuvreDansFichier(CPosixFile& clFichier, int32_t nOptions, int64_t llDebut) {
  vLibereFluxEtranger();
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  m_bOuvert = 0;
  const std::string sChemin = clFichier.sChemin();
  m_sChemin = sDepuisUtf8(sChemin.data(), sChemin.size());
  m_sFichierErreur = m_sChemin;
  m_bEcriture = nOptions & 1;
  m_llDebut = llDebut;
  const bool bOuvertIci = !clFichier.bEstOuvert();
  if (bOuvertIci && !clFichier.bOuvre(sChemin, m_bEcriture ? kAccesLectureEcriture : kAccesLecture)) {
    return nErreur(kCodeAbsent);
  }
  // A failed open leaves the caller's file as it was given.
  auto echec = [&](int32_t nCode) {
    vLibereFluxEtranger();
    if (bOuvertIci) clFichier.vFerme();
    return nErreur(nCode);
  };
  if (!m_clFluxEtranger.bDuplique(clFichier)) return echec(kCodeAbsent);
  // A file the caller opened for reading only refuses changes up front
  // (102) rather than failing halfway through one.
  if (!m_clFluxEtranger.bEcritureAutorisee()) m_bEcriture = 0;
  m_zip.vChangeFlux(&m_clFluxEtranger);
  m_zip.vChangeDecalage(llDebut);
  if (m_zip.nOuvre(sChemin, false) != kZipOk) return echec(kCodeEndommage);
  m_bMultiVolume = 0;
  m_nVolumes = 1;
  m_bOuvertEcriture = m_bEcriture;
  m_bOuvert = 1;
  return nErreur(nChargeCatalogue());
}

int32_t CZVWinZip::nChargeCatalogue() {
  CPosixFile& clFlux = *m_zip.pFlux();
  const bool bOuvrait = !clFlux.bEstOuvert();
  if (bOuvrait && !clFlux.bOuvre(sSysteme(m_sChemin), kAccesLecture)) return kCodeCreation;
  m_clRepertoire.vVide();
  const wchar_t* pszMotDePasse = m_zip.pszMotDePasse();
  for (int i = 0; i < m_zip.nNombreEntrees(); ++i) {
    const stFICZIP& e = m_zip.Entree(i);
    const size_t nSeparateur = e.sNom.rfind(L'/');
    if (e.sNom.empty()) continue;
    // A name ending in "/" is a directory, whatever attributes the tool
    // that wrote it gave.
    int32_t nAttributs = static_cast<int32_t>(e.nAttributs);
    if (nSeparateur + 1 == e.sNom.size()) nAttributs |= kAttributRepertoire;
    stDateArchive stDate;
    zvzip::bDateDOSVersDate(e.nDateHeure, stDate);
    auto pEntree = std::make_unique<CRepEntree>();
    const uint64_t llStockee = e.bChiffre && e.llTailleStockee >= kEnteteChiffre ? e.llTailleStockee - kEnteteChiffre
                                                                                : e.llTailleStockee;
    pEntree->bInitValeurs(e.sNom, e.llTailleOrigine, llStockee, stDate, stDate, stDate, nAttributs, 0, 0, 0);
    if (e.bChiffre) pEntree->vChangeMotDePasse(1, kProtectionEmpreinte, pszMotDePasse);
    m_clRepertoire.bAjouteEntree(std::move(pEntree));
  }
  vClasseEntrees();
  if (bOuvrait) clFlux.vFerme();
  return 0;
}

void CZVWinZip::vAccesFichier(bool bOuvre) {
  if (m_bEcriture) {
    vAccesFichierEcriture(bOuvre);
  } else {
    vAccesFichierLecture(bOuvre);
  }
}

void CZVWinZip::vAccesFichierLecture(bool bOuvre) {
  // A foreign stream stays open for as long as the object holds it.
  if (bFluxEtranger()) return;
  m_clFichier.vFerme();
  if (bOuvre) m_clFichier.bOuvre(sSysteme(m_sChemin), kAccesLecture);
}

void CZVWinZip::vAccesFichierEcriture(bool bOuvre) {
  if (bFluxEtranger()) {
    m_bOuvertEcriture = bOuvre && m_bEcriture;
    return;
  }
  if (!bOuvre) {
    if (m_bOuvertEcriture) m_clFichier.vFerme();
    m_bOuvertEcriture = 0;
    return;
  }
  if (m_bOuvertEcriture && m_clFichier.bEstOuvert()) return;
  m_clFichier.vFerme();
  if (m_clFichier.bOuvre(sSysteme(m_sChemin), kAccesLectureEcriture)) {
    m_bOuvertEcriture = 1;
    return;
  }
  m_bEcriture = 0;
  m_clFichier.bOuvre(sSysteme(m_sChemin), kAccesLecture);
}

int32_t CZVWinZip::nVerifieModifiable() {
  if (!m_bOuvert) return kCodeFermee;
  if (m_bMultiVolume) return kCodeMultiVolume;
  if (!m_bEcriture) return kCodeLectureSeule;
  vAccesFichierEcriture(true);
  return m_bOuvertEcriture ? 0 : kCodeReouverture;
}

int32_t CZVWinZip::nDebutModification() { return 0; }

int32_t CZVWinZip::nFinModification() {
  if (m_bOuvert && !m_bMultiVolume && m_bOuvertEcriture) m_zip.nEcritRepertoire(false, false);
  return 0;
}

int64_t CZVWinZip::nTailleFichierArchive() { return m_zip.llTailleEstimee(); }

unsigned char* CZVWinZip::pTampon(size_t nTaille) {
  if (m_tampon.size() < nTaille) {
    try {
      m_tampon.resize(nTaille);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return m_tampon.data();
}

void CZVWinZip::AjouteAuCatalogue(const std::wstring& sNom, const stDateArchive& stCreation,
                                  const stDateArchive& stModification, const stDateArchive& stAcces) {
  const stFICZIP& e = m_zip.Entree(m_zip.nNombreEntrees() - 1);
  const uint64_t llStockee = e.bChiffre && e.llTailleStockee >= kEnteteChiffre ? e.llTailleStockee - kEnteteChiffre
                                                                              : e.llTailleStockee;
  auto pEntree = std::make_unique<CRepEntree>();
  pEntree->bInitValeurs(sNom, e.llTailleOrigine, llStockee, stCreation, stModification, stAcces,
                        static_cast<int32_t>(e.nAttributs), 0, 0, 0);
  if (e.bChiffre) pEntree->vChangeMotDePasse(1, kProtectionEmpreinte, m_zip.pszMotDePasse());
  m_clRepertoire.bAjouteEntree(std::move(pEntree));
}

template <class FLit>
int32_t CZVWinZip::nCompresse(const std::string& sSource, const std::wstring& sNom, uint64_t llTaille,
                              bool bEcritTout, CJaugeZip* pclJauge, FLit fLit) {
  unsigned char* pMorceau = pTampon(kTailleMorceau);
  if (pMorceau == nullptr) return kCodeMemoire;
  // Changing at once: the directory's bytes are kept (for a file) and the
  // file is cut behind the entry data; every failure below writes a
  // directory again.
  if (bEcritTout && m_zip.nMemoriseRepertoire(false, !sSource.empty()) != kZipOk) return kCodeCreation;
  auto echec = [&](int32_t nCode) {
    if (bEcritTout) m_zip.nEcritRepertoire(false, false);
    return nCode;
  };
  if (const int32_t nCode = nCodeDeMoteur(m_zip.nDebutAjout(sSource, sNom, llTaille)); nCode != 0) return echec(nCode);
  const uint64_t nMorceaux = (llTaille + kTailleMorceau - 1) / kTailleMorceau;
  int32_t nCode = 0;
  bool bComplet = true;
  int32_t nPourcentage = 0;
  uint64_t llLus = 0;
  for (uint64_t i = 0; i < nMorceaux; ++i) {
    // Never more than the size announced: a read past it would only meet
    // the end of the file, one more call for every entry.
    const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(kTailleMorceau, llTaille - llLus));
    size_t nLu = 0;
    if (!fLit(pMorceau, nDemande, nLu)) {
      nCode = kCodeLectureSource;
      bComplet = false;
      break;
    }
    if (nLu == 0) break;  // the source shrank since its size was read
    llLus += nLu;
    if (!m_zip.bEcritDonnees(pMorceau, nLu)) {
      nCode = kCodeCreation;
      bComplet = false;
      break;
    }
    nPourcentage = static_cast<int32_t>((i + 1) * 100 / nMorceaux);
    if (!CJaugeZip::bAvance(pclJauge, nPourcentage, -1)) {
      nCode = kCodeArretAjout;
      bComplet = false;
      break;
    }
  }
  // An empty source (or one that shrank) still ends at 100 %; the stop is
  // asked while the entry can still be abandoned, so the archive stays whole.
  if (bComplet && nPourcentage < 100 && !CJaugeZip::bAvance(pclJauge, 100, -1)) {
    nCode = kCodeArretAjout;
    bComplet = false;
  }
  if (!bComplet) {
    m_zip.nFermeEntree(false, false);
    return echec(nCode);
  }
  if (m_zip.nFermeEntree(false, true) != kZipOk) return echec(kCodeCreation);
  // The directory behind the new entry: the saved one plus its header, or
  // all of it after a buffer.
  if (bEcritTout && m_zip.nEcritRepertoire(false, !sSource.empty()) != kZipOk) return kCodeCreation;
  return 0;
}

int32_t CZVWinZip::nAjouteFichier(const wchar_t* pszFichier, const wchar_t* pszChemin, int32_t, bool bEcritTout,
                                  CJaugeZip* pclJauge) {
  std::wstring sNom = sNomNormalise(pszChemin);
  if (!sNom.empty() && sNom[0] == L'/') sNom.erase(0, 1);
  m_sFichierErreur = pszFichier != nullptr ? pszFichier : L"";
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  if (m_sFichierErreur.empty() || sNom.empty()) return nErreur(kCodeAbsent);
  // The archive itself, by name or through another path to it, would grow
  // while it is read.
  if (CTString(pszFichier).bEgalSansCasseNiAccent(m_sChemin.c_str()) || bEstFichierArchive(pszFichier)) {
    return nErreur(kCodeArchiveElleMeme);
  }
  if (m_clRepertoire.bContientEntree(sNom)) return nErreur(kCodeExisteDeja);
  const std::string sSource = sSysteme(m_sFichierErreur);
  struct stat st {};
  if (::stat(sSource.c_str(), &st) != 0) return nErreur(kCodeAbsent);
  const stDateArchive stCreation = stDateUnix(st.st_ctime);
  const stDateArchive stModification = stDateUnix(st.st_mtime);
  const stDateArchive stAcces = stDateUnix(st.st_atime);
  if (S_ISDIR(st.st_mode)) {
    if (m_zip.nAjouteRepertoire(sSource, sNom) != kZipOk) return nErreur(kCodeRepertoireMoteur);
    std::wstring sNomRepertoire = sNom;
    if (sNomRepertoire.back() != L'/') sNomRepertoire += L'/';
    AjouteAuCatalogue(sNomRepertoire, stCreation, stModification, stAcces);
    return nErreur(0);
  }
  CPosixFile clSource;
  if (!clSource.bOuvre(sSource, kAccesLecture)) {
    return nErreur(errno == EACCES || errno == EBUSY ? kCodeLectureSource : kCodeCreation);
  }
  const int64_t llTaille = clSource.llTaille();
  if (llTaille < 0) return nErreur(kCodeLectureSource);
  const int32_t nCode = nCompresse(sSource, sNom, static_cast<uint64_t>(llTaille), bEcritTout, pclJauge,
                                   [&](void* p, size_t n, size_t& nLu) { return clSource.bLit(p, n, nLu); });
  if (nCode != 0) return nErreur(nCode);
  AjouteAuCatalogue(sNom, stCreation, stModification, stAcces);
  return nErreur(0);
}

int32_t CZVWinZip::nAjouteBuffer(const void* pDonnees, uint64_t nTaille, const wchar_t* pszNom, int32_t,
                                 bool bEcritTout, CJaugeZip* pclJauge) {
  std::wstring sNom = sNomNormalise(pszNom);
  if (!sNom.empty() && sNom[0] == L'/') sNom.erase(0, 1);
  m_sFichierErreur = sNom;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  if (sNom.empty() || (pDonnees == nullptr && nTaille != 0)) return nErreur(kCodeAbsent);
  if (m_clRepertoire.bContientEntree(sNom)) return nErreur(kCodeExisteDeja);
  uint64_t llLu = 0;
  const int32_t nCode = nCompresse("", sNom, nTaille, bEcritTout, pclJauge, [&](void* p, size_t n, size_t& nLu) {
    nLu = static_cast<size_t>(std::min<uint64_t>(n, nTaille - llLu));
    std::memcpy(p, static_cast<const unsigned char*>(pDonnees) + llLu, nLu);
    llLu += nLu;
    return true;
  });
  if (nCode != 0) return nErreur(nCode);
  const stDateArchive stDate = stMaintenant();
  AjouteAuCatalogue(sNom, stDate, stDate, stDate);
  return nErreur(0);
}

int32_t CZVWinZip::nCopieEntree(int nDescripteur, uint64_t llTaille, uint64_t& llEcrits, CLectureVolumes& clVolumes,
                                CJaugeZip* pclJauge) {
  unsigned char* pBloc = pTampon(kTailleBlocExtraction);
  if (pBloc == nullptr) return kCodeMemoire;
  llEcrits = 0;
  while (llEcrits < llTaille) {
    size_t nProduits = 0;
    if (const int32_t nCode = clVolumes.nLit(pBloc, kTailleBlocExtraction, nProduits); nCode != 0) return nCode;
    nProduits = static_cast<size_t>(std::min<uint64_t>(nProduits, llTaille - llEcrits));
    size_t nFait = 0;
    while (nFait < nProduits) {
      const ssize_t n = ::write(nDescripteur, pBloc + nFait, nProduits - nFait);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno == ENOSPC ? kCodeDisquePlein : kCodeEcriture;
      }
      nFait += static_cast<size_t>(n);
    }
    llEcrits += nProduits;
    if (!CJaugeZip::bAvance(pclJauge, static_cast<int32_t>(llEcrits * 100 / llTaille), -1)) {
      return kCodeArretProgression;
    }
  }
  return 0;
}

int32_t CZVWinZip::nExtraitFichier(const wchar_t* pszNom, const wchar_t* pszDestination, pfnQUESTIONVOLUME pfnQuestion,
                                   void* pDonnees, int64_t, int32_t, uint32_t nDrapeaux, CJaugeZip* pclJauge) {
  vSupprimeSiRemplace(nDrapeaux, pszDestination);
  m_sFichierErreur = pszDestination != nullptr ? pszDestination : L"";
  if (!m_bOuvert) return nErreur(kCodeFermee);
  const std::wstring sNom = sNomNormalise(pszNom);
  const int nPosition = m_clRepertoire.nPositionEntree(sNom);
  if (nPosition < 0) return nErreur(kCodeAbsent);
  vCompteExtractionUnitaire();
  const CRepEntree& entree = *m_clRepertoire.pEntree(nPosition);
  const std::string sDestination = sSysteme(m_sFichierErreur);
  const bool bRepertoire = (entree.m_nAttributs & kAttributRepertoire) != 0;

  if (entree.m_llTaille == 0) {
    if (bRepertoire) {
      if (m_sFichierErreur.empty()) return nErreur(0);
      if (nOuvreDestination(pszDestination, true) != 0) return nErreur(kCodeCreation);
      PoseDateRepertoire(sDestination, entree.m_stModification);
    } else {
      const int nDescripteur = nOuvreDestination(pszDestination, false);
      if (nDescripteur < 0) return nErreur(kCodeCreation);
      PoseDate(nDescripteur, entree.m_stModification);
      ::close(nDescripteur);
    }
    return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : kCodeArretProgression);
  }

  // Without a password an encrypted entry cannot be right; the format's
  // check byte alone would let one try in 256 through.
  if (entree.m_nMotDePasse != 0 && *m_zip.pszMotDePasse() == 0) return nErreur(kCodeMotDePasse);
  if (!m_clFichier.bEstOuvert()) vAccesFichier(true);
  if (m_zip.nChercheNom(sNom, (nDrapeaux & 0x8000) != 0) != kZipOk) return nErreur(kCodeMoteur);
  CLectureVolumes clVolumes(*this, pfnQuestion, pDonnees);
  if (const int32_t nCode = clVolumes.nDebut(); nCode != 0) return nErreur(nCode);
  if (const int nMoteur = m_zip.nOuvreEntree(); nMoteur != kZipOk) {
    return nErreur(nCodeDeMoteur(nMoteur));
  }
  const int nDescripteur = nOuvreDestination(pszDestination, false);
  if (nDescripteur < 0) {
    m_zip.nFermeEntree(true, false);
    return nErreur(kCodeCreation);
  }
  uint64_t llEcrits = 0;
  int32_t nCode = nCopieEntree(nDescripteur, entree.m_llTaille, llEcrits, clVolumes, pclJauge);
  if (m_zip.nFermeEntree(true, false) != kZipOk && nCode == 0) nCode = kCodeLecture;
  // Read-only entries stay read-only; the others keep the mode the file was
  // created with (the user's umask applies).
  if (static_cast<uint32_t>(entree.m_nAttributs) >= 0xFFFFFFFEu) ::fchmod(nDescripteur, 0444);
  if (nCode == 0 && !bRepertoire) PoseDate(nDescripteur, entree.m_stModification);
  if (::close(nDescripteur) != 0 && nCode == 0) nCode = errno == ENOSPC ? kCodeDisquePlein : kCodeEcriture;
  if (nCode != 0) return nErreur(nCode);
  if (llEcrits != entree.m_llTaille) return nErreur(kCodeEndommage);
  return nErreur(CJaugeZip::bAvance(pclJauge, 100, -1) ? 0 : kCodeArretProgression);
}

int32_t CZVWinZip::nExtraitFichierMemoire(const wchar_t* pszNom, CSimpleBuffer& clTampon, pfnQUESTIONVOLUME pfnQuestion,
                                          void* pDonnees, CJaugeZip* pclJauge) {
  m_sFichierErreur = pszNom != nullptr ? pszNom : L"";
  if (!m_bOuvert) return nErreur(kCodeFermee);
  const std::wstring sNom = sNomNormalise(pszNom);
  const int nPosition = m_clRepertoire.nPositionEntree(sNom);
  if (nPosition < 0) return nErreur(kCodeAbsent);
  vCompteExtractionUnitaire();
  const uint64_t llTaille = m_clRepertoire.pEntree(nPosition)->m_llTaille;
  clTampon.vSetTaille(0);
  if (llTaille == 0) return nErreur(0);
  if (m_clRepertoire.pEntree(nPosition)->m_nMotDePasse != 0 && *m_zip.pszMotDePasse() == 0) {
    return nErreur(kCodeMotDePasse);
  }
  if (!m_clFichier.bEstOuvert()) vAccesFichier(true);
  if (m_zip.nChercheNom(sNom, false) != kZipOk) return nErreur(kCodeMoteur);
  const stFICZIP& e = *m_zip.pEntreeCourante();
  // The size is the archive's claim: it must be one the stored bytes can
  // give before anything that large is reserved.
  if (e.llTailleOrigine != llTaille || llTaille / kRapportDeflateMax > e.llTailleStockee) {
    return nErreur(kCodeEndommage);
  }
  if (llTaille > SIZE_MAX) return nErreur(kCodeMemoire);
  CLectureVolumes clVolumes(*this, pfnQuestion, pDonnees);
  if (const int32_t nCodeVolume = clVolumes.nDebut(); nCodeVolume != 0) return nErreur(nCodeVolume);
  if (const int nMoteur = m_zip.nOuvreEntree(); nMoteur != kZipOk) {
    return nErreur(nCodeDeMoteur(nMoteur));
  }
  clTampon.vSetTaille(llTaille);
  if (clTampon.nGetTaille() != llTaille) {
    m_zip.nFermeEntree(true, false);
    return nErreur(kCodeMemoire);
  }
  auto* p = static_cast<unsigned char*>(clTampon.pGetDonnees());
  uint64_t llLu = 0;
  int32_t nCode = 0;
  // Block by block, as to a file: the progress procedure sees each one
  // and can stop the extraction.
  while (llLu < llTaille) {
    size_t nProduits = 0;
    const size_t nDemande = static_cast<size_t>(std::min<uint64_t>(kTailleBlocExtraction, llTaille - llLu));
    nCode = clVolumes.nLit(p + llLu, nDemande, nProduits);
    if (nCode != 0) break;
    llLu += nProduits;
    if (llLu < llTaille && !CJaugeZip::bAvance(pclJauge, static_cast<int32_t>(llLu * 100 / llTaille), -1)) {
      nCode = kCodeArretProgression;
      break;
    }
  }
  if (m_zip.nFermeEntree(true, false) != kZipOk && nCode == 0) nCode = kCodeLecture;
  if (nCode == 0 && !CJaugeZip::bAvance(pclJauge, 100, -1)) nCode = kCodeArretProgression;
  if (nCode != 0) clTampon.vSetTaille(0);
  return nErreur(nCode);
}

int32_t CZVWinZip::nSupprimeFichier(const wchar_t* pszNom) {
  const std::wstring sNom = sNomNormalise(pszNom);
  m_sFichierErreur = sNom;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  const int nPosition = m_clRepertoire.nPositionEntree(sNom);
  if (nPosition < 0 || !m_zip.bSupprime(sNom)) return nErreur(kCodeMoteur);
  m_clRepertoire.vSupprimeEntree(nPosition);
  return nErreur(0);
}

int32_t CZVWinZip::nSupprimeTout() {
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  if (bFluxEtranger()) {
    // The file is the caller's: only the archive behind its bytes goes.
    m_clRepertoire.vVide();
    const int32_t nCode = nEcritArchiveVide(m_clFluxEtranger, std::max(m_llDebut, m_zip.llDecalage()));
    if (nCode != 0) m_bOuvert = 0;
    return nErreur(nCode);
  }
  m_clFichier.vFerme();
  m_bOuvertEcriture = 0;
  const std::wstring sChemin = m_sChemin;
  if (::unlink(sSysteme(sChemin).c_str()) != 0) {
    vAccesFichier(true);
    return nErreur(kCodeCreation);
  }
  m_clRepertoire.vVide();
  if (const int32_t nCode = nCree(sChemin.c_str()); nCode != 0) {
    m_bOuvert = 0;
    return nCode;
  }
  return nOuvre(sChemin.c_str(), 1, 0);
}

int32_t CZVWinZip::nSupprimeListe(const wchar_t* pszListe, CJaugeZip* pclJauge) {
  std::vector<std::wstring> noms;
  int32_t nLignes = 0;
  PourChaqueNom(pszListe, [&](const std::wstring& sLigne) {
    ++nLignes;
    std::wstring sNom = sNomNormalise(sLigne.c_str());
    if (m_clRepertoire.bContientEntree(sNom)) noms.push_back(std::move(sNom));
  });
  if (noms.empty()) return nErreur(kCodeReouverture);
  CJaugeZip::vNombreEtapes(pclJauge, nLignes + 1);
  // A name that fails does not stop the others; the progress procedure can.
  for (const std::wstring& sNom : noms) {
    CJaugeZip::vTexte(pclJauge, sNom.c_str());
    nSupprimeFichier(sNom.c_str());
    if (!CJaugeZip::bAvance(pclJauge, 100, -1)) return nErreur(kCodeArretProgression);
  }
  return nErreur(0);
}

int32_t CZVWinZip::nRenommeEntree(int32_t nIndice, const wchar_t* pszNom, bool) {
  std::wstring sNouveau = sNomNormalise(pszNom);
  m_sFichierErreur = sNouveau;
  if (const int32_t nCode = nVerifieModifiable(); nCode != 0) return nErreur(nCode);
  CRepEntree* pEntree = m_clRepertoire.pEntree(nIndice - 1);
  if (nIndice < 1 || pEntree == nullptr) return nErreur(kCodeIndice);
  if (pEntree->m_nMotDePasse != 0) return nErreur(kCodeRenommageChiffre);
  const std::wstring sAncien = pEntree->m_sNom;
  if (sNouveau.empty()) return nErreur(kCodeAbsent);
  const int nExistant = m_clRepertoire.nPositionEntree(sNouveau);
  if (nExistant >= 0 && nExistant != nIndice - 1) return nErreur(kCodeExisteDeja);
  const int nMoteur = m_zip.nRenomme(sAncien, sNouveau);
  if (nMoteur != kZipOk) return nErreur(nCodeDeMoteur(nMoteur));
  m_clRepertoire.bRenommeEntree(nIndice - 1, sNouveau);
  return nErreur(0);
}

int32_t CZVWinZip::nChercheEntree(const wchar_t* pszNom) {
  return m_clRepertoire.nPositionEntree(sNomNormalise(pszNom));
}

int32_t CZVWinZip::nChangeMotDePasse(const wchar_t* pszMotDePasse) {
  // A refused password leaves none set: the refusal must be seen, or the
  // following entries would go in unprotected.
  return nErreur(m_zip.bChangeMotDePasse(pszMotDePasse != nullptr ? pszMotDePasse : L"") ? 0 : kCodeMotDePasse);
}

int32_t CZVWinZip::nMotDePasse(std::wstring& sMotDePasse) {
  sMotDePasse = m_zip.pszMotDePasse();
  return 0;
}

int32_t CZVWinZip::nChangeNiveauCompression(int32_t nNiveau) {
  if (nNiveau < 0 || nNiveau > 9) return nErreur(kCodeNiveau);
  m_zip.vChangeNiveau(nNiveau);
  return nErreur(0);
}

int32_t CZVWinZip::nNiveauCompression() { return m_zip.nNiveau(); }

int32_t CZVWinZip::nChangeOptionsArchive(int32_t nOptions) {
  const int32_t nAvant = m_nOptions;
  m_nOptions = nOptions;
  m_zip.vChangeZip64((nOptions & kOptionZip64) != 0);
  return nAvant;
}

const wchar_t* CZVWinZip::pszExtensionVolume(int32_t nVolume) {
  if (nVolume == 0) {
    m_sExtensionVolume = L".ZIP";
  } else {
    wchar_t sz[16];
    std::swprintf(sz, 16, L".Z%02d", nVolume);
    m_sExtensionVolume = sz;
  }
  return m_sExtensionVolume.c_str();
}

void CZVWinZip::vChangeNomsUTF8(bool bUTF8) { m_zip.vChangeNomsUTF8(bUTF8); }
