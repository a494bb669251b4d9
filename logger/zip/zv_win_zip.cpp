#include "logger/zip/zv_win_zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>
#include <new>
#include <vector>

#include "archive/zip/extraction_sure.h"
#include "archive/zip/pages_code.h"

namespace {

constexpr size_t kTailleMorceau = 262144;

std::wstring sNomNormalise(const wchar_t* psz) {
  std::wstring s = psz != nullptr ? psz : L"";
  for (wchar_t& c : s) {
    if (c == L'\\') c = L'/';
  }
  if (!s.empty() && s[0] == L'/') s.erase(0, 1);
  return s;
}

// The same file through another path (a link, "..", another spelling).
bool bMemeFichier(const std::string& a, const std::string& b) {
  struct stat stA {};
  struct stat stB {};
  return ::stat(a.c_str(), &stA) == 0 && ::stat(b.c_str(), &stB) == 0 && stA.st_dev == stB.st_dev &&
         stA.st_ino == stB.st_ino;
}

// Another process holds a write lock on the file's second byte.
bool bVerrouilleeAilleurs(int nDescripteur) {
  struct flock st {};
  st.l_type = F_WRLCK;
  st.l_whence = SEEK_SET;
  st.l_start = 1;
  st.l_len = 1;
  if (::fcntl(nDescripteur, F_SETLK, &st) != 0) return true;
  st.l_type = F_UNLCK;
  ::fcntl(nDescripteur, F_SETLK, &st);
  return false;
}

}  // namespace

CZVWinZip::CZVWinZip() { m_zip.vChangeFlux(&m_fichier); }

CZVWinZip::~CZVWinZip() { Ferme(); }

void CZVWinZip::Ferme() {
  if (m_bFlux) m_zip.nFermeEntree(false, false);
  m_bFlux = false;
  m_fichier.vFerme();
  m_bOuvert = false;
  m_bEcriture = false;
}

uint32_t CZVWinZip::vnCree(const wchar_t* pszChemin) {
  Ferme();
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_sFichierCourant.clear();
  m_bEcriture = true;
  const std::string sChemin = sVersUtf8(m_sChemin);
  struct stat st {};
  if (::stat(sChemin.c_str(), &st) == 0) {
    const int n = ::open(sChemin.c_str(), O_WRONLY | O_CLOEXEC);
    if (n >= 0) {
      const bool bPris = bVerrouilleeAilleurs(n) && st.st_size > 1;
      ::close(n);
      if (bPris) return nResultat(kCreation);
    }
  }
  if (!m_fichier.bOuvre(sChemin, kAccesLectureEcriture, kCreationVide)) return nResultat(kCreation);
  m_zip.vChangeDecalage(0);
  const bool bOk = m_zip.nOuvre(sChemin, true) == kZipOk && m_zip.nEcritRepertoire(false, false) == kZipOk;
  m_fichier.vFerme();
  return nResultat(bOk ? 0 : kCreation);
}

uint32_t CZVWinZip::vnOuvre(const wchar_t* pszChemin, int32_t nMode, int64_t llUtilisateur) {
  Ferme();
  m_sChemin = pszChemin != nullptr ? pszChemin : L"";
  m_bEcriture = (nMode & 1) != 0;
  const std::string sChemin = sVersUtf8(m_sChemin);
  if (!m_fichier.bOuvre(sChemin, kAccesLecture)) return nResultat(kAbsent);
  m_llUtilisateur = llUtilisateur;
  m_zip.vChangeDecalage(0);
  if (m_zip.nOuvre(sChemin, false) != kZipOk) {
    m_fichier.vFerme();
    return nResultat(kIllisible);
  }
  m_fichier.vFerme();
  if (m_bEcriture && !m_fichier.bOuvre(sChemin, kAccesLectureEcriture)) m_bEcriture = false;
  if (!m_bEcriture && !m_fichier.bOuvre(sChemin, kAccesLecture)) return nResultat(kAbsent);
  m_bOuvert = true;
  return nResultat(0);
}

bool CZVWinZip::bPlein() const { return m_nZip64 == 0 && m_zip.nNombreEntrees() >= kMaxEntreesSansZip64; }

uint32_t CZVWinZip::nVerifieModifiable(const std::wstring& sNom) {
  if (!m_bOuvert) return kFermee;
  if (!m_bEcriture) return kLectureSeule;
  if (m_zip.nChercheNom(sNom, false) == kZipOk) return kExisteDeja;
  return 0;
}

uint32_t CZVWinZip::vnAjouteFichier(const wchar_t* pszSource, const wchar_t* pszNom, int32_t, int32_t bEcritRepertoire,
                                    int32_t) {
  const std::wstring sNom = sNomNormalise(pszNom);
  m_sFichierCourant = pszSource != nullptr ? pszSource : L"";
  if (!m_bOuvert) return nResultat(kFermee);
  if (!m_bEcriture) return nResultat(kLectureSeule);
  const std::string sSource = sVersUtf8(m_sFichierCourant);
  if (::wcscasecmp(m_sFichierCourant.c_str(), m_sChemin.c_str()) == 0 || bMemeFichier(sSource, sVersUtf8(m_sChemin)))
    return nResultat(kElleMeme);
  if (m_zip.nChercheNom(sNom, false) == kZipOk) return nResultat(kExisteDeja);
  if (m_sFichierCourant.empty() || sNom.empty()) return nResultat(kAbsent);
  struct stat st {};
  if (::stat(sSource.c_str(), &st) != 0) return nResultat(kAbsent);
  if (S_ISDIR(st.st_mode)) return nResultat(m_zip.nAjouteRepertoire(sSource, sNom) == kZipOk ? 0 : kRepertoire);
  CPosixFile source;
  if (!source.bOuvre(sSource, kAccesLecture)) return nResultat(kCreation);
  const int64_t llTaille = source.llTaille();
  if (llTaille < 0) return nResultat(kCreation);
  const bool bRepertoire = bEcritRepertoire == 1;
  // The directory's bytes are kept and the file cut behind the entry data:
  // the new entry replaces the directory, which is written again after it.
  if (bRepertoire && m_zip.nMemoriseRepertoire(false, true) != kZipOk) return nResultat(kCreation);
  auto echec = [&](uint32_t nCode) {
    if (bRepertoire) m_zip.nEcritRepertoire(false, false);
    return nResultat(nCode);
  };
  if (bPlein()) return echec(kRepertoire);
  if (m_zip.nDebutAjout(sSource, sNom, static_cast<uint64_t>(llTaille)) != kZipOk) return echec(kCreation);
  std::vector<unsigned char> morceau;
  try {
    morceau.resize(kTailleMorceau);
  } catch (const std::bad_alloc&) {
    m_zip.nFermeEntree(false, false);
    return echec(kCreation);
  }
  for (uint64_t llLus = 0; llLus < static_cast<uint64_t>(llTaille);) {
    size_t nLu = 0;
    if (!source.bLit(morceau.data(), morceau.size(), nLu) || (nLu > 0 && !m_zip.bEcritDonnees(morceau.data(), nLu))) {
      m_zip.nFermeEntree(false, false);
      return echec(kCreation);
    }
    if (nLu == 0) break;  // the source shrank since its size was read
    llLus += nLu;
  }
  if (m_zip.nFermeEntree(false, true) != kZipOk) return echec(kCreation);
  if (bRepertoire && m_zip.nEcritRepertoire(false, true) != kZipOk) return nResultat(kCreation);
  return nResultat(0);
}

uint32_t CZVWinZip::vnSetNiveauCompression(int32_t nNiveau) {
  if (nNiveau < 0 || nNiveau > 9) return nResultat(kNiveau);
  m_zip.vChangeNiveau(nNiveau);
  return nResultat(0);
}

uint32_t CZVWinZip::vnGetNiveauCompression(int32_t* pnNiveau) {
  if (pnNiveau != nullptr) *pnNiveau = m_zip.nNiveau();
  return nResultat(0);
}

int32_t CZVWinZip::vnSetModeZip64(int32_t nZip64) {
  const int32_t nAvant = m_nZip64;
  m_nZip64 = nZip64;
  m_zip.vChangeZip64(nZip64 != 0);
  return nAvant;
}

uint32_t CZVWinZip::nDebutEntree(const wchar_t* pszNom) {
  const std::wstring sNom = sNomNormalise(pszNom);
  m_sFichierCourant.clear();
  if (const uint32_t n = nVerifieModifiable(sNom); n != 0) return nResultat(n);
  if (m_bFlux || sNom.empty()) return nResultat(kCreation);
  if (!m_fichier.bEstOuvert() && !m_fichier.bOuvre(sVersUtf8(m_sChemin), kAccesLectureEcriture))
    return nResultat(kReouverture);
  if (m_zip.nMemoriseRepertoire(false, false) != kZipOk) return nResultat(kCreation);
  if (bPlein() || m_zip.nDebutAjout("", sNom, 0) != kZipOk) {
    m_zip.nEcritRepertoire(false, false);
    return nResultat(kCreation);
  }
  m_bFlux = true;
  return nResultat(0);
}

uint32_t CZVWinZip::nEcritEntree(const void* pDonnees, size_t nLongueur) {
  if (!m_bFlux) return nResultat(kCreation);
  if (nLongueur == 0) return nResultat(0);
  return nResultat(m_zip.bEcritDonnees(pDonnees, nLongueur) ? 0 : kCreation);
}

uint32_t CZVWinZip::nFinEntree(const wchar_t*) {
  if (!m_bFlux) return nResultat(kCreation);
  m_bFlux = false;
  const bool bOk = m_zip.nFermeEntree(false, true) == kZipOk;
  // Written again in every case: a failed entry has left the table.
  const bool bRepertoire = m_zip.nEcritRepertoire(false, false) == kZipOk;
  return nResultat(bOk && bRepertoire ? 0 : kCreation);
}

uint32_t CZVWinZip::nExtraitEntreeSous(int32_t i, const wchar_t* pszDestination) {
  m_sFichierCourant = pszDestination != nullptr ? pszDestination : L"";
  if (!m_bOuvert) return nResultat(kFermee);
  if (i < 0 || i >= m_zip.nNombreEntrees()) return nResultat(kAbsent);
  // Sequential calls move the cursor by one; any other order starts over.
  if (i > 0 && m_zip.nIndiceCourant() == i - 1) m_zip.nEntreeSuivante();
  if (m_zip.nIndiceCourant() != i && m_zip.nPremiereEntree() == kZipOk) {
    while (m_zip.nIndiceCourant() < i && m_zip.nEntreeSuivante() == kZipOk) {
    }
  }
  if (m_zip.nIndiceCourant() != i) return nResultat(kAbsent);
  return nResultat(static_cast<uint32_t>(nExtraitCourantSous(m_zip, sVersUtf8(m_sFichierCourant))));
}
