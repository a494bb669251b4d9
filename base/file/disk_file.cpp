#include "base/file/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base/component/component_definition.h"
#include "base/error/xerror.h"
#include "base/format/wide_format.h"
#include "base/string/text_helpers.h"
#include "base/string/xystring.h"

namespace {

constexpr uint32_t kMessageSynchronisation = 28001;
constexpr uint32_t kMessageOuvertureSiAbsent = 28002;
constexpr uint32_t kMessageLecture = 28003;
constexpr uint32_t kMessageTroncature = 28004;
constexpr uint32_t kMessagePositionnement = 28005;
constexpr uint32_t kMessageEcriture = 28008;
constexpr uint32_t kMessageOuvertureExistant = 28139;
constexpr uint32_t kMessageOuvertureVide = 28140;
constexpr uint32_t kMessageVerrou = 28145;
constexpr uint32_t kMessageDeverrou = 28146;

constexpr uint32_t kBlocCopieFichier = 64 * 1024;
// The largest single transfer of the system: a result of exactly this size
// says nothing about the end of the file.
constexpr ssize_t kTransfertMax = 0x7FFFF000;
constexpr uint32_t kCapaciteMinCache = 16384;

const wchar_t kDetailHandle[] = L"##(IXStream)-Handle=<%p>##";

void* pHandle(int32_t nDescripteur) { return reinterpret_cast<void*>(static_cast<intptr_t>(nDescripteur)); }

bool bEstRefusDeVerrou(int nErrno) { return nErrno == EAGAIN || nErrno == EACCES || nErrno == EDEADLK; }

// Locks belong to the open file description, not to the process: closing
// another descriptor of the same file (a probe, a second reader) never drops
// them, and two opens of one file in the same process exclude each other as
// two processes do. They still exclude the process-owned locks that other
// programs take on the file, in both directions.
bool bVerrouPlage(int32_t nDescripteur, bool bAttend, short nType, int64_t llOffset, int64_t llLongueur) {
  const int nCommande = bAttend ? F_OFD_SETLKW : F_OFD_SETLK;
  struct flock st {};  // l_pid must stay 0 for these commands
  st.l_type = nType;
  st.l_whence = SEEK_SET;
  st.l_start = llOffset;
  st.l_len = llLongueur;
  for (;;) {
    if (fcntl(nDescripteur, nCommande, &st) == 0) return true;
    if (errno != EINTR) return false;
  }
}

uint32_t nMessageOuverture(int32_t nCreation) {
  switch (nCreation) {
    case kCreationExistant: return kMessageOuvertureExistant;
    case kCreationSiAbsent: return kMessageOuvertureSiAbsent;
    case kCreationVide: return kMessageOuvertureVide;
    default: return 0;
  }
}

}  // namespace

CDiskFile::~CDiskFile() {
  vFerme();
  std::free(m_pszNomAffiche);
}

const wchar_t* CDiskFile::pszNomMontre() const {
  return m_pszNomAffiche != nullptr ? m_pszNomAffiche : pszTexteTamponChemin(m_stNom);
}

void CDiskFile::SignaleEchec(int32_t nErrno, uint32_t nMessage) {
  SignaleEchecDetails(nErrno, nMessage, nullptr);
}

void CDiskFile::SignaleEchecDetails(int32_t nErrno, uint32_t nMessage, const wchar_t* pszDetail, ...) {
  PrepareErreurFichier(*m_pclErreur, nErrno);
  m_pclErreur->AjouteDetailFormate(kDetailHandle, pHandle(m_nDescripteur));
  if (pszDetail != nullptr) {
    va_list args;
    va_start(args, pszDetail);
    wchar_t szDetail[512];
    if (nFormateTexteV(szDetail, 512, pszDetail, args) >= 0) m_pclErreur->AjouteDetail(szDetail);
    va_end(args);
  }
  if (nMessage != 0) m_pclErreur->AjouteMessageRessource(&gstInfoModule, nMessage, pszNomMontre());
  m_pclErreur->AjouteInfo(1, pszNomMontre());
}

bool CDiskFile::vbOuvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                        uint32_t dwOptions, int32_t* pbCree) {
  // Opening again without closing first would leak the descriptor.
  if (m_nDescripteur != -1) vFerme();
  m_pclErreur->Efface();
  if (pbCree != nullptr) *pbCree = 0;
  if (pszChemin != nullptr && pszChemin[0] != 0 && pszChemin != pszTexteTamponChemin(m_stNom)) {
    bAffecteTamponCheminNormalise(m_stNom, pszChemin, false);
    SeparateursSlashTamponChemin(m_stNom);
  }
  int nFlags = nAcces == -1 ? O_NONBLOCK : (nAcces | O_NONBLOCK);
  bool bRepertoire = false;
  if ((dwOptions & kOptionRepertoire) != 0 && bEstRepertoire(pszTexteTamponChemin(m_stNom))) {
    nFlags = O_DIRECTORY;
    bRepertoire = true;
  }
  if ((dwOptions & kOptionSynchrone) != 0) nFlags |= O_DSYNC;
  bool bCreer = false;
  if (nCreation != kCreationSiAbsent) nFlags |= nCreation;
  // Emptying waits for the lock: the file is opened whole, locked, and only
  // then truncated, so that a file another process holds is never emptied.
  const bool bTronquer = !bRepertoire && (nFlags & O_TRUNC) != 0;
  const CCheminSysteme clChemin(pszTexteTamponChemin(m_stNom));
  int32_t nDescripteur = -1;
  int nErrno = ENOMEM;
  if (clChemin.bValide()) {
    const int nFlagsOpen = (nFlags & ~O_TRUNC) | O_CLOEXEC;
    if (nCreation == kCreationSiAbsent) {
      nDescripteur = open(clChemin.psz(), nFlagsOpen, 0666);
      if (nDescripteur == -1) {
        nFlags |= O_CREAT;
        nDescripteur = open(clChemin.psz(), nFlagsOpen | O_CREAT, 0666);
        bCreer = nDescripteur != -1;
      }
    } else {
      nDescripteur = open(clChemin.psz(), nFlagsOpen, 0666);
      bCreer = nDescripteur != -1 && nCreation == kCreationVide;
    }
    nErrno = errno;
  }
  if (nDescripteur != -1 && !bRepertoire && nVerrou != kVerrouAucun) {
    // A lock type of "none" takes no lock and releases none: an unlock here
    // would drop the locks that another open of the same file holds.
    const short nType = nVerrou == kVerrouPartage ? F_RDLCK : F_WRLCK;
    if (!bVerrouPlage(nDescripteur, false, nType, 0, 0)) {
      nErrno = bEstRefusDeVerrou(errno) ? static_cast<int>(kErrnoVerrouille) : errno;
      close(nDescripteur);
      nDescripteur = -1;
    }
  }
  if (nDescripteur != -1 && bTronquer) {
    while (ftruncate(nDescripteur, 0) != 0) {
      if (errno == EINTR) continue;
      nErrno = errno;
      close(nDescripteur);
      nDescripteur = -1;
      break;
    }
  }
  if (nDescripteur == -1) {
    const uint32_t nMessage = nMessageOuverture(nCreation);
    m_nDescripteur = -1;
    SignaleEchec(nErrno, nMessage);
    errno = nErrno;
    return false;
  }
  if (nCreation == kCreationSiAbsent && !bCreer) errno = EEXIST;
  if (pbCree != nullptr) *pbCree = bCreer ? 1 : 0;
  m_nDescripteur = nDescripteur;
  m_nFlagsOuverture = nFlags;
  m_llPosition = 0;
  return true;
}

void CDiskFile::OublieDescripteur() {
  m_nDescripteur = -1;
  m_llPosition = 0;
  m_nFlagsOuverture = -1;
  std::free(m_pszNomAffiche);
  m_pszNomAffiche = nullptr;
}

void CDiskFile::EmprunteDescripteur(CDiskFile& clAutre) {
  OublieDescripteur();
  m_nDescripteur = clAutre.m_nDescripteur;
  AffecteTamponChemin(m_stNom, clAutre.vpszGetNom(), -1);
  if (clAutre.m_pszNomAffiche != nullptr) vbSetNomAffiche(clAutre.m_pszNomAffiche);
  m_nFlagsOuverture = clAutre.m_nFlagsOuverture;
  m_llPosition = clAutre.m_llPosition;
}

void CDiskFile::vFerme() {
  if (m_nDescripteur == -1) return;
  if (close(m_nDescripteur) == 0) {
    OublieDescripteur();
    return;
  }
  // Linux releases the descriptor even when close fails (data may be lost
  // on the way, e.g. a deferred write error): retrying would close another
  // file that reused the number.
  const int nErrno = errno;
  SignaleEchec(nErrno, 0);
  OublieDescripteur();
}

bool CDiskFile::vbRouvre(int32_t nAcces, int32_t nVerrou, int32_t nCreation, uint32_t dwOptions) {
  vFerme();
  return vbOuvre(pszTexteTamponChemin(m_stNom), nAcces, nVerrou, nCreation, dwOptions, nullptr);
}

bool CDiskFile::vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  if (llOffset != m_llPosition && !vbPositionne(llOffset, kOrigineDebut)) return false;
  return vbEcrit(pDonnees, nOctets, pnEcrits);
}

bool CDiskFile::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  if (llOffset != m_llPosition && !vbPositionne(llOffset, kOrigineDebut)) return false;
  return vbLit(pTampon, nOctets, pnLus);
}

bool CDiskFile::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return bEcritDepuis(-1, pDonnees, nOctets, pnEcrits);
}

bool CDiskFile::vbEcritEnPosition(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  return bEcritDepuis(llOffset, pDonnees, nOctets, pnEcrits);
}

bool CDiskFile::bEcritDepuis(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  m_pclErreur->Efface();
  uint32_t nFaits = 0;
  int nErrno = 0;
  // The system may write less than asked (a signal, a nearly full disk):
  // the rest is written on until it is all out or the system refuses.
  while (nFaits < nOctets) {
    const uint8_t* p = static_cast<const uint8_t*>(pDonnees) + nFaits;
    const ssize_t n = llOffset < 0 ? write(m_nDescripteur, p, nOctets - nFaits)
                                   : pwrite(m_nDescripteur, p, nOctets - nFaits, llOffset + nFaits);
    if (n > 0) {
      nFaits += static_cast<uint32_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      nErrno = n < 0 ? errno : ENOSPC;
      break;
    }
  }
  if (llOffset < 0) m_llPosition += nFaits;
  if (pnEcrits != nullptr) *pnEcrits = nFaits;
  if (nFaits == nOctets) return true;
  SignaleEchecDetails(nErrno, kMessageEcriture, L"##(IXStream)-Access=<%x>##", m_nFlagsOuverture);
  return false;
}

bool CDiskFile::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bLitDepuis(-1, pTampon, nOctets, pnLus);
}

bool CDiskFile::vbLitEnPosition(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bLitDepuis(llOffset, pTampon, nOctets, pnLus);
}

bool CDiskFile::bLitDepuis(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  m_pclErreur->Efface();
  const int64_t llDebut = llOffset < 0 ? m_llPosition : llOffset;
  uint32_t nTotal = 0;
  int nErrno = 0;
  bool bErreur = false;
  while (nTotal < nOctets) {
    uint8_t* p = static_cast<uint8_t*>(pTampon) + nTotal;
    const ssize_t n = llOffset < 0 ? read(m_nDescripteur, p, nOctets - nTotal)
                                   : pread(m_nDescripteur, p, nOctets - nTotal, llOffset + nTotal);
    if (n < 0) {
      if (errno == EINTR) continue;
      nErrno = errno;
      bErreur = true;
      break;
    }
    nTotal += static_cast<uint32_t>(n);
    if (n == 0) break;
    if (pnLus != nullptr && n != kTransfertMax) break;
  }
  if (llOffset < 0) m_llPosition += nTotal;
  if (pnLus != nullptr) *pnLus = nTotal;
  if (!bErreur && (pnLus != nullptr || nTotal == nOctets)) return true;
  PrepareErreurFichier(*m_pclErreur, nErrno);
  m_pclErreur->AjouteDetailFormate(kDetailHandle, pHandle(m_nDescripteur));
  m_pclErreur->AjouteDetailFormate(L"##(IXStream)-bExact=<%d>##", pnLus == nullptr ? 1 : 0);
  m_pclErreur->AjouteDetailFormate(L"##(IXStream)-A lire=<%u>, lu=<%u>##", nOctets, nTotal);
  m_pclErreur->AjouteDetailFormate(L"##(IXStream)-Offset=<%llu>##", static_cast<unsigned long long>(llDebut));
  AjouteMessageFichier(*m_pclErreur, kMessageLecture, pszNomMontre());
  return false;
}

bool CDiskFile::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  const off_t n = lseek(m_nDescripteur, llOffset, nOrigine);
  if (n == -1) {
    SignaleEchec(errno, kMessagePositionnement);
    return false;
  }
  m_llPosition = n;
  return true;
}

int64_t CDiskFile::vllGetTaille() {
  const int64_t llAvant = m_llPosition;
  if (!vbPositionne(0, kOrigineFin)) return -1;
  const int64_t llTaille = m_llPosition;
  return vbPositionne(llAvant, kOrigineDebut) ? llTaille : -1;
}

int64_t CDiskFile::vllGetTailleSansPositionner() {
  struct stat st {};
  if (fstat(m_nDescripteur, &st) == 0) return st.st_size;
  SignaleEchec(errno, kMessagePositionnement);
  return -1;
}

int64_t CDiskFile::vllPositionneFin() { return vbPositionne(0, kOrigineFin) ? m_llPosition : -1; }

bool CDiskFile::vbSynchronise() {
  if (fsync(m_nDescripteur) == 0) return true;
  SignaleEchec(errno, kMessageSynchronisation);
  return false;
}

bool CDiskFile::bTronqueIci() {
  for (;;) {
    if (ftruncate(m_nDescripteur, m_llPosition) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool CDiskFile::vbSetTaille(int64_t llValeur, int32_t nMode) {
  m_pclErreur->Efface();
  if (nMode != 0 && nMode != 1) return false;
  if (!vbPositionne(llValeur, nMode == 0 ? kOrigineDebut : kOrigineFin)) return false;
  if (bTronqueIci()) return true;
  SignaleEchec(errno, kMessageTroncature);
  return false;
}

bool CDiskFile::vbAgranditDe(int64_t llOctets) {
  if (!vbPositionne(llOctets - 1, kOrigineFin)) return false;
  const uint8_t nZero = 0;
  return vbEcrit(&nZero, 1, nullptr);
}

bool CDiskFile::vbFixeTaille(int64_t llTaille) {
  if (!vbSetTaille(llTaille, 0) || llTaille == 0) return false;
  const uint8_t nZero = 0;
  return vbEcritA(llTaille - 1, &nZero, 1, nullptr);
}

bool CDiskFile::vbCopieVers(IXStream* pclDestination, int64_t llOctets) {
  return pclDestination != nullptr && bCopieParBlocs(*this, *pclDestination, llOctets, kBlocCopieFichier);
}

bool CDiskFile::vbEssaieVerrou(int64_t llOffset, int64_t llLongueur) {
  const short nType = (m_nFlagsOuverture & 3) != 0 ? F_WRLCK : F_RDLCK;
  if (bVerrouPlage(m_nDescripteur, false, nType, llOffset, llLongueur)) return true;
  if (bEstRefusDeVerrou(errno)) errno = static_cast<int>(kErrnoVerrouille);
  return false;
}

bool CDiskFile::vbEssaieDeverrou(int64_t llOffset, int64_t llLongueur) {
  if (bVerrouPlage(m_nDescripteur, false, F_UNLCK, llOffset, llLongueur)) return true;
  errno = static_cast<int>(kErrnoVerrouille);
  return false;
}

void CDiskFile::SignaleEchecVerrou(uint32_t nMessage, int64_t llOffset, int64_t llLongueur) {
  PrepareErreurFichier(*m_pclErreur, errno);
  m_pclErreur->AjouteDetailFormate(kDetailHandle, pHandle(m_nDescripteur));
  m_pclErreur->AjouteMessageRessource(&gstInfoModule, nMessage, pszNomMontre(), static_cast<uint32_t>(llOffset),
                                      static_cast<uint32_t>(llLongueur));
  m_pclErreur->AjouteInfo(1, pszNomMontre());
}

bool CDiskFile::vbVerrouille(int64_t llOffset, int64_t llLongueur) {
  m_pclErreur->Efface();
  if (vbEssaieVerrou(llOffset, llLongueur)) return true;
  SignaleEchecVerrou(kMessageVerrou, llOffset, llLongueur);
  return false;
}

bool CDiskFile::vbDeverrouille(int64_t llOffset, int64_t llLongueur) {
  m_pclErreur->Efface();
  if (vbEssaieDeverrou(llOffset, llLongueur)) return true;
  SignaleEchecVerrou(kMessageDeverrou, llOffset, llLongueur);
  return false;
}

bool CDiskFile::vbVerrouilleFichier(bool bVerrouille, bool bExclusif) {
  if (!bVerrouille) {
    bVerrouPlage(m_nDescripteur, false, F_UNLCK, 0, 2);
    return true;
  }
  if (bVerrouPlage(m_nDescripteur, true, bExclusif ? F_WRLCK : F_RDLCK, 0, 2)) return true;
  SignaleEchecVerrou(kMessageVerrou, 0, 1);
  return false;
}

bool CDiskFile::vbSetNomAffiche(const wchar_t* pszNom) {
  std::free(m_pszNomAffiche);
  m_pszNomAffiche = nullptr;
  if (pszNom == nullptr) return true;
  m_pszNomAffiche = pwszDuplique(pszNom);
  return m_pszNomAffiche != nullptr;
}

bool CDiskFile::vbCopieVersFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets) {
  if (!vbPositionne(llOffset, kOrigineDebut)) return false;
  auto* pclCopie = new CDiskFile;
  pclCopie->nAddRef();
  bool b = pclCopie->vbOuvre(pszChemin, kAccesEcriture, kVerrouAucun, kCreationVide, 0, nullptr);
  if (b && !vbCopieVers(pclCopie, llOctets)) {
    pclCopie->vFerme();
    bSupprimeFichier(pszChemin, nullptr);
    b = false;
  }
  pclCopie->vnRelease();
  return b;
}

bool CDiskFile::vbAjouteDepuisFichier(const wchar_t* pszChemin, int64_t llOffset, int64_t llOctets) {
  if (vllPositionneFin() < 0) return false;
  auto* pclSource = new CDiskFile;
  pclSource->nAddRef();
  const bool b = pclSource->vbOuvre(pszChemin, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr) &&
                 pclSource->vbPositionne(llOffset, kOrigineDebut) && pclSource->vbCopieVers(this, llOctets);
  pclSource->vnRelease();
  return b;
}

bool CDiskFile::vbOuvreEtendu(const wchar_t*, uint32_t, uint32_t, uint32_t, uint32_t) { return false; }

CDiskFileCacheWrite::CDiskFileCacheWrite(uint32_t nCapacite) {
  if (nCapacite == 0) return;
  m_nCapacite = nCapacite < kCapaciteMinCache ? kCapaciteMinCache : nCapacite;
  m_pCache = static_cast<uint8_t*>(std::malloc(m_nCapacite));
  if (m_pCache == nullptr) m_nCapacite = 0;  // no block: every write goes straight to the file
}

CDiskFileCacheWrite::~CDiskFileCacheWrite() {
  if (vbEstOuvert()) bVide();
  m_nEnAttente = 0;
  std::free(m_pCache);
}

bool CDiskFileCacheWrite::bVide() {
  if (m_nEnAttente == 0) return true;
  if (!CDiskFile::vbEcrit(m_pCache, m_nEnAttente, nullptr)) return false;
  m_nEnAttente = 0;
  return true;
}

bool CDiskFileCacheWrite::vbOuvre(const wchar_t* pszChemin, int32_t nAcces, int32_t nVerrou, int32_t nCreation,
                                  uint32_t dwOptions, int32_t* pbCree) {
  if (vbEstOuvert()) vFerme();
  m_nEnAttente = 0;
  return CDiskFile::vbOuvre(pszChemin, nAcces, nVerrou, nCreation, dwOptions, pbCree);
}

void CDiskFileCacheWrite::vFerme() {
  if (vbEstOuvert() && !bVide()) return;
  CDiskFile::vFerme();
}

bool CDiskFileCacheWrite::vbEcrit(const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  if (static_cast<uint64_t>(m_nEnAttente) + nOctets <= m_nCapacite) {
    m_pclErreur->Efface();
    if (nOctets > 0) std::memcpy(m_pCache + m_nEnAttente, pDonnees, nOctets);
    m_nEnAttente += nOctets;
    if (pnEcrits != nullptr) *pnEcrits = nOctets;
    return true;
  }
  if (!bVide()) {
    if (pnEcrits != nullptr) *pnEcrits = 0;
    return false;
  }
  if (nOctets <= m_nCapacite) return vbEcrit(pDonnees, nOctets, pnEcrits);
  return CDiskFile::vbEcrit(pDonnees, nOctets, pnEcrits);
}

bool CDiskFileCacheWrite::vbEcritA(int64_t llOffset, const void* pDonnees, uint32_t nOctets, uint32_t* pnEcrits) {
  // At the current position the bytes simply join the pending ones.
  if (llOffset == vllGetPosition()) return vbEcrit(pDonnees, nOctets, pnEcrits);
  return bVide() && CDiskFile::vbEcritA(llOffset, pDonnees, nOctets, pnEcrits);
}

bool CDiskFileCacheWrite::vbLitA(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bVide() && CDiskFile::vbLitA(llOffset, pTampon, nOctets, pnLus);
}

bool CDiskFileCacheWrite::vbLit(void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bVide() && CDiskFile::vbLit(pTampon, nOctets, pnLus);
}

bool CDiskFileCacheWrite::vbPositionne(int64_t llOffset, int32_t nOrigine) {
  return bVide() && CDiskFile::vbPositionne(llOffset, nOrigine);
}

int64_t CDiskFileCacheWrite::vllGetTaille() { return bVide() ? CDiskFile::vllGetTaille() : -1; }
int64_t CDiskFileCacheWrite::vllPositionneFin() { return bVide() ? CDiskFile::vllPositionneFin() : -1; }
bool CDiskFileCacheWrite::vbSynchronise() { return bVide() && CDiskFile::vbSynchronise(); }

bool CDiskFileCacheWrite::vbSetTaille(int64_t llValeur, int32_t nMode) {
  return bVide() && CDiskFile::vbSetTaille(llValeur, nMode);
}

bool CDiskFileCacheWrite::vbAgranditDe(int64_t llOctets) { return bVide() && CDiskFile::vbAgranditDe(llOctets); }

bool CDiskFileCacheWrite::vbCopieVers(IXStream* pclDestination, int64_t llOctets) {
  return bVide() && CDiskFile::vbCopieVers(pclDestination, llOctets);
}

bool CDiskFileCacheWrite::vbVerrouilleFichier(bool bVerrouille, bool bExclusif) {
  return bVide() && CDiskFile::vbVerrouilleFichier(bVerrouille, bExclusif);
}

bool CDiskFileCacheWrite::vbFixeTaille(int64_t llTaille) { return bVide() && CDiskFile::vbFixeTaille(llTaille); }

bool CDiskFileCacheWrite::vbLitEnPosition(int64_t llOffset, void* pTampon, uint32_t nOctets, uint32_t* pnLus) {
  return bVide() && CDiskFile::vbLitEnPosition(llOffset, pTampon, nOctets, pnLus);
}

bool CDiskFileCacheWrite::vbEcritEnPosition(int64_t llOffset, const void* pDonnees, uint32_t nOctets,
                                            uint32_t* pnEcrits) {
  return bVide() && CDiskFile::vbEcritEnPosition(llOffset, pDonnees, nOctets, pnEcrits);
}

int64_t CDiskFileCacheWrite::vllGetTailleSansPositionner() {
  return bVide() ? CDiskFile::vllGetTailleSansPositionner() : -1;
}

bool bLitFichierComplet(CXYString<char>& sOctets, const wchar_t* pszChemin, CXError* pclErreur) {
  auto* pclFichier = new CDiskFile;
  pclFichier->nAddRef();
  bool b = pclFichier->vbOuvre(pszChemin, kAccesLecture, kVerrouAucun, kCreationExistant, 0, nullptr);
  const int64_t llTaille = b ? pclFichier->vllGetTaille() : -1;
  b = llTaille >= 0;
  if (b && llTaille > kTailleMaxChaine) {
    PrepareErreurFichier(*pclFichier->vpclGetErreur(), EFBIG);
    AjouteMessageFichier(*pclFichier->vpclGetErreur(), kMessageLecture, pclFichier->pszNomMontre());
    b = false;
  }
  if (b) {
    if (llTaille == 0) {
      sOctets.Vide();
    } else if (!bSucces(sOctets.nSetTaille(static_cast<int32_t>(llTaille)))) {
      PrepareErreurFichier(*pclFichier->vpclGetErreur(), ENOMEM);
      b = false;
    } else {
      b = pclFichier->vbLit(sOctets.pGetTampon(), static_cast<uint32_t>(llTaille), nullptr);
    }
  }
  if (!b && pclErreur != nullptr) pclErreur->Transfere(*pclFichier->vpclGetErreur());
  pclFichier->vnRelease();
  return b;
}

bool bEcritFichierComplet(const void* pDonnees, uint32_t nOctets, const wchar_t* pszChemin, CXError* pclErreur) {
  auto* pclFichier = new CDiskFile;
  pclFichier->nAddRef();
  const bool b = pclFichier->vbOuvre(pszChemin, kAccesEcriture, kVerrouExclusif, kCreationVide, 0, nullptr) &&
                 pclFichier->vbEcrit(pDonnees, nOctets, nullptr);
  if (b) pclFichier->vFerme();
  const bool bFerme = b && !pclFichier->vpclGetErreur()->bEstErreur();
  if (!bFerme && pclErreur != nullptr) pclErreur->Transfere(*pclFichier->vpclGetErreur());
  pclFichier->vnRelease();
  return bFerme;
}
