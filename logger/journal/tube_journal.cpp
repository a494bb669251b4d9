#include "logger/journal/tube_journal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "archive/zip/pages_code.h"
#include "logger/base/module_603.h"

namespace {

constexpr const char* kNomTube = ".logger_pipe";
constexpr uint32_t kMessageTube = 28129;
constexpr int kTaillePipe = 1 << 20;

uint16_t nLit16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::atomic<bool> CTubeJournal::s_bArret{false};

CTubeJournal::~CTubeJournal() { Ferme(); }

void CTubeJournal::Ouvre(const std::wstring& sRepertoire) {
  Ferme();
  m_sChemin = sVersUtf8(sRepertoire) + kNomTube;
  auto echec = [&](int nErrno) {
    ::unlink(m_sChemin.c_str());
    LeveErreurSysteme(nErrno, kMessageTube, sRepertoire.c_str());
  };
  // A file or a link left at the path would be read as if it were the
  // pipe, or lead elsewhere: only a pipe is kept.
  struct stat st {};
  if (::lstat(m_sChemin.c_str(), &st) == 0 && !S_ISFIFO(st.st_mode) && ::unlink(m_sChemin.c_str()) != 0)
    LeveErreurSysteme(errno, kMessageTube, sRepertoire.c_str());
  if (::mkfifo(m_sChemin.c_str(), 0600) != 0 && errno != EEXIST) LeveErreurSysteme(errno, kMessageTube, sRepertoire.c_str());
  // Opened without waiting; the first read waits for a writer instead, where
  // a stop signal can end the wait.
  const int n = ::open(m_sChemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (n < 0) echec(errno);
  if (::fstat(n, &st) != 0 || !S_ISFIFO(st.st_mode)) {
    const int nErrno = errno != 0 ? errno : EINVAL;
    ::close(n);
    echec(nErrno);
  }
  // A larger pipe lets a busy server write ahead while a batch is parsed;
  // the system's limit may refuse it, which changes nothing else.
  ::fcntl(n, F_SETPIPE_SZ, kTaillePipe);
  m_nDescripteur = n;
  m_bProprietaire = true;
  m_bEcrivainVu = false;
  m_nDebut = m_nFin = 0;
}

void CTubeJournal::LitDepuis(int nDescripteur) {
  Ferme();
  m_nDescripteur = nDescripteur;
  m_bProprietaire = false;
  m_bEcrivainVu = true;
  m_nDebut = m_nFin = 0;
}

void CTubeJournal::Ferme() {
  if (m_nDescripteur < 0) return;
  if (m_bProprietaire) {
    ::close(m_nDescripteur);
    ::unlink(m_sChemin.c_str());
  }
  m_nDescripteur = -1;
  m_bProprietaire = false;
}

bool CTubeJournal::bRemplit() {
  if (m_nDebut == m_nFin) m_nDebut = m_nFin = 0;
  if (m_nDebut > 0 && m_nFin == sizeof m_abTampon) {
    std::memmove(m_abTampon, m_abTampon + m_nDebut, m_nFin - m_nDebut);
    m_nFin -= m_nDebut;
    m_nDebut = 0;
  }
  for (;;) {
    if (s_bArret) return false;
    const ssize_t n = ::read(m_nDescripteur, m_abTampon + m_nFin, sizeof m_abTampon - m_nFin);
    if (n > 0) {
      m_nFin += static_cast<size_t>(n);
      return true;
    }
    // Before any writer came, an empty read only says that none is there
    // yet; afterwards it is the end of the input.
    if (n == 0 && m_bEcrivainVu) return false;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    // Nothing yet: wait with the stop signals let through, so that a stop
    // ends the wait instead of being lost between a test and the wait.
    pollfd st{m_nDescripteur, POLLIN, 0};
    sigset_t masque;
    pthread_sigmask(SIG_SETMASK, nullptr, &masque);
    sigdelset(&masque, SIGTERM);
    sigdelset(&masque, SIGINT);
    const int nPrets = ::ppoll(&st, 1, nullptr, &masque);
    if (nPrets < 0 && errno != EINTR) return false;
    if (nPrets > 0) m_bEcrivainVu = true;
  }
}

bool CTubeJournal::bLitExact(void* p, size_t n) {
  auto* pSortie = static_cast<unsigned char*>(p);
  while (n > 0) {
    if (m_nDebut == m_nFin && !bRemplit()) return false;
    const size_t nPris = std::min(n, m_nFin - m_nDebut);
    std::memcpy(pSortie, m_abTampon + m_nDebut, nPris);
    m_nDebut += nPris;
    pSortie += nPris;
    n -= nPris;
  }
  return true;
}

bool CTubeJournal::bSaute(size_t n) {
  while (n > 0) {
    if (m_nDebut == m_nFin && !bRemplit()) return false;
    const size_t nPris = std::min(n, m_nFin - m_nDebut);
    m_nDebut += nPris;
    n -= nPris;
  }
  return true;
}

bool CTubeJournal::bLitPartie(uint16_t& nNumero, uint16_t& nNombre, size_t& nTaille) {
  for (;;) {
    unsigned char abEntete[kTailleEntete];
    if (!bLitExact(abEntete, sizeof abEntete)) return false;
    nNumero = nLit16(abEntete);
    nNombre = nLit16(abEntete + 2);
    nTaille = nLit16(abEntete + 4);
    // A part larger than the format allows is dropped whole, so that the
    // next header is read where it starts.
    if (nTaille <= kTailleMaxDonnees) {
      // Read in place when the buffer holds the whole payload: it stays
      // there until the next part is read.
      if (m_nFin - m_nDebut >= nTaille) {
        m_pDonnees = m_abTampon + m_nDebut;
        m_nDebut += nTaille;
        return true;
      }
      m_pDonnees = m_abDonnees;
      return bLitExact(m_abDonnees, nTaille);
    }
    if (!bSaute(nTaille)) return false;
  }
}

bool CTubeJournal::bLitMessage(std::string& sMessage) {
  uint16_t nNumero = 0;
  uint16_t nNombre = 0;
  size_t nTaille = 0;
  for (;;) {
    if (!bLitPartie(nNumero, nNombre, nTaille)) return false;
    // A reader that starts in the middle of a message skips to a first part.
    if (nNumero != 1) continue;
    sMessage.assign(reinterpret_cast<const char*>(m_pDonnees), nTaille);
    const uint16_t nAttendu = nNombre;
    if (nAttendu < 2) return true;
    bool bComplet = false;
    for (uint16_t nSuivant = 2;; ++nSuivant) {
      if (!bLitPartie(nNumero, nNombre, nTaille)) return false;
      // Another message's part gives the one under way up; that part is
      // dropped with it and reading resynchronises on the next first part.
      if (nNombre != nAttendu || nNumero != nSuivant) break;
      sMessage.append(reinterpret_cast<const char*>(m_pDonnees), nTaille);
      if (nSuivant == nAttendu) {
        bComplet = true;
        break;
      }
    }
    if (bComplet) return true;
  }
}
